// What everything that bursts over the field shares (the bomb, the lightning strike, the
// explosive blocks): a reach, the two layers it hits, the flash it leaves, and its two
// bursts. The burst on `_LayerMask` hits every block
// within `area` and repaints it; the one on `TNT_LayerMask` hits the explosive blocks
// there (they keep their own look). Each block hit loses the owner's damage, with a
// floating number over it. The owner says where it stands and what it deals (Strike);
// while it has no match to ask, a burst does nothing. The fields and operations keep the
// names the scene-values file and the driver know them by.
// Main thread, from the owner's callbacks.
#pragma once

#include <optional>

#include "platform/core/describe.h"
#include "platform/core/world.h"

namespace game {

class AreaBlast {
 public:
  // Where a burst happens and what it deals.
  struct Strike {
    engine::World* world;
    engine::Vec2 centre;
    float damage;
    const engine::Template* text;  // the floating number; owned by the match
  };

  engine::Template Destroy_Bomb_Effect;
  float area = 1;
  int _LayerMask = 0;
  int TNT_LayerMask = 0;

  void Exposion_Damage() { Burst(_LayerMask, true); }
  void TNT_Exposion_Damage() { Burst(TNT_LayerMask, false); }

 protected:
  virtual ~AreaBlast() = default;
  // Asked at every burst; nothing while the owner has no match.
  virtual std::optional<Strike> BlastStrike() = 0;

  // The floating number of this blast's damage at `position`.
  void SpawnBlastText(engine::Vec2 position);
  // The three fields and the two operations, for the owner's Describe.
  void DescribeBlast(engine::Inspector& in, engine::ValueRange areaRange = {0, 10});

 private:
  void Burst(int layerMask, bool updatePicture);
};

}  // namespace game
