// A short hit effect that grows and fades over its life. Kept by an EffectPool it then
// switches itself off to be used again; made on its own it removes itself.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class PooledEffect : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(PooledEffect)
  float Lifetime = 0.25f;               // seconds of scaled time
  float Growth = 0.3f;                  // how much larger it ends
  engine::SpriteRenderer* Picture = nullptr;
  bool pooled = false;

  // A new life from the start.
  void Restart();

  void Awake() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float age_ = 0.0f;
  float alpha_ = 1.0f;
};

}  // namespace game
