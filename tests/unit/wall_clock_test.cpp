/*
 * Pins down the calendar and tick arithmetic by checking it against fixed values and against
 * itself. A DateTime is a count of ticks from 0001-01-01 00:00:00, and a TimeSpan is the signed
 * difference of two. Civil dates, formatted text and raw tick strings are turned into ticks and
 * back, with input outside the accepted range or shape refused. The last test moves a manual clock
 * by hand and holds the system clock against the C library's local time.
 */
#include "platform/time/wall_clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

TEST(DateTime, KnownDates) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 2, 0, 0, 0, kTicksPerDay},
      {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
      {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
      {2025, 1, 1, 0, 0, 0, 638'712'864'000'000'000},
      {2026, 1, 1, 0, 0, 0, 639'028'224'000'000'000},
      {2026, 1, 1, 12, 0, 0, 639'028'224'000'000'000 + 12 * kTicksPerHour},
      {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - (kTicksPerSecond - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ticks, c.ticks);
    int y, mo, d, h, mi, s;
    // Reads back the last tick of the same second, so rounding up instead of dropping the fraction
    // would show the next second. For the 9999 row this is exactly kMaxTicks.
    DateTime{c.ticks + kTicksPerSecond - 1}.ToCivil(y, mo, d, h, mi, s);  // fraction dropped
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(mo, c.mo);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(mi, c.mi);
    EXPECT_EQ(s, c.s);
  }
}

TEST(DateTime, LeapYears) {
  EXPECT_TRUE(DateTime::TryFromCivil(2024, 2, 29, 0, 0, 0));
  EXPECT_TRUE(DateTime::TryFromCivil(2000, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryFromCivil(2023, 2, 29, 0, 0, 0));
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
  EXPECT_FALSE(DateTime::TryFromCivil(1900, 2, 29, 0, 0, 0));
  EXPECT_EQ((DateTime::FromCivil(2024, 3, 1) - DateTime::FromCivil(2024, 2, 28)).Days(), 2);
  EXPECT_EQ((DateTime::FromCivil(2100, 3, 1) - DateTime::FromCivil(2100, 2, 28)).Days(), 1);
  EXPECT_EQ((DateTime::FromCivil(2001, 1, 1) - DateTime::FromCivil(2000, 1, 1)).Days(), 366);
  // A full 400-year cycle: 400 * 365 days plus 97 leap days.
  EXPECT_EQ((DateTime::FromCivil(401, 1, 1) - DateTime::FromCivil(1, 1, 1)).Days(), 146097);
}

// Every day over several centuries goes to civil form and back, in step with the day count.
TEST(DateTime, CivilRoundTripDayByDay) {
  int64_t day = (DateTime::FromCivil(1896, 1, 1) - DateTime{}).ticks / kTicksPerDay;
  // 365 * 210 is 76,650 days, which reaches into 2105 and so crosses 1900, 2000 and 2100, both
  // kinds of century year.
  for (int64_t end = day + 365 * 210; day < end; ++day) {
    int y, mo, d, h, mi, s;
    DateTime{day * kTicksPerDay}.ToCivil(y, mo, d, h, mi, s);
    auto back = DateTime::TryFromCivil(y, mo, d, 0, 0, 0);
    ASSERT_TRUE(back) << y << "-" << mo << "-" << d;
    ASSERT_EQ(back->ticks, day * kTicksPerDay);
  }
}

TEST(DateTime, FormatParseRoundTrip) {
  EXPECT_EQ(FormatDateTime(DateTime::FromCivil(2026, 1, 1, 12, 0, 0)), "2026-01-01 12:00:00");
  EXPECT_EQ(FormatDateTime(DateTime{}), "0001-01-01 00:00:00");
  EXPECT_EQ(FormatDateTime(DateTime{DateTime::kMaxTicks}), "9999-12-31 23:59:59");
  // Odd tick counts spread over the whole range, fractions included.
  for (int64_t t = 0; t <= DateTime::kMaxTicks; t += 31'415'926'535'897'93) {
    std::string text = FormatDateTime(DateTime{t});
    auto back = ParseDateTime(text);
    ASSERT_TRUE(back) << text;
    // The text stops at whole seconds, so the parsed value is t cut down to its second, not t
    // itself.
    EXPECT_EQ(back->ticks, t - t % kTicksPerSecond) << text;
  }
}

TEST(DateTime, UnreadableTexts) {
  // Fields have a fixed width and fixed separators, so a one-digit month, a sign or a trailing
  // space is refused just like a day the month does not have.
  const char* bad[] = {"",
                       "2026-13-01 00:00:00",
                       "2026-00-10 00:00:00",
                       "2026-02-30 00:00:00",
                       "2023-02-29 00:00:00",
                       "2026-01-01 24:00:00",
                       "2026-01-01 00:60:00",
                       "2026-01-01 00:00:60",
                       "0000-01-01 00:00:00",
                       "2026-1-01 00:00:00",
                       "2026-01-01T00:00:00",
                       "2026-01-01 00:00:00 ",
                       "+026-01-01 00:00:00",
                       "2026-01-01 -1:00:00",
                       "abcd-ef-gh ij:kl:mn",
                       "2026-01-01 00:00",
                       "01/01/2026 00:00:00"};
  for (const char* text : bad) EXPECT_FALSE(ParseDateTime(text)) << text;
}

TEST(DateTime, Ticks) {
  DateTime t = DateTime::FromCivil(2026, 1, 1);
  EXPECT_EQ(FormatTicks(t), "639028224000000000");
  EXPECT_EQ(ParseTicks("639028224000000000"), t);
  EXPECT_EQ(ParseTicks("0"), DateTime{});
  EXPECT_EQ(ParseTicks(std::to_string(DateTime::kMaxTicks))->ticks, DateTime::kMaxTicks);
  // The last two are numeric but too large: the first is kMaxTicks + 1, the second does not even
  // fit in 64 bits.
  const char* bad[] = {"", "-1", "+1", " 1", "1 ", "12a", "1.5", "3155378976000000000", "99999999999999999999"};
  for (const char* text : bad) EXPECT_FALSE(ParseTicks(text)) << text;
}

TEST(DateTime, AddRoundsToMillisecondsAndClamps) {
  DateTime t = DateTime::FromCivil(2026, 1, 1);
  EXPECT_EQ((t.AddSeconds(1.0004) - t).ticks, 1000 * kTicksPerMillisecond);
  // Half a millisecond rounds away from zero, up here and down for the negative below.
  EXPECT_EQ((t.AddSeconds(0.0005) - t).ticks, kTicksPerMillisecond);
  EXPECT_EQ((t.AddSeconds(-0.0005) - t).ticks, -kTicksPerMillisecond);
  EXPECT_EQ(t.AddHours(1.5), t.AddMinutes(90));
  EXPECT_EQ(t.AddHours(24).AddMinutes(-1440), t);
  EXPECT_EQ(DateTime{}.AddSeconds(-1), DateTime{});
  EXPECT_EQ(DateTime{DateTime::kMaxTicks}.AddHours(1).ticks, DateTime::kMaxTicks);
  // The clamp has to come before the conversion to integer ticks, since casting a double this
  // large to int64_t is undefined.
  EXPECT_EQ(t.AddHours(1e300).ticks, DateTime::kMaxTicks);
  EXPECT_LT(t, t.AddSeconds(1));
}

TEST(TimeSpan, ComponentsKeepTheSign) {
  TimeSpan s{1 * kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute + 4 * kTicksPerSecond +
             5 * kTicksPerMillisecond + 6};
  for (TimeSpan span : {s, -s}) {
    int sign = span.ticks < 0 ? -1 : 1;
    EXPECT_EQ(span.Days(), sign * 1);
    EXPECT_EQ(span.Hours(), sign * 2);
    EXPECT_EQ(span.Minutes(), sign * 3);
    EXPECT_EQ(span.Seconds(), sign * 4);
    EXPECT_EQ(span.Milliseconds(), sign * 5);
    // 93784 is 86400 + 7200 + 180 + 4 seconds; the 5 ms and 6 ticks add 0.0050006.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), sign * 93784.0050006);
  }
  TimeSpan m = TimeSpan::FromSeconds(-90);
  // Components truncate toward zero: -90 s is 0 hours, -1 minute and -30 seconds, not -2 minutes
  // and +30.
  EXPECT_EQ(m.Hours(), 0);
  EXPECT_EQ(m.Minutes(), -1);
  EXPECT_EQ(m.Seconds(), -30);
  EXPECT_DOUBLE_EQ(m.TotalMinutes(), -1.5);
  EXPECT_DOUBLE_EQ(m.TotalMilliseconds(), -90000.0);
  // Whole days: the hour, minute and second components are all zero.
  TimeSpan days = TimeSpan::FromDays(2);
  EXPECT_EQ(days.Hours() + days.Minutes() + days.Seconds(), 0);
  EXPECT_DOUBLE_EQ(days.TotalHours(), 48.0);
}

TEST(Clocks, ManualAndSystem) {
  ManualClock clock(DateTime::FromCivil(2026, 1, 1, 12, 0, 0));
  // A sixtieth of a second is 166,666.67 ticks. Cutting each step to whole ticks would end 40
  // ticks short and still print 12:00:00, while rounding to milliseconds would end 0.02 s ahead
  // and miss the tolerance below.
  for (int i = 0; i < 60; ++i) clock.AdvanceSeconds(1.0 / 60);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-01-01 12:00:01");
  EXPECT_NEAR((clock.Now() - DateTime::FromCivil(2026, 1, 1, 12, 0, 0)).TotalSeconds(), 1.0, 1e-5);
  clock.Set(DateTime{});
  // Moving back from tick zero stays at zero.
  clock.AdvanceSeconds(-5);
  EXPECT_EQ(clock.Now(), DateTime{});

  SystemClock system;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0. A leap second can give tm_sec 60, which is held to
  // 59 to stay a valid civil time.
  DateTime expected = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
  // The expected time has lost its fraction and was read slightly earlier, so the difference is
  // normally between 0 and 1 s; the bounds accept -1 to 2.
  EXPECT_NEAR((system.Now() - expected).TotalSeconds(), 0.5, 1.5);
}

}  // namespace
}  // namespace engine
