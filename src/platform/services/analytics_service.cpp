/*
 * Records named events twice: in memory for DrainEvents and as JSON lines in a file. LogEvent does
 * both at once and opens the file on first use, while dependency checks wait in a queue for
 * Update. A failed write closes the file, so the next event tries again.
 */
#include "platform/services/analytics_service.h"

#include <cassert>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

AnalyticsService::AnalyticsService(std::filesystem::path file, Log& log, Clock now)
    : path_(std::move(file)), log_(log), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::time(nullptr); };
}

void AnalyticsService::CheckDependencies(std::function<void(bool ok)> done) {
  checks_.push_back(std::move(done));
}

bool AnalyticsService::EnsureOpen() {
  if (out_.is_open()) return true;
  // Append: lines of earlier runs stay.
  out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (out_.is_open()) return true;
  // Drops the error state left by the failed open.
  out_.clear();
  return false;
}

void AnalyticsService::LogEvent(std::string_view name) {
  assert(!name.empty() && "analytics event without a name");
  if (!enabled_ || name.empty()) return;

  // Kept before the file is touched, so a failed write does not lose the name.
  drained_.emplace_back(name);
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["time"] = FormatLocalTime(now_());
  // Counts failed writes too: if the third event fails, the file shows 1, 2, 4.
  line["seq"] = ++seq_;
  // Replace invalid UTF-8 rather than throw: a bad name must not take the game down.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  bool ok = EnsureOpen();
  if (ok) {
    out_ << text << '\n';
    // Pushes the buffered line out now, so the test below sees a write error with the event that
    // caused it.
    out_.flush();
    ok = static_cast<bool>(out_);
    if (!ok) out_.close();  // re-opened on the next event
  }
  if (ok) {
    reportedFailure_ = false;
  } else if (!reportedFailure_) {
    reportedFailure_ = true;
    log_.Write("analytics: cannot write " + path_.string());
  }
}

std::vector<std::string> AnalyticsService::DrainEvents() {
  std::vector<std::string> events;
  events.swap(drained_);
  return events;
}

void AnalyticsService::Update(double /*unscaledSeconds*/) {
  std::vector<std::function<void(bool)>> due;
  // A callback that asks for another check is answered in the next Update, not in this loop.
  due.swap(checks_);
  for (auto& done : due) {
    if (done) done(true);
  }
}

std::string AnalyticsService::FormatLocalTime(std::time_t t) {
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  // Printed from the fields: strftime's %Y gives "1" for year 1, not "0001".
  const long long year = static_cast<long long>(local.tm_year) + 1900;
  if (year < 1 || year > 9999) return {};
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04lld-%02d-%02dT%02d:%02d:%02d", year, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  long minutes = local.tm_gmtoff / 60;  // east of UTC
  std::string text(stamp);
  text += minutes < 0 ? '-' : '+';
  // The sign is already written, so only the size is left: -12600 s gives -210 minutes, then 210,
  // printed as -03:30.
  minutes = std::labs(minutes) % (24 * 60);
  auto two = [&text](long v) {
    text += static_cast<char>('0' + v / 10);
    text += static_cast<char>('0' + v % 10);
  };
  two(minutes / 60);
  text += ':';
  two(minutes % 60);
  return text;
}

}  // namespace engine
