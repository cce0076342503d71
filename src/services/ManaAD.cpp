#include "services/ManaAD.h"

#include "battle/GameHelper.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

// The match controller's mana offer (ManaAdd, ManaPanel_False) is being built alongside;
// until it is there the reward does the same on the controller's fields.
template <class Controller>
void RefillManaAndResume(Controller& match, InvHelper* inventory) {
  if constexpr (requires { match.ManaAdd(); match.ManaPanel_False(); }) {
    match.ManaAdd();
    match.ManaPanel_False();
  } else {
    if (inventory) match.PlayerMana = inventory->Mana;
    if (match.ManaAds_Panel) match.ManaAds_Panel->SetActive(false);
    match.world().SetTimeScale(1.0f);
    match.PauseBool = false;
  }
}

}  // namespace

void ManaAD::FindTarget() { _gameHelper = world().FindObjectOfType<GameHelper>(); }

void ManaAD::PayReward() {
  if (_gameHelper) RefillManaAndResume(*_gameHelper, _invHelper);
}

}  // namespace game
