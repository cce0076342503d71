// The special shots, spells and mana of a match: the charges the match may use (one of
// each kind the player owns), arming a shot (one per turn), casting spells with mana
// (each at most once per turn, several different ones allowed), the spell locks by level
// and the mana offer, which pauses the match until it is closed.
#include <cmath>
#include <string>

#include "battle/GameHelper.h"
#include "battle/MusicGameHelper.h"
#include "battle/ShotKinds.h"
#include "battle/SpellKinds.h"
#include "battle/TestRay.h"
#include "blocks/Frost_Wall.h"
#include "platform/core/animator.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "ui/ManaLifeText.h"

namespace game {

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetInteractable(engine::Button* b, bool on) {
  if (b) b->interactable = on;
}

void SetText(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

std::string ChargeText(float count) { return "x" + engine::FormatNumber(count, count == 0 ? "0" : "#"); }

}  // namespace

// ---- the special shots (rows 1.. of the shot table) ----

void GameHelper::BulletCountCalc() {
  if (!_InvHelper) return;
  for (const ShotKind& s : SpecialShots()) {
    const float owned = s.owned->charges.of(*_InvHelper);
    if (owned >= MaxBulletCount) this->*s.charges = MaxBulletCount;
    if (owned < 1) this->*s.charges = owned;
  }
}

void GameHelper::BulletTextUpdate() {
  for (const ShotKind& s : SpecialShots()) SetText(this->*s.chargeText, ChargeText(this->*s.charges));
}

void GameHelper::LockSpellCheck() {
  if (!_InvHelper) return;
  // Spell k opens at level k. A level past the last spell's opens them all; a level that
  // is no whole number below it (0, 2.5, NaN) changes nothing.
  const float level = _InvHelper->Game_State;
  const auto last = static_cast<float>(OpensAtLevel(static_cast<int>(SpellKinds().size())));
  if (!(level >= last) && !(level >= 1 && level == std::floor(level))) return;
  for (std::size_t i = 0; i < SpellKinds().size(); ++i) {
    const SpellKind& spell = SpellKinds()[i];
    if (!spell.lock) continue;
    const bool open = level >= static_cast<float>(OpensAtLevel(static_cast<int>(i) + 1));
    Show(this->*spell.lock, !open);
    Show(this->*spell.control, open);
  }
}

void GameHelper::ArmShot(int k) {
  const ShotKind* shot = SpecialShot(k);
  if (!shot || !_InvHelper) return;
  const ShotKind& s = *shot;
  const InvField owned = s.owned->charges;
  if (owned.of(*_InvHelper) < 1 || this->*s.charges < 1) return;
  _InvHelper->Add(owned, -1);
  this->*s.charges -= 1;
  BulletTextUpdate();
  if (_AchivHelper) _AchivHelper->Add(&AchivHelper::AchivBullet_25, 1);
  if (Girl_Obj)
    if (auto* anim = Girl_Obj->Get<engine::Animator>()) anim->SetTrigger("Girl_Skill");
  // A single projectile has no bounce worth showing past its first surface.
  if (s.projectile && _TestRay) _TestRay->maximumReflectionCount = 0;
  for (const ShotKind& other : ShotKinds()) this->*other.armed = false;
  this->*s.armed = true;
  Show(this->*s.effect, true);
  ShowArmedPicture(*this, s);
  for (const ShotKind& other : SpecialShots()) SetInteractable(this->*other.button, false);
  if (_MusicGameHelper) _MusicGameHelper->BulletSound(0);
}

void GameHelper::Bullet_Active_1() {
  ArmShot(1);
  if (_InvHelper && _InvHelper->TrainingCount == 2) TutorialStep3();
}

void GameHelper::Bullet_Active_2() { ArmShot(2); }

void GameHelper::Bullet_Active_3() { ArmShot(3); }

// ---- spells ----

void GameHelper::CastSpell(int k) {
  const SpellKind* spell = Spell(k);
  if (!spell || !_InvHelper) return;
  const float cost = _InvHelper->*spell->cost;
  if (PlayerMana < cost) ManaPanel_True();
  if (PlayerMana < cost) return;

  PlayerMana -= cost;
  if (_AchivHelper) _AchivHelper->Add(&AchivHelper::AchivSpell_25, 1);
  if (ManaTextObj && Mana_GUI) {
    auto& text = world().Instantiate(ManaTextObj, Mana_GUI->Position());
    if (auto* t = text.GetInChildren<ManaLifeText>()) t->TextDamage(cost);
  }
  if (Girl_Obj)
    if (auto* anim = Girl_Obj->Get<engine::Animator>()) anim->SetTrigger("Girl_Skill");

  switch (k) {
    case 1:
      if (Frost_Wall_Obj) {
        // A wall still standing is brought back to full strength: the cast is never lost.
        if (auto* wall = Frost_Wall_Obj->Get<Frost_Wall>(); wall && Frost_Wall_Obj->ActiveSelf())
          wall->FullStrength();
        Frost_Wall_Obj->SetActive(true);
      }
      break;
    case 2: TNT_Skill = true; break;
    case 3:
      if (Boom_Skill_Obj) world().Instantiate(Boom_Skill_Obj, {0.0f, 0.0f}, object().Rotation());
      break;
    default:
      if (_TestRay) _TestRay->maximumReflectionCount = 3;
      break;
  }
  Show(this->*spell->marker, true);
  SetInteractable(this->*spell->button, false);
  if (_MusicGameHelper) _MusicGameHelper->MagicSound(spell->magicSound);
}

void GameHelper::Skill_Active_1() { CastSpell(1); }

void GameHelper::Skill_Active_2() {
  CastSpell(2);
  if (_InvHelper && _InvHelper->TrainingCount == 1) TutorialStep2();
}

void GameHelper::Skill_Active_3() { CastSpell(3); }

void GameHelper::Skill_Active_4() { CastSpell(4); }

// ---- the mana offer ----

void GameHelper::ManaPanel_True() {
  PauseBool = true;
  Show(ManaAds_Panel, true);
  world().SetTimeScale(0);
}

void GameHelper::ManaAdd() {
  if (_InvHelper) PlayerMana = _InvHelper->Mana;
}

void GameHelper::ManaPanel_False() {
  Show(ManaAds_Panel, false);
  world().SetTimeScale(1);
  PauseBool = false;
}

void GameHelper::DescribeSpells(engine::Inspector& in) {
  in.Field("MaxBulletCount", MaxBulletCount);
  in.Op("BulletCountCalc", [this] { BulletCountCalc(); });
  in.Op("BulletTextUpdate", [this] { BulletTextUpdate(); });
  in.Op("LockSpellCheck", [this] { LockSpellCheck(); });
  in.Op("Bullet_Active_1", [this] { Bullet_Active_1(); });
  in.Op("Bullet_Active_2", [this] { Bullet_Active_2(); });
  in.Op("Bullet_Active_3", [this] { Bullet_Active_3(); });
  in.Op("Skill_Active_1", [this] { Skill_Active_1(); });
  in.Op("Skill_Active_2", [this] { Skill_Active_2(); });
  in.Op("Skill_Active_3", [this] { Skill_Active_3(); });
  in.Op("Skill_Active_4", [this] { Skill_Active_4(); });
  in.Op("ManaPanel_True", [this] { ManaPanel_True(); });
  in.Op("ManaAdd", [this] { ManaAdd(); });
  in.Op("ManaPanel_False", [this] { ManaPanel_False(); });
}

}  // namespace game
