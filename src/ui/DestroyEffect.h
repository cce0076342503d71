// Removes its effect object when the effect's animation ends (bound to the animation's
// end callback).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class DestroyEffect : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(DestroyEffect)

  void Destroy_Effect() { world().Destroy(&object()); }
  void Describe(engine::Inspector& in) override { in.Op("Destroy_Effect", [this] { Destroy_Effect(); }); }
};

}  // namespace game
