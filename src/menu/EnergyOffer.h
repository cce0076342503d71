// The out-of-energy panel beside its advert: when the next point comes by itself, and a
// point for gold where the scene values give it a price (0: the panel offers the video
// only). The point goes to the energy keeper, which stores it as it stores an advert's.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class EnergyManagerHelper;
class InvHelper;

class EnergyOffer : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(EnergyOffer)

  engine::Text* NextEnergyText = nullptr;  // "Next point in 04:07"
  engine::Button* GoldButton = nullptr;    // shown while a price is set; lit while the gold is there
  engine::Text* PriceText = nullptr;
  float EnergyGoldPrice = 0;  // gold for one point (scene value)

  // One point for EnergyGoldPrice gold, and the panel closes; nothing without the gold.
  void BuyWithGold();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  EnergyManagerHelper* energy_ = nullptr;
  InvHelper* inv_ = nullptr;
};

}  // namespace game
