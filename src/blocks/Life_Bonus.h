// The life pick-up: gives back one life point, up to the maximum life bought.
#pragma once

#include "blocks/FieldMatch.h"
#include "blocks/FieldBonus.h"
#include "progression/InvHelper.h"

namespace game {

class Life_Bonus : public FieldBonus {
 public:
  ENGINE_BEHAVIOUR(Life_Bonus)

 protected:
  float* Current(FieldMatch& match) const override { return &match.PlayerLife; }
  float Maximum(const InvHelper& inventory) const override { return inventory.Life; }
};

}  // namespace game
