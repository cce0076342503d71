/*
 * Copies stored achievement counters into the object at start and writes a counter back whenever
 * it is saved or raised. One table of keys and member pointers serves both the lookup by key
 * during loading and the list shown by the inspector.
 */
#include "progression/AchivHelper.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/StoreKeys.h"

namespace game {

namespace {

const auto& kCounters = StoredFields<AchivHelper>::rows;

// The pointer leads into the given object; an unknown key gives null.
float* FieldOf(AchivHelper& a, std::string_view key) {
  for (const auto& c : kCounters)
    if (c.key == key) return &(a.*c.field);
  return nullptr;
}

}  // namespace

void AchivHelper::Start() { LoadAchiv(); }

void AchivHelper::LoadAchiv() {
  auto& store = *world().platform().store;
  for (const auto& k : StoreKeys()) {
    // The registry also names a loader for each key, and only keys assigned to this type are read.
    if (k.loader != TypeName() || !store.HasKey(k.key)) continue;
    // Counters read back finite and within their range; a text or NaN reads as absent.
    float* field = FieldOf(*this, k.key);
    if (!field) continue;
    const float v = store.GetFloat(k.key, *field);
    // NaN leaves the counter at its present value.
    if (!std::isnan(v)) *field = static_cast<float>(engine::kCountRange.Clamp(v));
  }
}

void AchivHelper::Save(AchivField field) {
  if (!field) throw std::logic_error("AchivHelper::Save: a field without a stored key");
  world().platform().store->SetFloat(field.key(), field.of(*this));
}

void AchivHelper::Add(AchivField field, float amount) {
  // An empty field is skipped here so that Save can throw before anything is changed.
  if (field) field.of(*this) += amount;
  Save(field);
}

void AchivHelper::Describe(engine::Inspector& in) {
  for (const auto& c : kCounters) in.Field(c.key, this->*c.field, engine::kCountRange);
  in.Op("LoadAchiv", [this] { LoadAchiv(); });
}

}  // namespace game
