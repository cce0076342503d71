#include "services/DoubleGoldFinishLvlAD.h"

#include "battle/GameHelper.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

// The controller's box reward (BoxReward_Button_Goldx2) is being built alongside; until it
// is there the reward does the same on the controller's fields.
template <class Controller>
void TakeDoubledBox(Controller& match, InvHelper* inventory) {
  if constexpr (requires { match.BoxReward_Button_Goldx2(); }) {
    match.BoxReward_Button_Goldx2();
  } else {
    if (match.BoxRewardADV_Panel) match.BoxRewardADV_Panel->SetActive(true);
    if (inventory) {
      inventory->Gold += match.BoxGoldRewardx2;
      inventory->SaveKey("Gold");
    }
  }
}

}  // namespace

void DoubleGoldFinishLvlAD::FindTarget() { _gameHelper = world().FindObjectOfType<GameHelper>(); }

void DoubleGoldFinishLvlAD::PayReward() {
  if (_gameHelper) TakeDoubledBox(*_gameHelper, _invHelper);
}

}  // namespace game
