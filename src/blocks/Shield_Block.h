// The shield of a shielded block: takes no damage, but a ball striking it keeps the
// volley alive by refilling the stall timer.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class FieldMatch;

class Shield_Block : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Shield_Block)

  void Start() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;

 private:
  FieldMatch* _GameHelper = nullptr;
};

}  // namespace game
