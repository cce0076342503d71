// The level-end advert: watching it takes the doubled gold box of the match.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class MatchRewards;

class DoubleGoldFinishLvlAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(DoubleGoldFinishLvlAD)
  DoubleGoldFinishLvlAD() : RewardedAdPlacement("adverts.DoubleGoldFinishLvlAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  MatchRewards* _gameHelper = nullptr;
};

}  // namespace game
