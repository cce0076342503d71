// The battle's mana advert: watching it refills the match's mana from the inventory and
// closes the mana offer, which resumes the match.
#pragma once

#include "services/RewardedAdPlacement.h"

namespace game {

class MatchRewards;

class ManaAD : public RewardedAdPlacement {
 public:
  ENGINE_BEHAVIOUR(ManaAD)
  ManaAD() : RewardedAdPlacement("adverts.ManaAD") {}

 protected:
  void FindTarget() override;
  void PayReward() override;

 private:
  MatchRewards* _gameHelper = nullptr;
};

}  // namespace game
