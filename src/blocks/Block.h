// The plain block. While the explosive-blocks spell is active it turns explosive for the
// rest of its life: it moves onto the explosive layer, shows the explosive look, and its
// break bursts over its neighbours.
#pragma once

#include "blocks/BlockKind.h"
#include "platform/widgets.h"

namespace game {

class Block : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block)

  static constexpr int kExplosiveLayer = 10;

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Sprite TNT_Sprite;
  engine::Template Destroy_Bomb_Effect;
  float area = 1;
  int _LayerMask = 0;      // layer bits of the blocks a burst damages and repaints
  int TNT_LayerMask = 0;   // layer bits of the explosive blocks a burst damages
  float TNT_Activate = 0;  // 1: explosive
  bool Is_TNT_Activate = true;
  engine::Template Poof_Anim;

  void TNT_BlockDamage();
  void Exposion_Damage() { BlockKind::Exposion_Damage(area, _LayerMask); }
  void TNT_Exposion_Damage() { BlockKind::TNT_Exposion_Damage(area, TNT_LayerMask); }
  using BlockKind::ExplosionTextSpawner;

  void Struck() override;
  void Awake() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 protected:
  const engine::Template* BreakEffect() const override { return &Poof_Anim; }
};

}  // namespace game
