// The game service's identifiers of the sixteen achievements. The values are settings
// ("gameServices.achievements.<name>" in the scene-values file), so a new account needs no
// new build; the names are the constants the achievements table refers to.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class SceneValues;
}

namespace game {

class ServiceIds {
 public:
  static constexpr std::array<std::string_view, 16> kNames{
      "achievement_break_10_block",       "achievement_break_100_block",      "achievement_break_1000_block",
      "achievement_break_10000_block",    "achievement_increase_lives",       "achievement_increase_mana",
      "achievement_complete_10_missions", "achievement_complete_25_missions", "achievement_complete_50_missions",
      "achievement_complete_100_missions", "achievement_get_50_stars",        "achievement_get_150_stars",
      "achievement_get_300_stars",        "achievement_use_25_balls",         "achievement_use_25_skills",
      "achievement_make_x100_combo"};

  // The identifier configured for the constant `name`; empty when none is (the client then
  // refuses the report, and the claim stands).
  static std::string Id(const engine::SceneValues& values, std::string_view name);
};

}  // namespace game
