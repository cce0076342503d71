// The ordinary ball of a volley: a projectile that bounces through the physics engine,
// shows a hit effect on blocks and shields, and ends when it falls below the bottom line;
// the first ball of a volley to come back fixes the launcher's next position.
#pragma once

#include "battle/Projectile.h"
#include "platform/core/world.h"

namespace game {

class Ball : public Projectile {
 public:
  ENGINE_BEHAVIOUR(Ball)

  static constexpr float kRadius = 0.09f;  // world units

  engine::Template HitHp;      // on a block or a boss
  engine::Template HitShield;  // on a shield
  engine::Template HitWall;    // kept for the scene; nothing creates it

  void Update() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void Describe(engine::Inspector& in) override;

 private:
  float MinimumYPosition = -2.3f;  // set in the scene
};

}  // namespace game
