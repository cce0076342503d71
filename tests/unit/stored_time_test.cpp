/*
 * Checks reading times back from a store and measuring waits against a clock that may have been
 * moved. Texts written to a MemoryStore come back as a time, or as nullopt when the key is absent,
 * holds another kind or doesn't parse. The remaining checks work on plain DateTime values: a cap
 * on how far ahead a time may lie, and an unsigned count of elapsed milliseconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/store.h"
#include "progression/StoredTime.h"

namespace game {
namespace {

using engine::DateTime;

TEST(StoredTime, DamagedTickTextsReadAsAbsent) {
  engine::MemoryStore store;
  const DateTime t = DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
  store.SetString("ok", engine::FormatTicks(t));
  // The upper bound is inclusive: the largest tick count itself must still be read.
  store.SetString("max", std::to_string(DateTime::kMaxTicks));
  store.SetInt("int", 5);
  for (const char* bad : {"", "-1", "+5", " 5", "5 ", "1e9", "abc", "3155378976000000000", "99999999999999999999999",
                          "12\x01"})
    store.SetString(std::string("bad") + bad, bad);

  EXPECT_EQ(StoredTime::ReadTicks(store, "ok"), t);
  EXPECT_EQ(StoredTime::ReadTicks(store, "max"), DateTime{DateTime::kMaxTicks});
  EXPECT_EQ(StoredTime::ReadTicks(store, "absent"), std::nullopt);
  EXPECT_EQ(StoredTime::ReadTicks(store, "int"), std::nullopt);
  // Keep this list the same as the one above: a text found only here would have no stored key and
  // pass merely as absent.
  for (const char* bad : {"", "-1", "+5", " 5", "5 ", "1e9", "abc", "3155378976000000000", "99999999999999999999999",
                          "12\x01"})
    EXPECT_EQ(StoredTime::ReadTicks(store, std::string("bad") + bad), std::nullopt) << bad;
}

TEST(StoredTime, DateTimeTextsAndClockTurnedBack) {
  engine::MemoryStore store;
  const DateTime now = DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
  store.SetString("ok", "2026-03-01 12:10:00");
  store.SetString("bad", "2026-02-30 12:00:00");
  EXPECT_EQ(StoredTime::ReadDateTime(store, "ok"), now.AddMinutes(10));
  EXPECT_EQ(StoredTime::ReadDateTime(store, "bad"), std::nullopt);

  const auto tenMinutes = engine::TimeSpan::FromMinutes(10);
  EXPECT_EQ(StoredTime::NoLaterThan(now.AddMinutes(5), now, tenMinutes), now.AddMinutes(5));
  // A time past now plus the limit is pulled back to it: a week ahead becomes 12:10, while 12:05
  // above stays.
  EXPECT_EQ(StoredTime::NoLaterThan(now.AddHours(24 * 7), now, tenMinutes), now.AddMinutes(10));
  // With now at the maximum, adding ten minutes would leave the range; the result must stay at the
  // maximum.
  EXPECT_EQ(StoredTime::NoLaterThan(DateTime{DateTime::kMaxTicks}, DateTime{DateTime::kMaxTicks}, tenMinutes),
            DateTime{DateTime::kMaxTicks});
}

TEST(StoredTime, ElapsedMillisecondsWrapLikeTheGameWaits) {
  const DateTime a = DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
  EXPECT_EQ(StoredTime::ElapsedMilliseconds(a, a.AddSeconds(90)), 90'000u);
  EXPECT_EQ(StoredTime::ElapsedMilliseconds(DateTime{}, DateTime{DateTime::kMaxTicks}),
            static_cast<uint64_t>(DateTime::kMaxTicks) / 10'000u);
  // A start in the future: the unsigned difference wraps, so the wait reads as long over.
  EXPECT_GT(StoredTime::ElapsedMilliseconds(a.AddSeconds(1), a), 1'000'000'000'000u);
}

}  // namespace
}  // namespace game
