// The energy keeper of a scene: one point is spent when a battle starts, and one comes
// back every Restore_Time seconds up to Max_Energy, also while the game is closed. The
// menu and the battle scene each carry one; they share their state only through the store.
// It loads in Awake, so the match controller's Start always spends a loaded point.
// On the very first start on a device it clears the whole store once ("FirstStartBool").
#pragma once

#include "progression/EnergyRegen.h"

namespace game {

class EnergyManagerHelper : public EnergyRegen<int> {
 public:
  ENGINE_BEHAVIOUR(EnergyManagerHelper)

  EnergyManagerHelper() : EnergyRegen<int>(600) {}

  // The once-per-device reset: clears the store while "FirstStartBool" is absent or 1,
  // then stores 0 there.
  void FirstStartEnergy();

  void Awake() override;
  void Describe(engine::Inspector& in) override;

 private:
  float FirstStartBool = 1;
};

}  // namespace game
