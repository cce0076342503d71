// Physics layers of the special shots, spells and pick-ups, next to the battle's own
// (balls 12, walls 11) and the field's (blocks 8, shields 9, explosive blocks 10).
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kFrostWallLayer = 13;
inline constexpr int kFireBallLayer = 14;
inline constexpr int kBombLayer = 15;
inline constexpr int kPickupLayer = 16;

// What a ray cast sees unless told otherwise: every layer but the projectiles in flight
// (balls, the fire ball, the bomb), so a preview never stops at a ball of its own volley.
// Triggers (pick-ups) are never seen by rays.
inline constexpr uint32_t kDefaultRayLayers =
    ~((1u << 12) | (1u << kFireBallLayer) | (1u << kBombLayer));

}  // namespace game
