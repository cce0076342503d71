/*
 * Ends a flying projectile on its first wall or boss, or once it is too far out. Trigger and
 * collision events share Touch(), so the same rules hold for either kind of contact. Other tags
 * are ignored here and the flight goes on.
 */
#include "battle/Fire_Ball.h"

#include "battle/MusicGameHelper.h"

namespace game {

void Fire_Ball::Start() {
  Projectile::Start();
  _MusicGameHelper = world().FindObjectOfType<MusicGameHelper>();
}

void Fire_Ball::Update() {
  // This way out leaves no sound or puff.
  if (object().Position().Length() > MaximumDistance) End();
}

void Fire_Ball::OnTriggerEnter(engine::GameObject& other) { Touch(other); }

void Fire_Ball::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) { Touch(other); }

void Fire_Ball::Touch(engine::GameObject& other) {
  // A wall and a boss touched in the same step: the first one ends it.
  if (Ended() || (other.Tag() != "Wall" && other.Tag() != "BossBlock")) return;
  if (_MusicGameHelper) _MusicGameHelper->ExplosionBulletSound(0);
  if (Poof_Obj) world().Instantiate(Poof_Obj, object().Position());
  End();
}

void Fire_Ball::Describe(engine::Inspector& in) {
  in.Field("Speed_KF", Speed_KF, {0.01, 10});
  in.Field("MaximumDistance", MaximumDistance, {0.1, 100});
}

}  // namespace game
