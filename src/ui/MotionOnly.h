// A picture that is nothing but motion (the paper rain over a victory, the rays turning
// behind a reward): drawn only while the player wants full motion. The object itself stays
// as the game has it (shown, hidden), only its picture is left out. Main thread only.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/comfort.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game {

class MotionOnly : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MotionOnly)
  void Update() override {
    const engine::Comfort* c = world().platform().comfort;
    if (auto* picture = object().Get<engine::Image>()) picture->SetEnabled(!(c && c->reducedMotion));
  }
};

}  // namespace game
