// The boss at the end of a level: its own hit animation and damage numbers, and killing it
// is what victory waits for.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class Boss_Block : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Boss_Block)

  engine::GameObject* Anim_Sprite = nullptr;  // carries the hit animator
  engine::Template Destroy_Block_Effect;

  void AnimTrigger();
  void Describe(engine::Inspector& in) override {
    BlockKind::Describe(in);
    in.Op("AnimTrigger", [this] { AnimTrigger(); });
  }

 protected:
  bool BossNumber() const override { return true; }
  void HitAnimation() override { AnimTrigger(); }
  void OnBreak() override;
  const engine::Template* BreakEffect() const override { return &Destroy_Block_Effect; }
};

}  // namespace game
