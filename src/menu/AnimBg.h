// A background that turns: every frame its object rotates about the axis into the screen
// by turnSpeed degrees per second of game time. Main thread only.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class AnimBg : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(AnimBg)
  float turnSpeed = 10;

  void Update() override;
  void Describe(engine::Inspector& in) override { in.Field("turnSpeed", turnSpeed, {-360, 360}); }
};

}  // namespace game
