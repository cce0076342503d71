#include "progression/EnergyRegen.h"

#include <string>
#include <type_traits>

#include <cmath>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace game {

namespace {

constexpr std::string_view kTotalKey = "Total_Energy";
constexpr std::string_view kNextKey = "Next_Energy_Time";
constexpr std::string_view kLastKey = "Last_Added_Time";

// The routine saves on every frame while energy is low; a key that already holds the value
// is left alone so an idle wait costs no store transactions.
void StoreText(engine::KeyValueStore& store, std::string_view key, const std::string& text) {
  if (store.KindOf(key) != engine::StoreKind::Text || store.GetString(key) != text) store.SetString(key, text);
}

// Clears `flag` when the routine ends, also when the engine drops it with its object.
struct RunningFlag {
  bool& flag;
  explicit RunningFlag(bool& f) : flag(f) { flag = true; }
  ~RunningFlag() { flag = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

}  // namespace

template <class Energy>
engine::DateTime EnergyRegen<Energy>::Now() const {
  return world().platform().clock->Now();
}

template <class Energy>
Energy EnergyRegen<Energy>::EnergyCeiling() const {
  // The maximum is a scene value; kept small here so the doubling cannot overflow.
  const Energy max = Max_Energy < 0 ? 0 : (Max_Energy > 1'000'000 ? 1'000'000 : Max_Energy);
  return max * 2 > max + 1 ? max * 2 : max + 1;
}

template <class Energy>
void EnergyRegen<Energy>::KeepTimesInReach(engine::DateTime now) {
  // A due time can only lie more than one period ahead (or a last addition in the future)
  // after the device clock was turned back, at start or while the scene runs; without this
  // the player would wait for the clock to catch up, possibly for years.
  Next_Energy_Time = StoredTime::NoLaterThan(Next_Energy_Time, now, engine::TimeSpan::FromSeconds(Restore_Time));
  Last_Added_Time = StoredTime::NoLaterThan(Last_Added_Time, now, {});
}

template <class Energy>
engine::DateTime EnergyRegen<Energy>::StringToDate(std::string_view date) const {
  if (date.empty()) return Now();
  return engine::ParseDateTime(date).value_or(Now());
}

template <class Energy>
void EnergyRegen<Energy>::Load_Energy() {
  auto& store = *world().platform().store;
  bool repaired = false;
  if (store.HasKey(kTotalKey)) {
    // A damaged count (negative, far above the maximum, not a number) would show as such
    // and could make the catch-up loop run for billions of rounds: kept within
    // 0 .. EnergyCeiling(), and written back so the next scene reads the same.
    double stored = 0;
    if constexpr (std::is_same_v<Energy, int>)
      stored = store.GetInt(kTotalKey);
    else
      stored = store.GetFloat(kTotalKey);
    if (!std::isnan(stored)) {
      const double ceiling = static_cast<double>(EnergyCeiling());
      const double kept = stored < 0 ? 0 : (stored > ceiling ? ceiling : stored);
      Total_Energy = static_cast<Energy>(kept);
      repaired = kept != stored;
    } else {
      repaired = true;  // kept at the scene's start value
    }
  }
  savedTotal_ = Total_Energy;
  Next_Energy_Time = StringToDate(store.GetString(kNextKey));
  Last_Added_Time = StringToDate(store.GetString(kLastKey));
  KeepTimesInReach(Now());
  if (repaired) Save_Energy();
}

template <class Energy>
void EnergyRegen<Energy>::Save_Energy() {
  auto& store = *world().platform().store;
  savedTotal_ = Total_Energy;
  if (saved_.revision != 0 && store.Revision() == saved_.revision && saved_.total == Total_Energy &&
      saved_.next == Next_Energy_Time && saved_.last == Last_Added_Time)
    return;
  if constexpr (std::is_same_v<Energy, int>) {
    if (store.KindOf(kTotalKey) != engine::StoreKind::Int || store.GetInt(kTotalKey) != Total_Energy)
      store.SetInt(kTotalKey, Total_Energy);
  } else {
    if (store.KindOf(kTotalKey) != engine::StoreKind::Float || store.GetFloat(kTotalKey) != Total_Energy)
      store.SetFloat(kTotalKey, Total_Energy);
  }
  StoreText(store, kNextKey, nextText_.Get(Next_Energy_Time, [this] { return engine::FormatDateTime(Next_Energy_Time); }));
  StoreText(store, kLastKey, lastText_.Get(Last_Added_Time, [this] { return engine::FormatDateTime(Last_Added_Time); }));
  saved_ = {store.Revision(), Total_Energy, Next_Energy_Time, Last_Added_Time};
}

template <class Energy>
bool EnergyRegen<Energy>::CatchUp(engine::DateTime now) {
  // One point per due time passed (at most EnergyCeiling() rounds, whatever the clock did); the next one is due a period after the due time
  // reached, not after the moment of adding, so time spent away counts in full.
  KeepTimesInReach(now);
  engine::DateTime due = Next_Energy_Time;
  bool added = false;
  while (now > due && Total_Energy < Max_Energy) {
    Total_Energy += 1;
    if (Last_Added_Time > due) due = Last_Added_Time;
    due = AddDuration(due, static_cast<float>(Restore_Time));
    added = true;
  }
  if (added) {
    Next_Energy_Time = due;
    Last_Added_Time = Now();
  }
  return added;
}

template <class Energy>
engine::Routine EnergyRegen<Energy>::RestoreTime() {
  RunningFlag running(restoring);
  RefreshTexts(true);
  while (Total_Energy < Max_Energy) {
    CatchUp(Now());
    RefreshTexts(true);
    Save_Energy();
    co_await engine::NextFrame{};
  }
}

template <class Energy>
void EnergyRegen<Energy>::Use_Energy() {
  if (Total_Energy <= 0) return;
  const Energy before = Total_Energy;
  Total_Energy -= 1;
  RefreshTexts(false);
  if (restoring) return;  // the running routine carries on from the stored due time
  if (before == Max_Energy) Next_Energy_Time = AddDuration(Now(), static_cast<float>(Restore_Time));
  StartRoutine(RestoreTime());
}

// The victory's returned point and the energy advert's point are added in memory only. The
// routine stores them while energy is below the maximum, but a point that fills energy up
// (or goes above it) would never reach the store and be gone in the next scene; this
// stores it by the next frame.
template <class Energy>
void EnergyRegen<Energy>::Update() {
  if (!restoring && Total_Energy != savedTotal_) Save_Energy();
}

template <class Energy>
void EnergyRegen<Energy>::OnEnable() {
  // Start-up, and a keeper switched on again after its routine was dropped.
  if (!restoring) StartRoutine(RestoreTime());
}

template <class Energy>
void EnergyRegen<Energy>::DescribeEnergy(engine::Inspector& in) {
  in.Field("Max_Energy", Max_Energy, {1, 1000});
  in.Field("Total_Energy", Total_Energy, {0, 1e6});
  in.Op("Load_Energy", [this] { Load_Energy(); });
  in.Op("Save_Energy", [this] { Save_Energy(); });
  in.Op("Use_Energy", [this] { Use_Energy(); });
  in.Op("UpdateTimer", [this] { UpdateTimer(); });
  in.Op("RestoreTime", [this] {
    if (!restoring) StartRoutine(RestoreTime());
  });
}

template class EnergyRegen<int>;
template class EnergyRegen<float>;

}  // namespace game
