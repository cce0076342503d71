/*
 * Measures a wait from its stored start and words the time left.
 */
#include "menu/RewardWait.h"

#include "progression/StoredTime.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include "platform/base/saturating_cast.h"

namespace game {

std::string CountdownText(double secondsLeft, bool hours) {
  // Waits are at most days long; the cap keeps the conversion defined for any input.
  double whole = std::isfinite(secondsLeft) ? std::ceil(std::clamp(secondsLeft, 0.0, 1e9)) : 0.0;
  const long long total = engine::SaturatingCast<long long>(whole);
  const long long h = total / 3600, m = total % 3600 / 60, s = total % 60;
  char buf[48];
  // Split from the rounded total, so 3599.2 becomes 3600 and reads 1:00:00 even without `hours`.
  if (hours || h > 0) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
  return buf;
}

void RewardWait::Load(const engine::KeyValueStore& store) {
  auto t = StoredTime::ReadTicks(store, key_);
  start_ = t ? static_cast<uint64_t>(t->ticks) : 0;
}

void RewardWait::Start(engine::KeyValueStore& store, engine::DateTime now) {
  start_ = static_cast<uint64_t>(now.ticks);
  store.SetString(key_, std::to_string(start_));
}

double RewardWait::SecondsLeft(engine::KeyValueStore* store, engine::DateTime now) {
  const uint64_t nowTicks = static_cast<uint64_t>(now.ticks < 0 ? 0 : now.ticks);
  // This must precede the subtraction, which is unsigned and would wrap to a huge elapsed time for
  // a future start.
  if (start_ > nowTicks) {
    start_ = nowTicks;
    if (store) store->SetString(key_, std::to_string(start_));
  }
  // 10000 ticks make a millisecond, and the remainder is dropped: 12345678 ticks into a 3000 ms
  // wait count as 1234 ms, leaving 1.766 seconds.
  const double elapsedMs = static_cast<double>((nowTicks - start_) / 10000u);
  return (lengthMs_ - elapsedMs) / 1000.0;
}

}  // namespace game
