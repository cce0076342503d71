/*
 * Keeps one stored end time and works out the seconds left, correcting the end when the clock has
 * stepped back or the end lies too far ahead.
 */
#include "menu/Deadline.h"

#include "progression/StoredTime.h"

namespace game {

bool Deadline::Load(const engine::KeyValueStore& store) {
  end_ = StoredTime::ReadTicks(store, key_);
  return end_.has_value();
}

void Deadline::Set(engine::KeyValueStore* store, engine::DateTime end) {
  end_ = end;
  if (store) store->SetString(key_, engine::FormatTicks(end));
}

void Deadline::SeenAt(engine::DateTime t) {
  if (!seen_ || t > *seen_) seen_ = t;
}

double Deadline::SecondsLeft(engine::KeyValueStore* store, engine::DateTime now, double lengthMs) {
  if (!end_) return -1.0;
  const engine::TimeSpan length = engine::TimeSpan::FromMilliseconds(lengthMs);
  engine::DateTime end = *end_;
  // Seen 12:00, now 11:50, end 13:00: the end becomes 12:50 and 60 minutes still remain.
  if (seen_ && now < *seen_) end = end.Add(-(*seen_ - now));  // the clock went back: so does the end
  seen_ = now;
  end = StoredTime::NoLaterThan(end, now, length);
  // Writes only when a correction moved the end.
  if (end != *end_) Set(store, end);
  const double elapsedMs = static_cast<double>(StoredTime::ElapsedMilliseconds(end.Add(-length), now));
  return (lengthMs - elapsedMs) / 1000.0;
}

}  // namespace game
