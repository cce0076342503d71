// One place of the game that pays a reward for watching a rewarded video advert. Every
// placement follows the same cycle: when it starts it creates its advert for the unit id
// of its setting ("adverts.<placement>"), requests a load and listens for the reward and
// the close. The button shows a loaded advert; a reward is paid once per advert watched,
// from the reward notification. With the no-adverts flag (InvHelper::NoAdsShop == 1) the
// button pays at once. A failed load is retried only at the next request (after a reward,
// a close or the next scene start).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/services/advert_service.h"

namespace game {

class InvHelper;

class RewardedAdPlacement : public engine::Behaviour {
 public:
  // Requests a load unless the advert is loaded (or loading) already.
  void AdRequest();
  // The placement's button.
  void UserChoseToWatchAd();
  // The service's notifications (the reward's type and amount are not used).
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

  // The button would pay now: the no-adverts flag is set, or an advert is loaded.
  bool CanPay() const;

  engine::AdvertId Advert() const { return advert_; }
  const std::string& AdUnitId() const { return adUnitId; }

  void Start() override;
  void OnDestroy() override;
  void Describe(engine::Inspector& in) override;

 protected:
  // `setting` names the unit id setting, e.g. "adverts.ManaAD".
  explicit RewardedAdPlacement(std::string_view setting) : setting_(setting) {}
  // Finds the object that pays the reward (called from Start, before the first request).
  virtual void FindTarget() = 0;
  virtual void PayReward() = 0;

  InvHelper* _invHelper = nullptr;

 private:
  engine::AdvertService* Service() const;

  std::string_view setting_;
  std::string adUnitId;
  engine::AdvertId advert_ = engine::AdvertId::kNone;
};

}  // namespace game
