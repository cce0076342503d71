// What every block kind shares: the links it finds when created, the hit and fire-ball
// handlers, the break check of every frame and the damage routine (combo, hit points,
// number, sound, animation, and the once-only count-out and removal at the break).
// A kind says how it differs through a few hooks.
#pragma once

#include <optional>

#include "blocks/AreaBlast.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class FieldMatch;
class FieldSounds;
class Health_Block;

class BlockKind : public engine::Behaviour {
 public:
  bool Destroy_Count = false;  // the break has been counted

  // The kind's damage routine.
  virtual void BlockDamage();
  // What a ball contact, a fire ball or the break check runs.
  virtual void Struck() { BlockDamage(); }

  Health_Block* HealthBlock() const { return _Health_Block; }
  FieldMatch* Controller() const { return _GameHelper; }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void Describe(engine::Inspector& in) override;

 protected:
  // How a kind differs from the plain pattern.
  virtual bool PictureAfterHit() const { return false; }
  virtual bool BossNumber() const { return false; }
  virtual bool DestroysParent() const { return false; }
  virtual const engine::Template* BreakEffect() const = 0;
  virtual void HitAnimation();
  // Runs at the break, after the effect and before the count-out.
  virtual void OnBreak() {}

  // Steps 1 and 2 of the pattern: combo, then hit points, picture, number, sound and
  // animation while hit points remain.
  void TakeHit();
  // Step 3.2: removes the block (or its shield group).
  void RemoveBlock();
  bool Broken() const;
  // The explosive form of the routine: the break bursts on both masks, with the blast's flash.
  void ExplosiveDamage(AreaBlast& blast);
  // An explosive block's blast: from where it stands, with its full hit points.
  std::optional<AreaBlast::Strike> ExplosionStrike();
  void ExplosionTextSpawner(engine::Vec2 position);
  // The driver's form of ExplosionTextSpawner: "x y".
  void DescribeExplosionText(engine::Inspector& in);
  engine::Vec2 Where() const { return object().Position(); }

  Health_Block* _Health_Block = nullptr;
  FieldMatch* _GameHelper = nullptr;
  FieldSounds* _MusicGameHelper = nullptr;
};

}  // namespace game
