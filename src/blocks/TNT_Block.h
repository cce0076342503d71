// The explosive block: every break bursts over its neighbours with its full hit points.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class TNT_Block : public BlockKind, public AreaBlast {
 public:
  ENGINE_BEHAVIOUR(TNT_Block)

  void TNT_BlockDamage() { ExplosiveDamage(*this); }
  using BlockKind::ExplosionTextSpawner;

  void Struck() override { TNT_BlockDamage(); }
  void BlockDamage() override { TNT_BlockDamage(); }
  void Describe(engine::Inspector& in) override {
    BlockKind::Describe(in);
    DescribeBlast(in, engine::kDefaultRange);
    in.Op("TNT_BlockDamage", [this] { TNT_BlockDamage(); });
    DescribeExplosionText(in);
  }

 protected:
  const engine::Template* BreakEffect() const override { return &Destroy_Bomb_Effect; }
  std::optional<Strike> BlastStrike() override { return ExplosionStrike(); }
};

}  // namespace game
