// The blast of an explosive block (and of anything that bursts like one): every block
// whose shape reaches into the circle loses the blast's damage, with a floating number
// over it. Blocks brought to 0 break in their own next frame, which is how chains run.
#pragma once

#include <cstdint>

#include "platform/core/world.h"

namespace game {

class BlockExplosion {
 public:
  struct Blast {
    engine::Vec2 centre;
    float radius = 1.0f;
    float damage = 0.0f;
    uint32_t layerMask = 0;
    bool updatePicture = true;                  // Health_Block_Check on every block hit
    const engine::Template* text = nullptr;     // floating number, or none
  };

  // Damages every block found, in the order the query returns them; returns how many.
  static int Burst(engine::World& world, const Blast& blast);
  // The floating number of a blast at `p`: slightly scattered, 0.3 above.
  static void SpawnText(engine::World& world, const engine::Template& text, engine::Vec2 p, float amount);
};

}  // namespace game
