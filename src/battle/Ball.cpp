#include "battle/Ball.h"

#include "battle/Ballistic.h"
#include "platform/physics_body.h"

namespace game {

void Ball::Start() {
  _Ballistic = world().FindObjectOfType<Ballistic>();
  body_ = object().Get<engine::PhysicsBody>();
  if (!_Ballistic || !body_) return;
  const float speed = _Ballistic->ProjectileSpeed * Speed_KF;
  body_->SetVelocity(object().Up() * speed);
  // Bounces never change the speed: the solver's small losses are put back every step.
  body_->SetKeepSpeed(speed);
}

void Ball::Update() {
  // Removed by the stall timer earlier in this frame: already counted out.
  if (object().Destroyed() || object().LocalPosition().y >= MinimumYPosition) return;
  if (_Ballistic) {
    _Ballistic->Calculate_Destroy_Bullet();
    if (_Ballistic->FirstBallCoordinate) {
      _Ballistic->End_Position = object().LocalPosition();
      _Ballistic->MoveEndBallPos();
      if (_Ballistic->FirstBallEndPosObj) _Ballistic->FirstBallEndPosObj->SetActive(true);
      _Ballistic->FirstBallCoordinate = false;
    }
  }
  world().Destroy(&object());
}

void Ball::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  const std::string& tag = other.Tag();
  if ((tag == "BlockHp" || tag == "BossBlock") && HitHp) world().Instantiate(HitHp, object().Position());
  else if (tag == "Shield" && HitShield) world().Instantiate(HitShield, object().Position());
}

void Ball::Describe(engine::Inspector& in) {
  in.Field("MinimumYPosition", MinimumYPosition);
  in.Field("Speed_KF", Speed_KF);
}

}  // namespace game
