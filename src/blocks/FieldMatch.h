// The match as the field sees it: the part of the match controller's state that blocks,
// pick-ups and field spells read and write, and the few operations they call. The match
// controller implements it; the field finds it with World::FindObjectOfType<FieldMatch>()
// at start-up and keeps the pointer for the scene's lifetime. Main thread only: contact,
// per-frame and routine callbacks of the battle scene.
#pragma once

#include "platform/base/math.h"
#include "platform/core/world.h"

namespace game {

class FieldMatch {
 public:
  // ---- shared match state (names as the controller shows them) ----
  bool PlayGame = true;        // aiming phase
  bool LevelComplete = false;  // the launcher may walk, the field may step down
  bool Kill_Boss = false;
  bool AlertBool = false;      // a block is below the alert line
  float Stages_Count = 1;      // current wave
  float Box_Count = 0;         // blocks alive
  float PlayerLife = 0;
  float PlayerMana = 0;
  float DeleteTime = 0;        // stall timer, seconds left
  float DeleteTimeConst = 10;
  int ShieldRefills = 0;       // stall-timer refills by shields since the last block hit
  float Bullet_Damage = 1;     // damage of one hit of the armed shot
  float Lightning_Damage = 3;
  bool TNT_Skill = false;      // explosive blocks are armed
  bool Mag_Shooting = false;   // mages shoot back

  // Floating-text templates the field spawns itself.
  engine::Template ExplosionTextObj;
  engine::Template LightningTextObj;

  // A ball touched a shield. It refills the stall timer, but only kMaxShieldRefills times
  // between two block hits (or volleys): balls bouncing between a shield and a wall, which
  // hit nothing that can break, would otherwise keep a volley alive for ever.
  static constexpr int kMaxShieldRefills = 3;
  void ShieldContact() {
    if (ShieldRefills >= kMaxShieldRefills) return;
    ++ShieldRefills;
    DeleteTime = DeleteTimeConst;
  }

  // ---- what a block hit or a block leaving asks of the match ----
  // One more hit in the current combo.
  virtual void ComboCountAdd() = 0;
  // A block left the field: counted out of Box_Count and the all-time counter.
  virtual void BoxCountManager() = 0;
  virtual void DamageTextSpawner(engine::Vec2 SpawnPosition) = 0;
  virtual void BossDamageTextSpawner(engine::Vec2 SpawnPosition) = 0;
  virtual void LifeTextSpawn(float LifeDamageText) = 0;
  // The tutorial's next prompt, when the wave calls for one.
  virtual void TutorialCheck() = 0;

 protected:
  FieldMatch() = default;
  FieldMatch(const FieldMatch&) = default;
  FieldMatch& operator=(const FieldMatch&) = default;
  // Not deleted through this interface: the controller is a behaviour owned by its object.
  virtual ~FieldMatch() = default;
};

}  // namespace game
