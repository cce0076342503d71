/*
 * Converts between tick counts, calendar fields and two text forms, and supplies the clocks that
 * produce such times. Calendar work goes through a day number counted from 0001-01-01, with the
 * time of day added as ticks. Field checks sit in TryFromCivil, which the date-time parser and the
 * system clock both pass through, while shifts of a time end in AddTicks, which holds the result
 * within the supported range.
 */
#include "platform/base/saturating_cast.h"
#include "platform/time/wall_clock.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// 719162 days from 0001-01-01, times 864'000'000'000 ticks a day.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 0001-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil,
// shifted from 1970 to year 1).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  const int era = y / 400;  // y >= 0 here
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01 the shifted year is 0 and the day of that year is 306, so the result is 0.
  return static_cast<int64_t>(era) * 146097 + doe - 306;  // 0000-03-01 is day -306
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  days += 306;
  const int64_t era = days / 146097;
  const int doe = static_cast<int>(days - era * 146097);
  // Takes out the leap days before dividing. Day 1460 of an era is a 29 February: 1460 / 365 would
  // give year 4, but (1460 - 1) / 365 gives 3, the year it closes.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March here, so 10 and 11 are January and February, which the next line moves into
  // the following calendar year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(era * 400 + yoe) + (m <= 2);
}

// A span given in some unit, rounded to whole milliseconds and kept within range.
TimeSpan FromUnits(double value, double millisPerUnit) {
  // 0.0625 s is 62.5 ms, which rounds to 63 ms or 630'000 ticks. NaN has to be caught before the
  // limits, because it compares false with both and would slip through; it gives an empty span.
  double ms = value * millisPerUnit;
  constexpr double kMaxMs = static_cast<double>(DateTime::kMaxTicks / kTicksPerMillisecond);
  if (std::isnan(ms)) return {};
  if (ms > kMaxMs) ms = kMaxMs;
  if (ms < -kMaxMs) ms = -kMaxMs;
  return {SaturatingCast<int64_t>(std::round(ms)) * kTicksPerMillisecond};
}

bool ParseDigits(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars alone would take a leading minus, so "-1" needs the separate digit check. Empty
  // input fails through the error code.
  return ec == std::errc() && end == s.data() + s.size() && s.find_first_not_of("0123456789") == s.npos;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double d) { return FromUnits(d, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double h) { return FromUnits(h, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double m) { return FromUnits(m, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double s) { return FromUnits(s, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, 1.0); }

DateTime DateTime::AddTicks(int64_t t) const {
  // Both operands are within +-kMaxTicks, so the sum cannot overflow.
  if (t > kMaxTicks) t = kMaxTicks;
  if (t < -kMaxTicks) t = -kMaxTicks;
  int64_t r = ticks + t;
  if (r < 0) r = 0;
  if (r > kMaxTicks) r = kMaxTicks;
  return {r};
}

std::optional<DateTime> DateTime::TryFromCivil(int y, int mo, int d, int h, int mi, int s) {
  // The month is checked before DaysInMonth, which uses it as an array index.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return DateTime{DaysFromCivil(y, mo, d) * kTicksPerDay + h * kTicksPerHour + mi * kTicksPerMinute +
                  s * kTicksPerSecond};
}

DateTime DateTime::FromCivil(int y, int mo, int d, int h, int mi, int s) {
  auto t = TryFromCivil(y, mo, d, h, mi, s);
  assert(t && "FromCivil: field out of range");
  return t.value_or(DateTime{});
}

void DateTime::ToCivil(int& y, int& mo, int& d, int& h, int& mi, int& s) const {
  // Relies on ticks not being negative: the division would otherwise round toward zero and leave a
  // negative time of day.
  CivilFromDays(ticks / kTicksPerDay, y, mo, d);
  int64_t rest = ticks % kTicksPerDay;
  h = static_cast<int>(rest / kTicksPerHour);
  mi = static_cast<int>(rest / kTicksPerMinute % 60);
  s = static_cast<int>(rest / kTicksPerSecond % 60);
}

std::string FormatDateTime(DateTime t) {
  int y, mo, d, h, mi, s;
  t.ToCivil(y, mo, d, h, mi, s);
  char buf[80];  // room for any int, which keeps the truncation warning quiet
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return buf;
}

// The length test comes first, so the fixed positions read after it are within the text. Digits
// alone do not make a date: "2025-02-30 00:00:00" gets through the loop and is refused by
// TryFromCivil.
std::optional<DateTime> ParseDateTime(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int f[6];
  static constexpr size_t kPos[6] = {0, 5, 8, 11, 14, 17}, kLen[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i)
    if (!ParseDigits(text.substr(kPos[i], kLen[i]), f[i])) return std::nullopt;
  return DateTime::TryFromCivil(f[0], f[1], f[2], f[3], f[4], f[5]);
}

std::string FormatTicks(DateTime t) { return std::to_string(t.ticks); }

std::optional<DateTime> ParseTicks(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != text.npos) return std::nullopt;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number too long for 64 bits sets the error code, and a smaller one may still lie past year
  // 9999. Leading zeros are accepted.
  if (ec != std::errc() || end != text.data() + text.size() || v > DateTime::kMaxTicks) return std::nullopt;
  return DateTime{v};
}

DateTime SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  // If the local conversion fails, the time is given in UTC instead.
  if (!localtime_r(&ts.tv_sec, &local)) return DateTime{kUnixEpochTicks + ts.tv_sec * kTicksPerSecond};
  // TryFromCivil refuses second 60, so it is held at 59.
  int sec = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  auto t = DateTime::TryFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, sec);
  // 100 ns make one tick, so this restores the fraction of a second that the calendar fields lack.
  return t ? t->AddTicks(ts.tv_nsec / 100) : DateTime{};
}

// Rounds to ticks, not to milliseconds as AddSeconds does: 0.0001 s moves the clock by 1000 ticks,
// where AddSeconds would add nothing. A negative value moves it back, and NaN leaves it alone.
void ManualClock::AdvanceSeconds(double s) {
  double t = s * kTicksPerSecond;
  if (std::isnan(t)) return;
  // As a double the limit rounds up to one tick more, which AddTicks trims again.
  if (t > static_cast<double>(DateTime::kMaxTicks)) t = static_cast<double>(DateTime::kMaxTicks);
  if (t < -static_cast<double>(DateTime::kMaxTicks)) t = -static_cast<double>(DateTime::kMaxTicks);
  now_ = now_.AddTicks(SaturatingCast<int64_t>(std::round(t)));
}

}  // namespace engine
