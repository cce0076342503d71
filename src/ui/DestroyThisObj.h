// Removes the effect object it sits on after its lifetime.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class DestroyThisObj : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(DestroyThisObj)

  float DestroyTime = 1.0f;  // seconds of scaled time

  void Start() override;
  void Describe(engine::Inspector& in) override { in.Field("DestroyTime", DestroyTime, {0, 3600}); }

 private:
  engine::Routine DestroyLater();
};

}  // namespace game
