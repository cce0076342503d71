// The energy clock shared by the two energy keepers: the stored energy, the due time of
// the next point and the once-per-frame regeneration routine that hands out one point per
// full period, also for the time the game was closed. `Energy` is int for the game's
// keeper and float for the self-displaying one; the keepers differ only in that type,
// their period, their start-up and their texts.
//
// Stored keys: "Total_Energy" (int or float, as `Energy`), "Next_Energy_Time" and
// "Last_Added_Time" (date-time texts, engine::FormatDateTime form).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/text/text_cache.h"
#include "platform/time/wall_clock.h"
#include "progression/StoredTime.h"

namespace game {

template <class Energy>
class EnergyRegen : public engine::Behaviour {
 public:
  Energy Max_Energy = 5;
  Energy Total_Energy = 5;
  engine::DateTime Next_Energy_Time;  // when the next point is due

  // Reads the three keys; absent or unreadable times read as now (see StringToDate), a
  // count outside 0 .. EnergyCeiling() is brought within it and written back.
  void Load_Energy();
  // Writes "Total_Energy", "Next_Energy_Time", "Last_Added_Time", in this order.
  void Save_Energy();
  // Empty text: now. Unreadable text: now as well, so a damaged key costs the player at
  // most the wait already done and is written back readable on the next routine step.
  engine::DateTime StringToDate(std::string_view date) const;
  static engine::DateTime AddDuration(engine::DateTime time, float seconds) { return time.AddSeconds(seconds); }
  // Spends one point; starts the routine when it is not running.
  void Use_Energy();
  virtual void UpdateTimer() {}

  bool Restoring() const { return restoring; }
  // The most energy a stored count may hold: twice the maximum (at least one above it).
  // Points above the maximum are possible (a victory's point at full energy) but never
  // more than a few.
  Energy EnergyCeiling() const;
  engine::DateTime LastAddedTime() const { return Last_Added_Time; }

  void OnEnable() override;
  // Stores a change other classes made while the routine is idle (see the .cpp).
  void Update() override;

 protected:
  explicit EnergyRegen(Energy restoreSeconds) : Restore_Time(restoreSeconds) {}
  // The regeneration routine: one catch-up step per frame until energy is full.
  engine::Routine RestoreTime();
  // Texts of a self-displaying keeper: the routine's steps and Use_Energy refresh them.
  virtual void RefreshTexts(bool /*timerToo*/) {}
  void DescribeEnergy(engine::Inspector& in);
  engine::DateTime Now() const;

  engine::DateTime Last_Added_Time;
  Energy Restore_Time;
  bool restoring = false;

 private:
  Energy savedTotal_ = 0;  // what "Total_Energy" holds since this keeper last read or wrote it
  // The two times as last stored: the routine saves every frame, the times change rarely.
  engine::TextCache<engine::DateTime> nextText_, lastText_;
  // What the last save left in the store, and the store's revision right after it: while
  // both stand, the store still holds these values and a save has nothing to read or write.
  struct Saved {
    uint64_t revision = 0;  // 0: nothing known
    Energy total{};
    engine::DateTime next, last;
  } saved_;

  // Brings times stored under a clock since turned back within reach of `now`.
  void KeepTimesInReach(engine::DateTime now);
  // One catch-up step at `now`; true when points were added.
  bool CatchUp(engine::DateTime now);
};

extern template class EnergyRegen<int>;
extern template class EnergyRegen<float>;

}  // namespace game
