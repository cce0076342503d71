// What every projectile of the launcher shares (the ordinary ball, the fire ball, the
// bomb): at its late start-up it sets off along its up direction at the launcher's
// ProjectileSpeed times its own Speed_KF, at a speed the bounces never change; and it
// leaves play through End(), which counts it out at the launcher and destroys it exactly
// once, however many of its ends (bottom line, wall, block, stall timer) meet in one step.
// The launcher counts each projectile in when it creates it. Main thread only.
#pragma once

#include "platform/core/behaviour.h"

namespace engine {
class PhysicsBody;
}

namespace game {

class Ballistic;

class Projectile : public engine::Behaviour {
 public:
  float Speed_KF = 1;  // factor on the launcher's ProjectileSpeed

  // Counts the projectile out at the launcher (which may start the turn end) and destroys
  // it. Only the first call does anything; it returns whether this call ended it.
  bool End();
  bool Ended() const { return ended_; }

  void Start() override;

 protected:
  Ballistic* Launcher() const { return _Ballistic; }
  engine::PhysicsBody* Body() const { return body_; }

 private:
  Ballistic* _Ballistic = nullptr;
  engine::PhysicsBody* body_ = nullptr;
  bool ended_ = false;
};

}  // namespace game
