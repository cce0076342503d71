/*
 * Show plays through the scene's pool, or makes a plain object when there is none. Play prefers a
 * switched-off instance of the template's name, then builds a new one below Capacity, then
 * restarts the one with the lowest serial, the longest since its last start.
 */
#include "ui/EffectPool.h"

#include "ui/PooledEffect.h"

namespace game {

void EffectPool::Show(engine::World& w, const engine::Template& t, engine::Vec2 at) {
  if (!t) return;
  if (auto* pool = w.FindObjectOfType<EffectPool>()) pool->Play(t, at);
  else w.Instantiate(t, at);
}

void EffectPool::Play(const engine::Template& t, engine::Vec2 at) {
  std::vector<Entry>& kind = entries_[t.name];
  Entry* use = nullptr;
  int made = 0;
  for (Entry& e : kind) {
    if (!e.object) continue;
    ++made;
    if (!e.object->ActiveSelf()) use = &e;
  }
  if (!use && made < Capacity) {
    engine::GameObject& o = world().Instantiate(t, at);
    auto* effect = o.Get<PooledEffect>();
    if (!effect) return;  // not a poolable effect: it goes by itself
    effect->pooled = true;
    kind.push_back({&o, effect, ++serial_});
    ++made_;
    return;
  }
  if (!use)
    for (Entry& e : kind)
      if (e.object && (!use || e.serial < use->serial)) use = &e;
  // Still null when Capacity is zero or less and this kind has no live entry.
  if (!use) return;
  use->object->SetPosition(at);
  use->object->SetActive(true);
  use->effect->Restart();
  use->serial = ++serial_;
}

void EffectPool::Describe(engine::Inspector& in) { in.Field("Capacity", Capacity); }

}  // namespace game
