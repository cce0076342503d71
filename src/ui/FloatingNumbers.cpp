/*
 * Shows damage numbers through a pool. Show passes the hit to the scene's pool or, without one,
 * instantiates a plain number. Spawn first adds the hit to a number still up at the same anchor;
 * otherwise it picks an entry and gives it a new position, value and serial.
 */
#include "ui/FloatingNumbers.h"

#include "ui/DamageTextShower.h"

namespace game {

namespace {
constexpr float kSameBlock = 0.05f;  // anchors this close belong to one block
}

void FloatingNumbers::Show(engine::World& w, const engine::Template& t, engine::Vec2 anchor, engine::Vec2 at,
                           float value) {
  if (!t) return;
  if (auto* pool = w.FindObjectOfType<FloatingNumbers>()) {
    pool->Spawn(t, anchor, at, value);
    return;
  }
  auto& o = w.Instantiate(t, at);
  if (auto* shower = o.GetInChildren<DamageTextShower>()) shower->TextDamage(value);
}

void FloatingNumbers::Spawn(const engine::Template& t, engine::Vec2 anchor, engine::Vec2 at, float value) {
  Entry* use = nullptr;
  // The block's own number, while it is still up: it adds this hit.
  for (Entry& e : entries_) {
    engine::GameObject* o = e.object.Get();
    // Squared lengths are compared, which needs no root: offsets of 0.03 in both x and y give
    // 0.0018, under 0.0025, so they match.
    if (o && o->ActiveSelf() && (e.anchor - anchor).SqrLength() < kSameBlock * kSameBlock) {
      // A 3 landing on a 5 shows 8; the number stays where it is.
      e.value += value;
      e.shower->TextDamage(e.value);
      e.shower->Restart();
      return;
    }
  }
  // Else a number of this template that is down, else a new one, else the oldest.
  for (Entry& e : entries_)
    if (e.from == &t && e.object && !e.object->ActiveSelf()) use = &e;
  if (!use && static_cast<int>(entries_.size()) < Capacity) {
    engine::GameObject& o = world().Instantiate(t, at);
    auto* shower = o.GetInChildren<DamageTextShower>();
    if (!shower) return;
    shower->pooled = true;
    entries_.push_back({&o, shower, &t});
    // Taken after push_back, which may move the entries and leave earlier pointers dangling.
    use = &entries_.back();
  }
  if (!use) {
    for (Entry& e : entries_)
      if (e.from == &t && e.object && (!use || e.serial < use->serial)) use = &e;
    if (!use) return;
  }
  engine::GameObject* o = use->object.Get();
  o->SetPosition(at);
  o->SetActive(true);
  use->anchor = anchor;
  use->value = value;
  use->serial = ++serial_;
  use->shower->TextDamage(value);
  use->shower->Restart();
}

int FloatingNumbers::Showing() const {
  int n = 0;
  for (const Entry& e : entries_)
    if (engine::GameObject* o = e.object.Get(); o && o->ActiveSelf()) ++n;
  return n;
}

void FloatingNumbers::Describe(engine::Inspector& in) {
  in.Field("Capacity", Capacity);
}

}  // namespace game
