// Moves its object along its up direction at a steady speed (the mage's shot).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class StraightMover : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(StraightMover)

  float Speed = 3;  // world units per second

  void Update() override {
    object().SetPosition(object().Position() + object().Up() * (Speed * world().time().deltaTime));
  }
  void Describe(engine::Inspector& in) override { in.Field("Speed", Speed, {-100, 100}); }
};

}  // namespace game
