// Rewarded video adverts. On desktop the advert is simulated in-game: a load completes after
// kLoadSeconds, a shown advert plays for kAdvertSeconds of unscaled time and the screen draws
// it from Showing()/SecondsLeft()/ShowingUnit().
//
// Ownership: the engine owns the one AdvertService for the whole run. Game objects create
// adverts, keep the AdvertId and must Destroy() it when they go away, because the handlers they
// register usually capture them.
// Thread and clock: main thread only. Time advances only through Update(unscaledSeconds), once
// per frame with the UNSCALED frame time, so adverts play on while the game's time scale is 0.
// Calls: any method may be called at any time, also from inside a handler. Handlers are never
// run from inside a call: every notification is queued and delivered from the next Update().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdvertId : uint32_t { kNone = 0 };

class AdvertService {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kAdvertSeconds = 5.0;

  // Loads requested before Initialize() wait for it, as a phone SDK queues them until it has
  // started. `done` is delivered from the next Update().
  void Initialize(std::function<void()> done = {});
  bool Initialized() const { return initialized_; }

  // Unit ids are settings; any text is accepted since nothing is fetched.
  AdvertId Create(std::string unitId);
  // Cancels a pending load, drops the handlers and any undelivered notifications, and ends the
  // advert silently if it is on screen.
  void Destroy(AdvertId id);

  // Starts a load; false (and nothing happens) if the advert is already loaded or loading.
  bool Load(AdvertId id);
  bool IsLoaded(AdvertId id) const;
  // Shows a loaded advert and consumes the load: it must be loaded again before the next Show.
  // False if it is not loaded or another advert is on screen.
  bool Show(AdvertId id);

  // One handler per advert and kind; setting one again replaces it.
  void OnRewardEarned(AdvertId id, std::function<void()> handler);
  void OnClosed(AdvertId id, std::function<void()> handler);
  void OnLoadFailed(AdvertId id, std::function<void()> handler);

  // Advances loads and the advert on screen, then delivers the notifications due, in the order
  // they happened. A watched advert gives reward-earned, then closed.
  void Update(double unscaledSeconds);

  // What the advert screen draws.
  bool Showing() const { return showing_ != AdvertId::kNone; }
  double SecondsLeft() const { return Showing() ? secondsLeft_ : 0.0; }
  std::string_view ShowingUnit() const;

  // The close button: available at once, pays no reward (closed only). False if nothing shows.
  bool CloseEarly();

  // Simulation controls for the driver and tests.
  // Loads that complete while this is on fail (load-failed) instead of loading.
  void SetLoadsFail(bool fail) { loadsFail_ = fail; }
  // Finishes the advert on screen now, as if watched to the end. False if nothing shows.
  bool WatchToEnd();

 private:
  enum class Event : uint8_t { kLoadFailed, kRewardEarned, kClosed };
  struct Advert {
    std::string unitId;
    bool loaded = false;
    bool loading = false;
    double loadLeft = 0.0;
    std::function<void()> onReward, onClosed, onLoadFailed;
  };
  struct Pending {
    AdvertId id;
    Event event;
  };

  Advert* Find(AdvertId id);
  const Advert* Find(AdvertId id) const;
  void EndShow(bool rewarded);

  bool initialized_ = false;
  bool loadsFail_ = false;
  uint32_t nextId_ = 1;
  std::map<AdvertId, Advert> adverts_;  // ordered so simultaneous loads finish in creation order
  AdvertId showing_ = AdvertId::kNone;
  double secondsLeft_ = 0.0;
  std::vector<Pending> pending_;
  std::function<void()> initDone_;
  bool initDonePending_ = false;
};

}  // namespace engine
