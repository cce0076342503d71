#include "battle/Bomb_Bullet.h"

#include <cstdint>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/MusicGameHelper.h"
#include "blocks/BlockExplosion.h"
#include "platform/physics_body.h"

namespace game {

void Bomb_Bullet::Start() {
  Projectile::Start();
  _GameHelper = world().FindObjectOfType<GameHelper>();
  _MusicGameHelper = world().FindObjectOfType<MusicGameHelper>();
}

void Bomb_Bullet::Update() {
  if (Ended() || object().LocalPosition().y >= MinimumYPosition) return;
  // Missed everything: the launcher walks to where it left the field.
  const engine::Vec2 where = object().LocalPosition();
  End();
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

void Bomb_Bullet::Burst(int layerMask, bool updatePicture) {
  if (!_GameHelper) return;
  BlockExplosion::Burst(world(), {object().Position(), area, _GameHelper->Bomb_Damage,
                                  static_cast<uint32_t>(layerMask), updatePicture, &_GameHelper->ExplosionTextObj});
}

void Bomb_Bullet::Exposion_Damage() { Burst(_LayerMask, true); }

void Bomb_Bullet::TNT_Exposion_Damage() { Burst(TNT_LayerMask, false); }

void Bomb_Bullet::DamageTextSpawner(engine::Vec2 position) {
  if (_GameHelper)
    BlockExplosion::SpawnText(world(), _GameHelper->ExplosionTextObj, position, _GameHelper->Bomb_Damage);
}

void Bomb_Bullet::Describe(engine::Inspector& in) {
  in.Field("Speed_KF", Speed_KF, {0.01, 10});
  in.Field("MinimumYPosition", MinimumYPosition, {-10, 10});
  in.Field("area", area, {0, 10});
  in.Field("_LayerMask", _LayerMask);
  in.Field("TNT_LayerMask", TNT_LayerMask);
  in.Op("Exposion_Damage", [this] { Exposion_Damage(); });
  in.Op("TNT_Exposion_Damage", [this] { TNT_Exposion_Damage(); });
}

}  // namespace game
