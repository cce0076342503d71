/*
 * Awake keeps the picture's starting alpha, Update fades and grows from it by age, and Restart
 * puts age, alpha and scale back for reuse.
 */
#include "ui/PooledEffect.h"

#include <algorithm>

#include "platform/core/world.h"

namespace game {

void PooledEffect::Awake() {
  if (!Picture) Picture = object().Get<engine::SpriteRenderer>();
  if (Picture) alpha_ = Picture->color.a;
}

void PooledEffect::Restart() {
  age_ = 0.0f;
  if (Picture) Picture->color.a = alpha_;
  object().SetLocalScale({1.0f, 1.0f});
}

void PooledEffect::Update() {
  age_ += world().time().deltaTime;
  // Halfway, at 0.125 of 0.25 s, k is 0.5: half alpha, scale 1.15. A zero Lifetime ends at the
  // first Update.
  const float k = Lifetime > 0.0f ? std::clamp(age_ / Lifetime, 0.0f, 1.0f) : 1.0f;
  if (Picture) Picture->color.a = alpha_ * (1.0f - k);
  object().SetLocalScale({1.0f + Growth * k, 1.0f + Growth * k});
  if (k < 1.0f) return;
  if (pooled) object().SetActive(false);
  else world().Destroy(&object());
}

void PooledEffect::Describe(engine::Inspector& in) {
  in.Field("Lifetime", Lifetime);
  in.Field("Growth", Growth);
}

}  // namespace game
