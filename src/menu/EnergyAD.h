// The energy advert of the menu's energy offer: one energy point, and the offer closes.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class MultPanel;

class EnergyAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(EnergyAD)
  EnergyAD() : RewardedAdPlacement("adverts.EnergyAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  MultPanel* _multPanel = nullptr;
};

}  // namespace game
