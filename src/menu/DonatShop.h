// The pack shop's credits: each pack operation adds its fixed contents to the inventory and
// stores every changed key at once. The shop's buttons run them only after a confirmed
// purchase (StorePurchase). Main thread only.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "ui/RewardNote.h"

namespace game {

class InvHelper;
class UpgradesHelper;

class DonatShop : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(DonatShop)

  float ValueStarterPack_1 = 0;
  float ValueGold_1 = 0;
  float ValueGold_2 = 0;
  float ValueGold_3 = 0;
  engine::GameObject* BigPackButton = nullptr;
  engine::GameObject* BigPackBought_Button = nullptr;
  // The amounts on the three gold packs' cards.
  engine::Text* GoldPackTexts[3] = {nullptr, nullptr, nullptr};

  void BigPackActiv();
  void BuyStarterPack_1();
  void BuyBonusBulletPack();
  void BuyGold_1();
  void BuyGold_2();
  void BuyGold_3();
  // What a restore of a bought permanent product gives back, only where the save lacks it:
  // the no-adverts flag (both packs that carry it) and the bonus bullet pack's extra ball
  // and marker.
  void RestoreNoAds();
  void RestoreBonusBulletPack();

  float BigPackActivateValue() const { return BigPackActivate; }

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  void AddCharges(float amount);  // to each special shot
  void BuyGold(float amount);
  // Says on the scene's note what a bought pack gave.
  void Tell(const std::string& sprite, std::initializer_list<RewardNote::Gain> gains);
  void Refresh();

  InvHelper* _InvHelper = nullptr;
  UpgradesHelper* _UpgradesHelper = nullptr;
  float BigPackActivate = 0;
};

}  // namespace game
