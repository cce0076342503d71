/*
 * Ends a bomb in one of two ways, by a touch that explodes it or by a fall past the bottom line,
 * and both ways check Ended() first and go through End(). The inherited blast methods do the
 * damage, and BlastStrike() supplies the position, damage and text template.
 */
#include "battle/Bomb_Bullet.h"

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/MusicGameHelper.h"
#include "platform/core/physics_body.h"

namespace game {

void Bomb_Bullet::Start() {
  Projectile::Start();
  _GameHelper = world().FindObjectOfType<GameHelper>();
  _MusicGameHelper = world().FindObjectOfType<MusicGameHelper>();
}

void Bomb_Bullet::Update() {
  // Strictly below ends it: at the default -2.3, a bomb at y -2.3 flies on and one at -2.31 is a
  // miss.
  if (Ended() || object().LocalPosition().y >= MinimumYPosition) return;
  // Missed everything: the launcher walks to where it left the field.
  const engine::Vec2 where = object().LocalPosition();
  End();
  // Set only on a miss; an explosion leaves End_Position as it was.
  if (Launcher()) Launcher()->End_Position = where;
}

void Bomb_Bullet::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  const std::string& tag = other.Tag();
  // Two blocks touched in the same step: the first one sets it off.
  if (Ended() || (tag != "BlockHp" && tag != "Shield" && tag != "BossBlock")) return;
  if (Body()) Body()->SetFrozen(true);
  if (Destroy_Bomb_Effect) world().Instantiate(Destroy_Bomb_Effect, object().Position());
  if (_MusicGameHelper) _MusicGameHelper->ExplosionBulletSound(1);
  Exposion_Damage();
  TNT_Exposion_Damage();
  End();
}

std::optional<AreaBlast::Strike> Bomb_Bullet::BlastStrike() {
  // Without a controller there is no damage to read, so there is no strike. Otherwise Bomb_Damage
  // is read when the strike is asked for, not at launch.
  if (!_GameHelper) return std::nullopt;
  return Strike{&world(), object().Position(), _GameHelper->Bomb_Damage, &_GameHelper->ExplosionTextObj};
}

void Bomb_Bullet::DamageTextSpawner(engine::Vec2 position) { SpawnBlastText(position); }

void Bomb_Bullet::Describe(engine::Inspector& in) {
  in.Field("Speed_KF", Speed_KF, {0.01, 10});
  in.Field("MinimumYPosition", MinimumYPosition, {-10, 10});
  DescribeBlast(in);
}

}  // namespace game
