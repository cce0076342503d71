// The player's figure stands beside the launcher and walks with it; it never turns with
// the aim, so it is not the launcher's child.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class PlayerFigure : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(PlayerFigure)
  engine::GameObject* target = nullptr;
  engine::Vec2 offset{};

  void Update() override {
    if (target) object().SetPosition(target->Position() + offset);
  }
  void Describe(engine::Inspector& in) override { in.Field("offset", offset); }
};

}  // namespace game
