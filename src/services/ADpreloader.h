// Asks the advert service to load an advert for each of the six placements when the menu
// starts, so the first press of an advert button finds one ready. Shows nothing and
// listens to nothing; its adverts go away with it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/services/advert_service.h"

namespace game {

class ADpreloader : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ADpreloader)

  void Start() override;
  void OnDestroy() override;

  static constexpr const char* TestAd = "test-rewarded-unit";

 private:
  engine::AdvertId Request(const char* placement);
  void DoubleGoldChestADRequst() { DoubleGoldChestAD = Request("DoubleGoldChestAD"); }
  void DoubleGoldFinishADRequst() { DoubleGoldFinishAD = Request("DoubleGoldFinishLvlAD"); }
  void DoubleGoldStarChestADRequst() { DoubleGoldStarChestAD = Request("DoubleGoldStarChestAD"); }
  void LuckySpinADRequst() { LuckySpinAD = Request("LuckySpinAD"); }
  void EnergyADRequst() { EnergyAD = Request("EnergyAD"); }
  void ManaADRequst() { ManaAD = Request("ManaAD"); }

  engine::AdvertId DoubleGoldChestAD{}, DoubleGoldFinishAD{}, DoubleGoldStarChestAD{}, LuckySpinAD{}, EnergyAD{},
      ManaAD{};
};

}  // namespace game
