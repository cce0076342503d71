/*
 * Looks up an achievement's identifier by appending its name to a fixed settings prefix.
 */
#include "menu/ServiceIds.h"

#include "platform/core/scene_values.h"

namespace game {

std::string ServiceIds::Id(const engine::SceneValues& values, std::string_view name) {
  return values.SettingText("gameServices.achievements." + std::string(name));
}

}  // namespace game
