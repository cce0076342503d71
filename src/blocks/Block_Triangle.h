// A triangular block: its slanted side turns balls sideways.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class Block_Triangle : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Triangle)

  engine::Template Destroy_Block_Effect;  // created where the block breaks

 protected:
  const engine::Template* BreakEffect() const override { return &Destroy_Block_Effect; }
};

}  // namespace game
