#include "services/DoubleGoldFinishLvlAD.h"

#include "battle/GameHelper.h"
#include "platform/world.h"

namespace game {

void DoubleGoldFinishLvlAD::FindTarget() { _gameHelper = world().FindObjectOfType<GameHelper>(); }

void DoubleGoldFinishLvlAD::PayReward() {
  if (_gameHelper) _gameHelper->BoxReward_Button_Goldx2();
}

}  // namespace game
