/*
 * Turns stored texts into moments and does the clock arithmetic for waits. Both readers share one
 * kind check and then differ only in the parser, while the two computations work on plain values.
 */
#include "progression/StoredTime.h"

#include <string>

#include "platform/store/store.h"

namespace game {

namespace {
// A key holding a number counts as absent here, so it never reaches a parser.
std::optional<std::string> StoredText(const engine::KeyValueStore& store, std::string_view key) {
  if (store.KindOf(key) != engine::StoreKind::Text) return std::nullopt;
  return store.GetString(key);
}
}  // namespace

std::optional<engine::DateTime> StoredTime::ReadTicks(const engine::KeyValueStore& store, std::string_view key) {
  auto text = StoredText(store, key);
  return text ? engine::ParseTicks(*text) : std::nullopt;
}

std::optional<engine::DateTime> StoredTime::ReadDateTime(const engine::KeyValueStore& store, std::string_view key) {
  auto text = StoredText(store, key);
  return text ? engine::ParseDateTime(*text) : std::nullopt;
}

engine::DateTime StoredTime::NoLaterThan(engine::DateTime t, engine::DateTime now, engine::TimeSpan longest) {
  // With now at 12:00 and longest 4 hours, a stored 20:00 becomes 16:00, while 15:00 stays as it
  // is.
  const engine::DateTime latest = now.Add(longest);
  return t > latest ? latest : t;
}

uint64_t StoredTime::ElapsedMilliseconds(engine::DateTime since, engine::DateTime now) {
  // Both tick counts are within 0 .. kMaxTicks, so the casts keep their values.
  const uint64_t diff = static_cast<uint64_t>(now.ticks) - static_cast<uint64_t>(since.ticks);
  // One tick into the future wraps to 2^64 - 1, which gives 1844674407370955 ms.
  return diff / static_cast<uint64_t>(engine::kTicksPerMillisecond);
}

}  // namespace game
