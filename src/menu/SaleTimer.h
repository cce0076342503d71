// The timed offer of the premium pack. Once the player enters the menu with exactly
// LevelActivator campaign levels complete, the offer runs for SaleTime (the shop opens by
// itself once per offer), pauses for NotSaleTime and comes back, until the pack is taken
// (PremiumSale 3). A player back after GuaranteeSaleTime or more away gets the offer
// restarted. States: 0 pause, 1 offer, 3 taken; all of it survives restarts in the store.
// The running offer ends at a stored moment ("SaleEndTicks"), so a clock turned back never
// lengthens it; the pause is a wait that a clock turned back never makes longer.
// Clock: the wall clock. Main thread only.
#pragma once

#include "menu/Deadline.h"
#include "menu/RewardWait.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;

class SaleTimer : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(SaleTimer)

  float LevelActivator = 0;
  float PremiumSale = 1;
  float SaleActivator = 0;
  engine::Text* SaleTimeText = nullptr;
  engine::Text* NotSaleText = nullptr;
  engine::GameObject* SaleButton = nullptr;
  engine::GameObject* NotSaleButton = nullptr;
  engine::GameObject* BoughtButton = nullptr;
  engine::GameObject* ExclamSaleImage = nullptr;
  // The menu's shop panel, opened once per offer.
  engine::GameObject* ShopPanel = nullptr;
  // The offer's button on the menu and its countdown, shown while the offer runs.
  engine::GameObject* MenuOffer = nullptr;
  engine::Text* MenuSaleTimeText = nullptr;

  void StartSaleAcivate();
  void OfflineCheck();
  void SaleTimerStart();
  void NotSaleTimer();
  void SaleStart();
  void SaleEnd();
  void DonatPremiumSale();
  void DonatPremiumNoSale();

  float SalePanelCountValue() const { return SalePanelCount; }
  double SaleSecondsLeft() const { return saleLeft_; }
  double PauseSecondsLeft() const { return pauseLeft_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::DateTime Now() const;
  void Store(const char* key, float v);
  void Log(const std::string& line);
  void KeepSeen();

  InvHelper* _invHelper = nullptr;
  float SaleTime = 7200000;
  float NotSaleTime = 259200000;
  float GuaranteeSaleTime = 604800000;
  float SalePanelCount = 0;
  RewardWait sale_{"ProfitSale", 7200000.0};  // the offer's start, kept for the record
  Deadline saleEnd_{"SaleEndTicks"};           // what the offer's time left is measured to
  RewardWait pause_{"ProfitNoSale", 259200000.0};
  double saleLeft_ = 0, pauseLeft_ = 0;
};

}  // namespace game
