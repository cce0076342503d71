// The wheel's advert spin, which starts its three-minute cool-down.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class FortuneWheelManager;

class LuckySpinAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(LuckySpinAD)
  LuckySpinAD() : RewardedAdPlacement("adverts.LuckySpinAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  FortuneWheelManager* _fortuneWheelManager = nullptr;
};

}  // namespace game
