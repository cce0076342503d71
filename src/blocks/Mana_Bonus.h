// The mana pick-up: gives back one mana point, up to the maximum mana bought.
#pragma once

#include "blocks/FieldMatch.h"
#include "blocks/FieldBonus.h"
#include "progression/InvHelper.h"

namespace game {

class Mana_Bonus : public FieldBonus {
 public:
  ENGINE_BEHAVIOUR(Mana_Bonus)

 protected:
  float* Current(FieldMatch& match) const override { return &match.PlayerMana; }
  float Maximum(const InvHelper& inventory) const override { return inventory.Mana; }
};

}  // namespace game
