#include "services/ManaAD.h"

#include "battle/GameHelper.h"
#include "platform/world.h"

namespace game {

void ManaAD::FindTarget() { _gameHelper = world().FindObjectOfType<GameHelper>(); }

void ManaAD::PayReward() {
  if (!_gameHelper) return;
  _gameHelper->ManaAdd();
  _gameHelper->ManaPanel_False();
}

}  // namespace game
