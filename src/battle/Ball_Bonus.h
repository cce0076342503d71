// The classic pick-up: a ball or the fire ball passing through it adds one ball to every
// volley for the rest of the run.
#pragma once

#include "battle/Ballistic.h"
#include "blocks/FieldBonus.h"
#include "platform/core/world.h"

namespace game {

class Ball_Bonus : public FieldBonus {
 public:
  ENGINE_BEHAVIOUR(Ball_Bonus)

  void Awake() override {
    FieldBonus::Awake();
    _Ballistic = world().FindObjectOfType<Ballistic>();
  }

 protected:
  float* Current(FieldMatch&) const override { return _Ballistic ? &_Ballistic->BallsAmount : &unused_; }
  float Maximum(const InvHelper&) const override { return kMaxVolley; }

 private:
  static constexpr float kMaxVolley = 1000;  // the launcher's own limit
  Ballistic* _Ballistic = nullptr;
  mutable float unused_ = 0;
};

}  // namespace game
