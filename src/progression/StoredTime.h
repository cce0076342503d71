// Reading moments back from the store safely. The store holds wall-clock moments as tick
// texts (decimal 100 ns ticks since year 1) or as date-time texts; both can be damaged
// (another build, a hand-edited file) or lie in the future after the device clock was
// turned back. Every reader of a stored moment goes through here so that no such value
// can crash the game, overflow a computation or make the player wait for years.
//
// Pure functions on values: no store writes, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/time/wall_clock.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class StoredTime {
 public:
  // The tick text under `key`: nullopt when absent, not a text, empty, not all digits, or
  // outside 0001-01-01 .. 9999-12-31.
  static std::optional<engine::DateTime> ReadTicks(const engine::KeyValueStore& store, std::string_view key);
  // The date-time text ("yyyy-MM-dd HH:mm:ss") under `key`; nullopt as above.
  static std::optional<engine::DateTime> ReadDateTime(const engine::KeyValueStore& store, std::string_view key);

  // A stored moment that should never lie more than `longest` ahead of `now` (a due time
  // at most one wait away, a start time never in the future): later ones can only come
  // from a clock turned back and are brought back to now + longest.
  static engine::DateTime NoLaterThan(engine::DateTime t, engine::DateTime now, engine::TimeSpan longest);

  // Whole milliseconds from `since` to `now`, computed as the game's waits are: the tick
  // difference in unsigned 64-bit arithmetic, divided by 10000. A `since` after `now`
  // wraps to a huge value, so a wait whose start lies in the future counts as over.
  static uint64_t ElapsedMilliseconds(engine::DateTime since, engine::DateTime now);
};

}  // namespace game
