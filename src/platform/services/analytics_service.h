// Analytics events. The desktop service appends each event as one JSON line
// {"event":"NAME","time":"<ISO-8601 local>","seq":N} to a file (normally
// <data dir>/analytics.jsonl), flushed at once so a crash loses nothing; seq counts the events
// logged in this run, from 1.
//
// Ownership: the engine owns the one AnalyticsService for the whole run; it keeps the file
// open and refers to the engine's Log for write failures.
// Thread and clock: main thread only. Times come from the `now` clock given at construction
// (the system clock unless the driver supplies its own), written as local time.
// Calls: any time. The dependency check answers from the next Update(), never from inside a
// call. Collection starts switched off: events logged before SetCollectionEnabled(true) are
// dropped, as they are by a phone service.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace engine {

class AnalyticsService {
 public:
  // Seconds since 1970-01-01 UTC: 64-bit, so every date from year 1 to 9999 is exact (a
  // system_clock time point counts nanoseconds and ends in 2262).
  using Clock = std::function<std::time_t()>;

  AnalyticsService(std::filesystem::path file, Log& log, Clock now = {});

  // Asks the service to check (and where it can, fix) what it needs. A phone service may finish
  // on another thread; this one always answers `ok`, from the next Update() on the main thread.
  void CheckDependencies(std::function<void(bool ok)> done);
  void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }
  bool CollectionEnabled() const { return enabled_; }

  // Records `name` (any text: it is escaped in the file) when collection is on.
  void LogEvent(std::string_view name);

  // Every event name logged since the last drain, oldest first; kept even when the file cannot
  // be written.
  std::vector<std::string> DrainEvents();

  void Update(double unscaledSeconds);

  // `time` as ISO-8601 local time with its offset, e.g. 2026-01-01T12:00:00+01:00; the year
  // always has four digits (0001 to 9999). Empty when the time has no local form.
  static std::string FormatLocalTime(std::time_t time);
  static std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
    return FormatLocalTime(std::chrono::system_clock::to_time_t(time));
  }

 private:
  bool EnsureOpen();

  std::filesystem::path path_;
  Log& log_;
  Clock now_;
  std::ofstream out_;
  bool enabled_ = false;
  bool reportedFailure_ = false;  // one log line per failure streak, not one per event
  int64_t seq_ = 0;
  std::vector<std::string> drained_;
  std::vector<std::function<void(bool)>> checks_;
};

}  // namespace engine
