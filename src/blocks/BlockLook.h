// Keeps a block's colour in step with its hit points, so the field reads at a glance:
// cool colours for weak blocks, hot ones for strong blocks.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class Health_Block;

class BlockLook : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BlockLook)

  engine::SpriteRenderer* Renderer = nullptr;
  Health_Block* Health = nullptr;

  // The colour of a block with `hp` hit points left.
  static engine::Color ColorForHp(float hp);

  void Awake() override;
  void Update() override;

 private:
  float shownHp_ = -1.0f;  // no block has fewer than 0: the first Update looks its colour up
  engine::Color shownColor_{};
};

}  // namespace game
