// The match's physics layers, one list for the field, the battle and the bots: blocks,
// shields and explosive blocks are the field's; walls and balls the battle's; then the
// special shots, spells and pick-ups.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kBlockLayer = 8;
inline constexpr int kShieldLayer = 9;
inline constexpr int kExplosiveLayer = 10;
inline constexpr int kWallLayer = 11;
inline constexpr int kBallLayer = 12;
inline constexpr int kFrostWallLayer = 13;
inline constexpr int kFireBallLayer = 14;
inline constexpr int kBombLayer = 15;
inline constexpr int kPickupLayer = 16;

// A layer as a bit of a collision or query mask.
constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

// What a ray cast sees unless told otherwise: every layer but the projectiles in flight
// (balls, the fire ball, the bomb), so a preview never stops at a ball of its own volley.
// Triggers (pick-ups) are never seen by rays.
inline constexpr uint32_t kDefaultRayLayers = ~(LayerBit(kBallLayer) | LayerBit(kFireBallLayer) | LayerBit(kBombLayer));

}  // namespace game
