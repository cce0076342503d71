/*
 * Runs one rewarded advert from creation to payout, leaving the target and the reward to
 * subclasses. Start creates and loads the advert and hooks its notifications; a reward or a close
 * asks for the next one.
 */
#include "services/RewardedAdPlacement.h"

#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "progression/InvHelper.h"

namespace game {

engine::AdvertService* RewardedAdPlacement::Service() const { return world().platform().adverts; }

void RewardedAdPlacement::Start() {
  auto* service = Service();
  if (const auto* values = world().platform().values) adUnitId = values->SettingText(setting_);
  _invHelper = world().FindObjectOfType<InvHelper>();
  // Comes before the service check, so an owner of NoAdsShop can be paid even without a service.
  FindTarget();
  if (!service) return;
  advert_ = service->Create(adUnitId);
  AdRequest();
  service->OnRewardEarned(advert_, [this] { HandleUserEarnedReward(); });
  service->OnClosed(advert_, [this] { HandleRewardedAdClosed(); });
}

void RewardedAdPlacement::OnDestroy() {
  // The handlers capture this object.
  if (auto* service = Service(); service && advert_ != engine::AdvertId::kNone) service->Destroy(advert_);
  advert_ = engine::AdvertId::kNone;
}

void RewardedAdPlacement::AdRequest() {
  auto* service = Service();
  // The loaded check lets the reward and close handlers both call this without replacing an advert
  // that is ready.
  if (service && advert_ != engine::AdvertId::kNone && !service->IsLoaded(advert_)) service->Load(advert_);
}

void RewardedAdPlacement::UserChoseToWatchAd() {
  // With NoAdsShop at 1 the reward is paid at once and no advert is shown.
  if (_invHelper && _invHelper->NoAdsShop == 1) {
    PayReward();
    return;
  }
  auto* service = Service();
  if (service && service->IsLoaded(advert_)) service->Show(advert_);
}

// Mirrors the conditions of UserChoseToWatchAd, so the two must change together.
bool RewardedAdPlacement::CanPay() const {
  if (_invHelper && _invHelper->NoAdsShop == 1) return true;
  auto* service = Service();
  return service && service->IsLoaded(advert_);
}

void RewardedAdPlacement::HandleUserEarnedReward() {
  PayReward();
  AdRequest();
}

void RewardedAdPlacement::HandleRewardedAdClosed() { AdRequest(); }

void RewardedAdPlacement::Describe(engine::Inspector& in) {
  in.Op("AdRequest", [this] { AdRequest(); });
  in.Op("UserChoseToWatchAd", [this] { UserChoseToWatchAd(); });
  in.Op("HandleUserEarnedReward", [this] { HandleUserEarnedReward(); });
  in.Op("HandleRewardedAdClosed", [this] { HandleRewardedAdClosed(); });
}

}  // namespace game
