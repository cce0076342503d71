// Shakes the battle camera when a block or a mage's shot reaches the player.
#pragma once

#include "platform/core/animator.h"
#include "platform/core/behaviour.h"

namespace game {

class ScreenShake : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ScreenShake)
  engine::Animator* ShakeCamera = nullptr;
  void Shake() {
    if (ShakeCamera) ShakeCamera->SetTrigger("Shake");
  }
  void Describe(engine::Inspector& in) override {
    in.Op("Shake", [this] { Shake(); });
  }
};

}  // namespace game
