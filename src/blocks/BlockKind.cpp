/*
 * Contacts and the per-frame break check all lead to Struck, which by default runs BlockDamage.
 * That routine takes the hit, then handles the break if no hit points remain. Damage dealt from
 * outside, such as a blast, only lowers Hp_Block; the next Update notices it and runs the same
 * routine. Destroy_Count keeps the effects and the count-out to one run per block.
 */
#include "blocks/BlockKind.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "blocks/FieldMatch.h"
#include "blocks/FieldSounds.h"
#include "blocks/BlockExplosion.h"
#include "blocks/Health_Block.h"

namespace game {

void BlockKind::Awake() {
  _GameHelper = world().FindObjectOfType<FieldMatch>();
  _MusicGameHelper = world().FindObjectOfType<FieldSounds>();
  _Health_Block = object().Get<Health_Block>();
}

// A block without a Health_Block never counts as broken.
bool BlockKind::Broken() const { return _Health_Block && _Health_Block->Hp_Block <= 0; }

void BlockKind::Update() {
  if (Broken()) Struck();
}

void BlockKind::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  if (other.Tag() == "Ball") Struck();
}

void BlockKind::OnTriggerEnter(engine::GameObject& other) {
  if (other.Tag() == "Fire_Ball") Struck();
}

void BlockKind::HitAnimation() {
  if (_Health_Block) _Health_Block->AnimTrigger();
}

// The combo rises even for a block already at 0, but damage, number and sound are skipped then.
// With 3 hit points and Bullet_Damage 2, the first hit leaves 1 and the second leaves -1, which is
// a break.
void BlockKind::TakeHit() {
  if (!_GameHelper || !_Health_Block) return;
  _GameHelper->ComboCountAdd();
  if (_Health_Block->Hp_Block <= 0) return;
  _Health_Block->Hp_Block -= _GameHelper->Bullet_Damage;
  if (PictureAfterHit()) _Health_Block->UpdateVisualState();
  if (BossNumber())
    _GameHelper->BossDamageTextSpawner(Where());
  else
    _GameHelper->DamageTextSpawner(Where());
  if (_MusicGameHelper) _MusicGameHelper->Play_Block_Damage_Sound();
  HitAnimation();
}

void BlockKind::RemoveBlock() {
  engine::GameObject* target = DestroysParent() && object().Parent() ? object().Parent() : &object();
  world().Destroy(target);
}

void BlockKind::BlockDamage() {
  if (!_GameHelper || !_Health_Block) return;
  TakeHit();
  if (!Broken()) return;
  if (!Destroy_Count) {
    if (_MusicGameHelper) _MusicGameHelper->Play_Block_Damage_Sound();
    if (const engine::Template* fx = BreakEffect(); fx && *fx) world().Instantiate(*fx, Where());
    OnBreak();
    _GameHelper->BoxCountManager();
    Destroy_Count = true;
  }
  RemoveBlock();
}

void BlockKind::ExplosionTextSpawner(engine::Vec2 position) {
  if (_GameHelper && _Health_Block)
    BlockExplosion::SpawnText(world(), _GameHelper->ExplosionTextObj, position, _Health_Block->MaxBlockLife);
}

// The damage is MaxBlockLife, not what is left: a block that started with 10 deals 10 although it
// stands at 0 when it bursts.
std::optional<AreaBlast::Strike> BlockKind::ExplosionStrike() {
  if (!_GameHelper || !_Health_Block) return std::nullopt;
  return AreaBlast::Strike{&world(), Where(), _Health_Block->MaxBlockLife, &_GameHelper->ExplosionTextObj};
}

void BlockKind::ExplosiveDamage(AreaBlast& blast) {
  if (!_GameHelper || !_Health_Block) return;
  TakeHit();
  if (!Broken()) return;
  if (!Destroy_Count) {
    if (_MusicGameHelper) _MusicGameHelper->ExplosionSound(0);
    // The two masks are burst separately because only the first repaints what it hits. The bursts
    // call no damage routine on the neighbours.
    blast.Exposion_Damage();
    blast.TNT_Exposion_Damage();
    if (blast.Destroy_Bomb_Effect) world().Instantiate(blast.Destroy_Bomb_Effect, Where());
    _GameHelper->BoxCountManager();
    Destroy_Count = true;
  }
  RemoveBlock();
}

void BlockKind::DescribeExplosionText(engine::Inspector& in) {
  in.Op("ExplosionTextSpawner", engine::Operation([this](engine::OpArgs a) {
          // A missing argument reads as 0, so a call with no arguments spawns the number at the
          // origin.
          auto arg = [&](std::size_t i) { return i < a.size() ? std::strtof(std::string(a[i]).c_str(), nullptr) : 0.0f; };
          ExplosionTextSpawner({arg(0), arg(1)});
        }));
}

void BlockKind::Describe(engine::Inspector& in) {
  in.Field("Destroy_Count", Destroy_Count);
  in.Op("BlockDamage", [this] { BlockDamage(); });
}

}  // namespace game
