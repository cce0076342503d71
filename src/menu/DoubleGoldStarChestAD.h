// The star box's advert: the larger reward instead of the plain one.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class BoxStarsHelper;

class DoubleGoldStarChestAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(DoubleGoldStarChestAD)
  DoubleGoldStarChestAD() : RewardedAdPlacement("adverts.DoubleGoldStarChestAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  BoxStarsHelper* _boxStarsHelper = nullptr;
};

}  // namespace game
