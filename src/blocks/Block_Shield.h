// A square block inside a shield; breaking it removes the whole group.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class Block_Shield : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Shield)

  engine::Template Destroy_Block_Effect;  // created where the block breaks

 protected:
  bool DestroysParent() const override { return true; }
  const engine::Template* BreakEffect() const override { return &Destroy_Block_Effect; }
};

}  // namespace game
