// A moment by which something ends (the sale offer's end), kept in the store as a tick
// text. Its time left is measured as a wait of `length` that started `length` before the
// end, so an untouched clock counts exactly as the wait would. A clock turned back never
// makes the time left grow: a step back seen between two readings (or since the moment
// given to SeenAt, such as the last reading of an earlier scene) moves the end back by the
// same step, and an end
// more than one length ahead (damaged) comes back to now + length.
// Main thread only; the store and clock are the platform's.
#pragma once

#include <optional>
#include <string>

#include "platform/store/store.h"
#include "platform/time/wall_clock.h"

namespace game {

class Deadline {
 public:
  explicit Deadline(std::string key) : key_(std::move(key)) {}

  // Reads the end from the store: false (and no end) when absent or unreadable.
  bool Load(const engine::KeyValueStore& store);
  // Sets the end and stores it.
  void Set(engine::KeyValueStore* store, engine::DateTime end);
  bool Known() const { return end_.has_value(); }
  // A moment the game is known to have seen already.
  void SeenAt(engine::DateTime t);
  // Seconds left (negative once past) for a deadline `lengthMs` long; an unknown end is
  // long past.
  double SecondsLeft(engine::KeyValueStore* store, engine::DateTime now, double lengthMs);

  std::optional<engine::DateTime> End() const { return end_; }
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
  std::optional<engine::DateTime> end_;
  std::optional<engine::DateTime> seen_;
};

}  // namespace game
