// Short effects of a battle (the spark of every ball hit) from a small pool instead of a
// new object per hit: an effect that has played out is switched off and used again. One
// per battle scene; without one, effects are made from their template. Main thread.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class PooledEffect;

class EffectPool : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(EffectPool)
  int Capacity = 16;  // per template; past it the oldest is started again

  // Plays the effect of template `t` at `at`.
  static void Show(engine::World& w, const engine::Template& t, engine::Vec2 at);
  int Made() const { return made_; }

  void Describe(engine::Inspector& in) override;

 private:
  struct Entry {
    engine::ObjectRef object;
    PooledEffect* effect = nullptr;
    int serial = 0;
  };
  void Play(const engine::Template& t, engine::Vec2 at);
  // Per template, by its name, in the order they were made: a hit looks only at its own
  // kind. Every ball holds its own copy of its templates, so the copy's address says
  // nothing: keyed by it, a ball made where a gone one lay found that one's effects and
  // another did not, and the same seed played a different battle.
  std::unordered_map<std::string, std::vector<Entry>> entries_;
  int made_ = 0;
  int serial_ = 0;
};

}  // namespace game
