/*
 * Simulates adverts with countdowns instead of a network. An advert goes from idle through loading
 * to loaded, and showing it makes it idle again, with at most one on screen. The public calls only
 * change this state or queue events; Update runs the clocks first, then calls the handlers. Every
 * end of a show that owes notifications goes through EndShow, while Destroy ends one without any.
 */
#include "platform/services/advert_service.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

void AdvertService::Initialize(std::function<void()> done) {
  assert(!initialized_ && "advert service initialized twice");
  if (initialized_) return;
  initialized_ = true;
  initDone_ = std::move(done);
  // A flag of its own, since `done` may be empty and must still be consumed just once.
  initDonePending_ = true;
}

AdvertId AdvertService::Create(std::string unitId) {
  AdvertId id{nextId_++};
  adverts_[id].unitId = std::move(unitId);
  return id;
}

void AdvertService::Destroy(AdvertId id) {
  if (adverts_.erase(id) == 0) return;
  // Its queued notifications are skipped at delivery: ids are never reused.
  if (showing_ == id) showing_ = AdvertId::kNone;
}

AdvertService::Advert* AdvertService::Find(AdvertId id) {
  auto it = adverts_.find(id);
  return it == adverts_.end() ? nullptr : &it->second;
}

const AdvertService::Advert* AdvertService::Find(AdvertId id) const {
  auto it = adverts_.find(id);
  return it == adverts_.end() ? nullptr : &it->second;
}

bool AdvertService::Load(AdvertId id) {
  Advert* ad = Find(id);
  assert(ad && "Load on an unknown or destroyed advert");
  // Refusing a second load keeps a running countdown from starting over.
  if (!ad || ad->loaded || ad->loading) return false;
  ad->loading = true;
  ad->loadLeft = kLoadSeconds;
  return true;
}

bool AdvertService::IsLoaded(AdvertId id) const {
  const Advert* ad = Find(id);
  return ad && ad->loaded;
}

bool AdvertService::Show(AdvertId id) {
  Advert* ad = Find(id);
  assert(ad && "Show on an unknown or destroyed advert");
  if (!ad || !ad->loaded || Showing()) return false;
  ad->loaded = false;
  showing_ = id;
  secondsLeft_ = kAdvertSeconds;
  return true;
}

void AdvertService::OnRewardEarned(AdvertId id, std::function<void()> handler) {
  Advert* ad = Find(id);
  assert(ad && "handler for an unknown or destroyed advert");
  if (ad) ad->onReward = std::move(handler);
}

void AdvertService::OnClosed(AdvertId id, std::function<void()> handler) {
  Advert* ad = Find(id);
  assert(ad && "handler for an unknown or destroyed advert");
  if (ad) ad->onClosed = std::move(handler);
}

void AdvertService::OnLoadFailed(AdvertId id, std::function<void()> handler) {
  Advert* ad = Find(id);
  assert(ad && "handler for an unknown or destroyed advert");
  if (ad) ad->onLoadFailed = std::move(handler);
}

// The view points at the advert's own text, so it ends with Destroy; empty when nothing shows.
std::string_view AdvertService::ShowingUnit() const {
  const Advert* ad = Find(showing_);
  return ad ? std::string_view(ad->unitId) : std::string_view();
}

// Needs an advert on screen. Its id must be queued before showing_ is cleared, and the reward goes
// in ahead of the close because delivery follows queue order.
void AdvertService::EndShow(bool rewarded) {
  if (rewarded) pending_.push_back({showing_, Event::kRewardEarned});
  pending_.push_back({showing_, Event::kClosed});
  showing_ = AdvertId::kNone;
  secondsLeft_ = 0.0;
}

bool AdvertService::CloseEarly() {
  if (!Showing()) return false;
  EndShow(false);
  return true;
}

bool AdvertService::WatchToEnd() {
  if (!Showing()) return false;
  EndShow(true);
  return true;
}

void AdvertService::Update(double unscaledSeconds) {
  assert(std::isfinite(unscaledSeconds) && unscaledSeconds >= 0.0);
  // With asserts compiled out, a negative or non-finite time counts as 0; a NaN would otherwise
  // stick in the countdowns.
  double dt = (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0) ? unscaledSeconds : 0.0;

  if (initialized_) {
    // No handler runs inside this loop, so none can erase from the map while it is walked. With
    // frames of 0.2 s, a load of 0.5 s goes 0.3, 0.1, -0.1 and completes on the third.
    for (auto& [id, ad] : adverts_) {
      if (!ad.loading) continue;
      ad.loadLeft -= dt;
      if (ad.loadLeft > 0.0) continue;
      ad.loading = false;
      if (loadsFail_) {
        pending_.push_back({id, Event::kLoadFailed});
      } else {
        ad.loaded = true;
      }
    }
  }
  if (Showing()) {
    secondsLeft_ -= dt;
    if (secondsLeft_ <= 0.0) EndShow(true);
  }

  // Handlers may call back into the service: whatever they cause waits for the next Update.
  if (initDonePending_) {
    initDonePending_ = false;
    auto done = std::move(initDone_);
    initDone_ = nullptr;
    if (done) done();
  }
  std::vector<Pending> due;
  // Handlers in the loop below may queue new events; swapping first keeps that from reallocating
  // the vector being walked.
  due.swap(pending_);
  for (const Pending& p : due) {
    const Advert* ad = Find(p.id);  // looked up now: an earlier handler may have destroyed it
    if (!ad) continue;
    std::function<void()> handler;  // a copy, so the handler may replace itself safely
    switch (p.event) {
      case Event::kLoadFailed: handler = ad->onLoadFailed; break;
      case Event::kRewardEarned: handler = ad->onReward; break;
      case Event::kClosed: handler = ad->onClosed; break;
    }
    if (handler) handler();
  }
}

}  // namespace engine
