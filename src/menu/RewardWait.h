// A reward's wait on the wall clock, started at a moment kept in the store as a decimal
// tick text (100 ns since 0001-01-01, local time). The chest, the advert spin and the sale
// offer measure their waits with it.
//
// What a stored text reads as: absent, empty, not digits, negative or outside the clock's
// range (past 9999) is tick 0, so the wait is over (a damaged key never locks a reward). A start later than now
// (the clock was set back) is brought back to now and stored, so a wait never lasts longer
// than its length and a reward taken once cannot be taken again by turning the clock back.
// Main thread only; the store and clock are the platform's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store.h"
#include "platform/time/wall_clock.h"

namespace game {

// "mm:ss", or "h:mm:ss" from one hour up (or always, with `hours`), for a time left in
// seconds. Whole seconds are rounded up, so a fresh 3-minute wait reads 03:00 and the last
// fraction of a second 00:01; a negative time reads as 00:00.
std::string CountdownText(double secondsLeft, bool hours = false);

class RewardWait {
 public:
  RewardWait(std::string key, double lengthMs) : key_(std::move(key)), lengthMs_(lengthMs) {}

  // Reads the start from the store (see above); absent gives tick 0.
  void Load(const engine::KeyValueStore& store);
  // Starts the wait now and stores its start.
  void Start(engine::KeyValueStore& store, engine::DateTime now);
  // Seconds left (negative once over), after bringing a future start back to now.
  double SecondsLeft(engine::KeyValueStore* store, engine::DateTime now);

  uint64_t StartTicks() const { return start_; }
  void SetStartTicks(uint64_t t) { start_ = t; }
  double LengthMs() const { return lengthMs_; }
  void SetLengthMs(double ms) { lengthMs_ = ms; }
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
  double lengthMs_;
  uint64_t start_ = 0;
};

}  // namespace game
