// A brick block: shows its damage picture and crumbles into rubble.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class Block_Brick : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Brick)

  engine::Template Destroy_Brick_Effect;  // created where the block breaks

 protected:
  bool PictureAfterHit() const override { return true; }
  const engine::Template* BreakEffect() const override { return &Destroy_Brick_Effect; }
};

}  // namespace game
