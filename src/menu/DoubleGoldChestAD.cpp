/*
 * Passes the advert's reward on to the scene's LuckyBoxHelper, which does the paying; without one,
 * nothing is paid.
 */
#include "menu/DoubleGoldChestAD.h"

#include "menu/LuckyBoxHelper.h"
#include "platform/core/world.h"

namespace game {

void DoubleGoldChestAD::FindTarget() { _luckyBoxHelper = world().FindObjectOfType<LuckyBoxHelper>(); }

void DoubleGoldChestAD::PayReward() {
  if (_luckyBoxHelper) _luckyBoxHelper->ReclamaValueGold();
}

}  // namespace game
