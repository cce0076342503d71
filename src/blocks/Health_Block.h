// The hit points every block carries: drawn with the level tier's bonus when the block is
// created, shown as the number on the block, turned into one of three damage pictures,
// and watched every frame against the alert line and the bottom line, where the block
// costs the player life and leaves the field.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "platform/text/text_cache.h"

namespace game {

class FieldMatch;
class FieldSounds;
class ScreenShake;
class InvHelper;

class Health_Block : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Health_Block)

  engine::GameObject* ThisBlockObject = nullptr;  // the block, or its shield group
  bool Destroy_Count = false;                     // bottom-line charge made
  float Hp_Block = 1;                             // base value in the template
  engine::TextMesh* Hp_Block_Text = nullptr;
  std::vector<engine::Sprite> Block_Sprites;      // none, or low / middle / high
  float AlertCoordinate = -1.5f;
  float MinimumYPosition = -2.0f;
  bool Shield_block = false;
  bool Boss_block = false;
  float MaxBlockLife = 0;
  engine::GameObject* Anim_Sprite = nullptr;      // carries the hit animator
  engine::SpriteRenderer* spriteRenderer = nullptr;

  void HpChoice();
  void UpdateVisualState();
  void Health_Block_Check();
  void AnimTrigger();
  void BossCheck();

  // The tier bonus range, upper end excluded; {0, 1} (always 0) outside tiers 1..5.
  static std::pair<int, int> BonusRange(float layoutTier);

  FieldMatch* Controller() const { return _GameHelper; }
  FieldSounds* Sounds() const { return _MusicGameHelper; }
  ScreenShake* Shaker() const { return _ScreenShake; }
  InvHelper* Inventory() const { return _InvHelper; }
  float BonusHP() const { return RandomBonusHP; }

  void Awake() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  FieldMatch* _GameHelper = nullptr;
  FieldSounds* _MusicGameHelper = nullptr;
  ScreenShake* _ScreenShake = nullptr;
  InvHelper* _InvHelper = nullptr;
  float RandomBonusHP = 0;
  engine::TextCache<float> hpText_;
};

}  // namespace game
