/*
 * Pays the advert's reward through the BoxStarsHelper found in the world; with none found,
 * PayReward does nothing.
 */
#include "menu/DoubleGoldStarChestAD.h"

#include "menu/BoxStarsHelper.h"
#include "platform/core/world.h"

namespace game {

void DoubleGoldStarChestAD::FindTarget() { _boxStarsHelper = world().FindObjectOfType<BoxStarsHelper>(); }

void DoubleGoldStarChestAD::PayReward() {
  if (_boxStarsHelper) _boxStarsHelper->TakeNagrada_Reclama();
}

}  // namespace game
