// A picture that shakes now and then to say "take me" (the ready chest): a short burst of
// wobble every `period` seconds of unscaled time. Main thread only.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class RewardWobble : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(RewardWobble)
  float period = 1.6f;
  float degrees = 7.0f;
  void Update() override;
};

}  // namespace game
