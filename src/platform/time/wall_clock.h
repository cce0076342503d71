// Wall-clock time as the game stores and compares it: local date and time counted in
// 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), and spans of ticks.
// The game waits in real time (energy, wheel, chest, sale) against the local clock,
// stores moments as decimal tick texts or date-time texts, and must survive restarts.
//
// Adding fractional hours, minutes or seconds (AddHours, TimeSpan::FromSeconds, ...)
// rounds to whole milliseconds, midpoint away from zero; results are clamped to the
// range 0001-01-01 .. 9999-12-31 23:59:59.9999999. Value types: use from any thread.
// SystemClock reads the device's local time; ManualClock is for tests and the headless
// driver.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

struct TimeSpan {
  int64_t ticks = 0;  // 100 ns units

  // Components: whole days, then the hours, minutes, seconds and milliseconds within
  // them, each truncated toward zero and carrying the span's sign (-90 s: 0 h -1 min -30 s).
  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

  double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  static TimeSpan FromDays(double d);
  static TimeSpan FromHours(double h);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMilliseconds(double ms);

  TimeSpan operator-() const { return {-ticks}; }
  auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
  int64_t ticks = 0;  // 100 ns since 0001-01-01 00:00:00 local time

  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  DateTime AddTicks(int64_t t) const;
  DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }

  TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
  auto operator<=>(const DateTime&) const = default;

  // Fields out of range (month 13, 30 February, hour 24, year 0) give nullopt.
  static std::optional<DateTime> TryFromCivil(int y, int mo, int d, int h, int mi, int s);
  // As TryFromCivil for fields known to be valid; asserts, and gives tick 0 otherwise.
  static DateTime FromCivil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
  // Fractions of a second are dropped.
  void ToCivil(int& y, int& mo, int& d, int& h, int& mi, int& s) const;
};

// The game's date-time text, fixed whatever the device's regional settings:
// "yyyy-MM-dd HH:mm:ss", 24-hour clock, e.g. "2026-01-01 12:00:00". Fractions of a
// second are dropped, so Parse(Format(t)) gives t truncated to the second.
std::string FormatDateTime(DateTime t);
// Exactly that form; anything else, or an impossible date or time, gives nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

// Tick texts: the tick count in decimal ("638712864000000000"). Parsing accepts only
// digits and a count within the DateTime range.
std::string FormatTicks(DateTime t);
std::optional<DateTime> ParseTicks(std::string_view text);

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;
};

// The device's local time (time zone and daylight saving applied).
class SystemClock final : public WallClock {
 public:
  DateTime Now() const override;
};

// A clock that moves only when told to; advancing is exact to the tick.
class ManualClock final : public WallClock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  void Set(DateTime t) { now_ = t; }
  void AdvanceSeconds(double s);
  DateTime Now() const override { return now_; }

 private:
  DateTime now_;
};

}  // namespace engine
