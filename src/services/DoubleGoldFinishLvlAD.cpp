/*
 * Looks up the match's rewards at start and pays the doubled gold box, or nothing if none was
 * found.
 */
#include "services/DoubleGoldFinishLvlAD.h"

#include "platform/core/world.h"
#include "services/MatchRewards.h"

namespace game {

void DoubleGoldFinishLvlAD::FindTarget() { _gameHelper = world().FindObjectOfType<MatchRewards>(); }

void DoubleGoldFinishLvlAD::PayReward() {
  if (_gameHelper) _gameHelper->BoxReward_Button_Goldx2();
}

}  // namespace game
