/*
 * Wears a chest down by the match's bullet damage; the hit that empties it pays gold into the
 * inventory and removes the block.
 */
#include "blocks/Block_Chest.h"

#include "blocks/FieldMatch.h"
#include "blocks/Health_Block.h"
#include "progression/InvHelper.h"

namespace game {

void Block_Chest::Awake() {
  BlockKind::Awake();
  _MusicGameHelper = nullptr;  // a chest makes no sound
  _InvHelper = world().FindObjectOfType<InvHelper>();
}

void Block_Chest::BlockDamage() {
  if (!_GameHelper || !_Health_Block) return;
  _GameHelper->ComboCountAdd();
  _Health_Block->Hp_Block -= _GameHelper->Bullet_Damage;
  if (_Health_Block->Hp_Block > 0) {
    _Health_Block->UpdateVisualState();
    return;
  }
  // Further hits on an emptied chest find Destroy_Count set, so the gold and the box count are
  // settled once.
  if (!Destroy_Count) {
    if (_InvHelper) _InvHelper->Add(&InvHelper::Gold, GoldValue);
    _GameHelper->BoxCountManager();
    Destroy_Count = true;
  }
  RemoveBlock();
}

void Block_Chest::Describe(engine::Inspector& in) {
  BlockKind::Describe(in);
  in.Field("GoldValue", GoldValue, {0, 1000000});
}

}  // namespace game
