// The plain block. While the explosive-blocks spell is active it turns explosive for the
// rest of its life: it moves onto the explosive layer, shows the explosive look, and its
// break bursts over its neighbours.
#pragma once

#include "blocks/BlockKind.h"
#include "platform/core/widgets.h"

namespace game {

class Block : public BlockKind, public AreaBlast {
 public:
  ENGINE_BEHAVIOUR(Block)

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Sprite TNT_Sprite;
  float TNT_Activate = 0;  // 1: explosive
  bool Is_TNT_Activate = true;
  engine::Template Poof_Anim;

  void TNT_BlockDamage();
  using BlockKind::ExplosionTextSpawner;

  void Struck() override;
  void Awake() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 protected:
  const engine::Template* BreakEffect() const override { return &Poof_Anim; }
  std::optional<Strike> BlastStrike() override { return ExplosionStrike(); }
};

}  // namespace game
