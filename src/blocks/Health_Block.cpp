/*
 * Awake gathers the match's helpers and rolls the hit points; from then on Update compares the
 * block's local height with two lines. Below the alert line it raises the match's AlertBool; below
 * the bottom line it charges PlayerLife through BossCheck and destroys the block. Hp_Block and
 * MaxBlockLife are the shared state: their ratio picks the picture, so both must be set before
 * UpdateVisualState runs.
 */
#include "blocks/Health_Block.h"

#include "blocks/FieldMatch.h"
#include "blocks/FieldMode.h"
#include "blocks/FieldSounds.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"
#include "ui/ScreenShake.h"

namespace game {

// With the upper end excluded, tier 3 draws 3, 4 or 5.
std::pair<int, int> Health_Block::BonusRange(float layoutTier) {
  switch (engine::SaturatingCast<int>(layoutTier)) {
    case 1: return {0, 2};
    case 2: return {1, 5};
    case 3: return {3, 6};
    case 4: return {4, 8};
    case 5: return {5, 10};
    default: return {0, 1};
  }
}

void Health_Block::Awake() {
  engine::World& w = world();
  _GameHelper = w.FindObjectOfType<FieldMatch>();
  _MusicGameHelper = w.FindObjectOfType<FieldSounds>();
  _ScreenShake = w.FindObjectOfType<ScreenShake>();
  _InvHelper = w.FindObjectOfType<InvHelper>();
  if (!ThisBlockObject) ThisBlockObject = &object();
  if (!Anim_Sprite) Anim_Sprite = &object();
  if (!spriteRenderer) spriteRenderer = object().Get<engine::SpriteRenderer>();
  if (!Hp_Block_Text) Hp_Block_Text = object().Get<engine::TextMesh>();
  // Runs after the lookups, because it reads _GameHelper and _InvHelper; references already set
  // above are kept.
  HpChoice();
}

void Health_Block::HpChoice() {
  if (const auto* mode = world().FindObjectOfType<FieldMode>()) {
    const float wave = _GameHelper ? _GameHelper->Stages_Count : 1.0f;
    engine::Random& rng = *world().platform().random;
    if (mode->kind == FieldMode::Kind::Classic) {
      // Classic replaces the template's hit points, while the other branches add to them, so
      // calling HpChoice again there stacks another bonus.
      Hp_Block = FieldMode::ClassicHp(wave, rng.Range(0, 100) < mode->rules.classicDoublePercent);
    } else {
      auto [lo, hi] = BonusRange(static_cast<float>(FieldMode::Tier(mode->rules, wave)));
      RandomBonusHP = static_cast<float>(rng.Range(lo, hi)) + FieldMode::HpBonus(mode->rules, wave);
      Hp_Block += RandomBonusHP;
    }
    // Taken after the bonus, so a new block starts at ratio 1.
    MaxBlockLife = Hp_Block;
    return;
  }
  // The tier is read as a whole number, as every counter converts (towards zero).
  float tier = _InvHelper ? _InvHelper->Level_Layout : 0.0f;
  auto [lo, hi] = BonusRange(tier);
  RandomBonusHP = static_cast<float>(world().platform().random->Range(lo, hi));
  Hp_Block += RandomBonusHP;
  MaxBlockLife = Hp_Block;
}

void Health_Block::UpdateVisualState() {
  if (Block_Sprites.size() < 3 || !spriteRenderer) return;
  // With a maximum of 10, 4 left gives picture 0, 5 gives 1 and 9 gives 2; a zero maximum counts
  // as ratio 0.
  float q = MaxBlockLife != 0.0f ? Hp_Block / MaxBlockLife : 0.0f;
  int pic = q < 0.5f ? 0 : (q < 0.9f ? 1 : 2);
  spriteRenderer->sprite = Block_Sprites[static_cast<std::size_t>(pic)];
}

void Health_Block::Health_Block_Check() {
  if (Hp_Block > 0) UpdateVisualState();
}

void Health_Block::AnimTrigger() {
  if (!Anim_Sprite) return;
  if (auto* a = Anim_Sprite->Get<engine::Animator>()) a->SetTrigger("Block_Hit");
}

void Health_Block::BossCheck() {
  if (!_GameHelper) return;
  if (Boss_block) {
    // The text takes the life about to be lost, so it must come before PlayerLife is zeroed.
    _GameHelper->LifeTextSpawn(_GameHelper->PlayerLife);
    _GameHelper->PlayerLife = 0;
  } else {
    _GameHelper->PlayerLife -= 1;
    _GameHelper->LifeTextSpawn(1);
  }
}

void Health_Block::Update() {
  if (!_GameHelper || !ThisBlockObject) return;
  float y = ThisBlockObject->LocalPosition().y;
  if (y < MinimumYPosition) {
    // Destroy_Count limits the charge to one per block; once PlayerLife is used up, blocks leave
    // without charge, shake or sound.
    if (_GameHelper->PlayerLife > 0 && !Destroy_Count) {
      _GameHelper->BoxCountManager();
      BossCheck();
      if (_ScreenShake) _ScreenShake->Shake();
      if (_MusicGameHelper) _MusicGameHelper->Play_Block_Damage_Sound();
      Destroy_Count = true;
    }
    // Another block still below the alert line raises this again in its own Update.
    _GameHelper->AlertBool = false;
    // A shielded block takes its parent with it; without a parent, only the block itself is
    // destroyed.
    engine::GameObject* leaving = Shield_block && object().Parent() ? object().Parent() : &object();
    world().Destroy(leaving);
    return;
  }
  if (y < AlertCoordinate) _GameHelper->AlertBool = true;
  hpText_.Show(Hp_Block_Text, Hp_Block, [this] { return engine::FormatNumber(Hp_Block, "#"); });
}

void Health_Block::Describe(engine::Inspector& in) {
  in.Field("Destroy_Count", Destroy_Count);
  in.Field("Hp_Block", Hp_Block, {0, 1e6});
  in.Field("AlertCoordinate", AlertCoordinate);
  in.Field("MinimumYPosition", MinimumYPosition, {-10, 10});
  in.Field("Shield_block", Shield_block);
  in.Field("Boss_block", Boss_block);
  in.Field("MaxBlockLife", MaxBlockLife);
  in.Op("HpChoice", [this] { HpChoice(); });
  in.Op("UpdateVisualState", [this] { UpdateVisualState(); });
  in.Op("Health_Block_Check", [this] { Health_Block_Check(); });
  in.Op("AnimTrigger", [this] { AnimTrigger(); });
  // Run from here, the charge is immediate and leaves Destroy_Count unset.
  in.Op("BossCheck", [this] { BossCheck(); });
}

}  // namespace game
