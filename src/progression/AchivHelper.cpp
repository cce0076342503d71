#include "progression/AchivHelper.h"

#include <cmath>

#include "platform/platform.h"
#include "platform/store.h"
#include "platform/world.h"
#include "progression/StoreKeys.h"

namespace game {

namespace {

float* FieldOf(AchivHelper& a, std::string_view key) {
  engine::FieldList fields;
  a.Describe(fields);
  const auto* f = fields.FindField(key);
  if (!f) return nullptr;
  auto* const* p = std::get_if<float*>(&f->ref);
  return p ? *p : nullptr;
}

}  // namespace

void AchivHelper::Start() { LoadAchiv(); }

void AchivHelper::LoadAchiv() {
  auto& store = *world().platform().store;
  for (const auto& k : StoreKeys()) {
    if (k.loader != TypeName() || !store.HasKey(k.key)) continue;
    // Counters read back finite and within their range; a text or NaN reads as absent.
    float* field = FieldOf(*this, k.key);
    if (!field) continue;
    const float v = store.GetFloat(k.key, *field);
    if (!std::isnan(v)) *field = static_cast<float>(engine::kCountRange.Clamp(v));
  }
}

bool AchivHelper::SaveKey(std::string_view key) {
  float* field = FieldOf(*this, key);
  if (!field) return false;
  world().platform().store->SetFloat(key, *field);
  return true;
}

void AchivHelper::Describe(engine::Inspector& in) {
  in.Field("AchivProgress", AchivProgress, engine::kCountRange);
  in.Field("Achiv_Mob", Achiv_Mob, engine::kCountRange);
  in.Field("AchivCombo_Max", AchivCombo_Max, engine::kCountRange);
  in.Field("AchivLife", AchivLife, engine::kCountRange);
  in.Field("AchivMana", AchivMana, engine::kCountRange);
  in.Field("AchivMission", AchivMission, engine::kCountRange);
  in.Field("AchivStar", AchivStar, engine::kCountRange);
  in.Field("AchivBullet_25", AchivBullet_25, engine::kCountRange);
  in.Field("AchivSpell_25", AchivSpell_25, engine::kCountRange);
  in.Op("LoadAchiv", [this] { LoadAchiv(); });
}

}  // namespace game
