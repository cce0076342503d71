#include "battle/Projectile.h"

#include "battle/Ballistic.h"
#include "platform/core/physics_body.h"
#include "platform/core/world.h"

namespace game {

void Projectile::Start() {
  _Ballistic = world().FindObjectOfType<Ballistic>();
  body_ = object().Get<engine::PhysicsBody>();
  if (!_Ballistic || !body_) return;
  const float speed = _Ballistic->ProjectileSpeed * Speed_KF;
  body_->SetVelocity(object().Up() * speed);
  // Bounces never change the speed: the solver's small losses are put back every step.
  body_->SetKeepSpeed(speed);
}

bool Projectile::End() {
  if (ended_) return false;
  ended_ = true;
  // Removed before its first frame (the stall timer in the frame it was made): it was
  // counted in all the same.
  if (!_Ballistic) _Ballistic = world().FindObjectOfType<Ballistic>();
  if (_Ballistic) _Ballistic->Calculate_Destroy_Bullet();
  world().Destroy(&object());
  return true;
}

}  // namespace game
