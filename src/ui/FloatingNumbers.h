// The floating damage numbers of a battle, from a small pool (no new object per hit), one
// number per block at a time: a hit on a block whose number is still up adds to that
// number and renews it, so numbers never pile up into false values such as "23" in a
// chain of explosions. Numbers are matched by the point they belong to (the block's
// position, before the scatter), whatever their template. One per battle scene; without
// one, numbers are made from their template as plain objects. Main thread.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class DamageTextShower;

class FloatingNumbers : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(FloatingNumbers)
  int Capacity = 24;  // numbers up at once; past it the oldest is taken over

  // Shows `value` for the block at `anchor`, starting at `at`.
  static void Show(engine::World& w, const engine::Template& t, engine::Vec2 anchor, engine::Vec2 at, float value);
  // Numbers up now (for tests and the inspector).
  int Showing() const;

  void Describe(engine::Inspector& in) override;

 private:
  struct Entry {
    engine::ObjectRef object;
    DamageTextShower* shower = nullptr;
    const engine::Template* from = nullptr;
    engine::Vec2 anchor{};
    float value = 0.0f;
    int serial = 0;  // when it was last given a new life
  };
  void Spawn(const engine::Template& t, engine::Vec2 anchor, engine::Vec2 at, float value);
  std::vector<Entry> entries_;
  int serial_ = 0;
};

}  // namespace game
