// The chest's advert: the chest's gold once more, and its wait restarts.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class LuckyBoxHelper;

class DoubleGoldChestAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(DoubleGoldChestAD)
  DoubleGoldChestAD() : RewardedAdPlacement("adverts.DoubleGoldChestAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  LuckyBoxHelper* _luckyBoxHelper = nullptr;
};

}  // namespace game
