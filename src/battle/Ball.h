// The ordinary ball of a volley: flies off along its up direction at the launcher's speed
// times its own factor, bounces through the physics engine, shows a hit effect on blocks
// and shields, and counts itself out at the launcher when it falls below the bottom line.
#pragma once

#include "platform/behaviour.h"
#include "platform/world.h"

namespace engine {
class PhysicsBody;
}

namespace game {

class Ballistic;

class Ball : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Ball)

  float Speed_KF = 1;
  engine::Template HitHp;      // on a block or a boss
  engine::Template HitShield;  // on a shield
  engine::Template HitWall;    // kept for the scene; nothing creates it

  void Start() override;
  void Update() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void Describe(engine::Inspector& in) override;

 private:
  Ballistic* _Ballistic = nullptr;
  engine::PhysicsBody* body_ = nullptr;
  float MinimumYPosition = -2.3f;  // set in the scene
};

}  // namespace game
