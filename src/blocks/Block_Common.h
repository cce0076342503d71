// A sturdier square block whose picture shows how hurt it is.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class Block_Common : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Common)

  engine::Template Poof_Anim;  // created where the block breaks

 protected:
  bool PictureAfterHit() const override { return true; }
  const engine::Template* BreakEffect() const override { return &Poof_Anim; }
};

}  // namespace game
