#include "menu/AnimBg.h"

#include "platform/core/world.h"

namespace game {

void AnimBg::Update() {
  object().SetLocalEulerZ(object().LocalEulerZ() + turnSpeed * world().time().deltaTime);
}

}  // namespace game
