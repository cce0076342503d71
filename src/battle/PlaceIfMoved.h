// Moving an object to where it already stands still counts as a move: the next physics
// step then syncs every body in the field. Followers and labels that are put in place
// every frame go through this, which leaves an unchanged place alone.
#pragma once

#include <cstring>

#include "platform/object.h"

namespace game {

// Bit for bit, so a -0 is still written where it would have been.
// (memcmp, not std::bit_cast: the web build's library lacks it.)
inline bool SameBits(engine::Vec2 a, engine::Vec2 b) {
  const float fa[2] = {a.x, a.y};
  const float fb[2] = {b.x, b.y};
  return std::memcmp(fa, fb, sizeof fa) == 0;
}

// What o.SetPosition(p) would do, left out when it would store the same local place.
inline void SetPositionIfMoved(engine::GameObject& o, engine::Vec2 p) {
  const engine::GameObject* parent = o.Parent();
  const engine::Vec2 local = parent ? parent->InverseTransformPoint(p) : p;
  if (!SameBits(o.LocalPosition(), local)) o.SetLocalPosition(local);
}

}  // namespace game
