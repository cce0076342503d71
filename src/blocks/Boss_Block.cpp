/*
 * Triggers the boss's hit animation where an animator exists, and flags the boss's death on the
 * match.
 */
#include "blocks/Boss_Block.h"

#include "blocks/FieldMatch.h"
#include "platform/core/animator.h"

namespace game {

void Boss_Block::AnimTrigger() {
  if (!Anim_Sprite) return;
  if (auto* a = Anim_Sprite->Get<engine::Animator>()) a->SetTrigger("Block_Hit");
}

void Boss_Block::OnBreak() {
  if (_GameHelper) _GameHelper->Kill_Boss = true;
}

}  // namespace game
