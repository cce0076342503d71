// The explosive block: every break bursts over its neighbours with its full hit points.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class TNT_Block : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(TNT_Block)

  float area = 1;
  int _LayerMask = 0;
  int TNT_LayerMask = 0;
  engine::Template Destroy_Bomb_Effect;

  void TNT_BlockDamage() { ExplosiveDamage({&Destroy_Bomb_Effect, area, _LayerMask, TNT_LayerMask}); }
  void Exposion_Damage() { BlockKind::Exposion_Damage(area, _LayerMask); }
  void TNT_Exposion_Damage() { BlockKind::TNT_Exposion_Damage(area, TNT_LayerMask); }
  using BlockKind::ExplosionTextSpawner;

  void Struck() override { TNT_BlockDamage(); }
  void BlockDamage() override { TNT_BlockDamage(); }
  void Describe(engine::Inspector& in) override {
    BlockKind::Describe(in);
    in.Field("area", area);
    in.Field("_LayerMask", _LayerMask);
    in.Field("TNT_LayerMask", TNT_LayerMask);
    in.Op("TNT_BlockDamage", [this] { TNT_BlockDamage(); });
    in.Op("Exposion_Damage", [this] { Exposion_Damage(); });
    in.Op("TNT_Exposion_Damage", [this] { TNT_Exposion_Damage(); });
    DescribeExplosionText(in);
  }

 protected:
  const engine::Template* BreakEffect() const override { return &Destroy_Bomb_Effect; }
};

}  // namespace game
