/*
 * Adds turnSpeed times the frame's seconds to the object's angle: 10 over 0.02 s gives 0.2
 * degrees.
 */
#include "menu/AnimBg.h"

#include "platform/core/world.h"
#include "progression/ComfortSettings.h"

namespace game {

void AnimBg::Update() {
  if (ComfortSettings::ReducedMotion(world().platform())) return;  // the rays stand still
  object().SetLocalEulerZ(object().LocalEulerZ() + turnSpeed * world().time().deltaTime);
}

}  // namespace game
