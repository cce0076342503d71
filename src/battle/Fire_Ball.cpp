#include "battle/Fire_Ball.h"

#include "battle/Ballistic.h"
#include "battle/MusicGameHelper.h"
#include "platform/physics_body.h"

namespace game {

void Fire_Ball::Start() {
  _Ballistic = world().FindObjectOfType<Ballistic>();
  _MusicGameHelper = world().FindObjectOfType<MusicGameHelper>();
  auto* body = object().Get<engine::PhysicsBody>();
  if (!_Ballistic || !body) return;
  const float speed = _Ballistic->ProjectileSpeed * Speed_KF;
  body->SetVelocity(object().Up() * speed);
  body->SetKeepSpeed(speed);
}

void Fire_Ball::Update() {
  if (!ended_ && object().Position().Length() > MaximumDistance) {
    ended_ = true;
    if (_Ballistic) _Ballistic->Calculate_Destroy_Bullet();
    world().Destroy(&object());
  }
}

void Fire_Ball::OnTriggerEnter(engine::GameObject& other) { Touch(other); }

void Fire_Ball::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) { Touch(other); }

void Fire_Ball::Touch(engine::GameObject& other) {
  if (other.Tag() == "Wall" || other.Tag() == "BossBlock") End();
}

void Fire_Ball::End() {
  if (ended_) return;
  ended_ = true;
  if (_MusicGameHelper) _MusicGameHelper->ExplosionBulletSound(0);
  if (Poof_Obj) world().Instantiate(Poof_Obj, object().Position());
  if (_Ballistic) _Ballistic->Calculate_Destroy_Bullet();
  world().Destroy(&object());
}

void Fire_Ball::Describe(engine::Inspector& in) {
  in.Field("Speed_KF", Speed_KF);
  in.Field("MaximumDistance", MaximumDistance);
}

}  // namespace game
