#include "progression/AchivHelper.h"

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
    if (float* field = FieldOf(*this, k.key)) *field = store.GetFloat(k.key, *field);  // a text keeps the start value
  }
}

bool AchivHelper::SaveKey(std::string_view key) {
  float* field = FieldOf(*this, key);
  if (!field) return false;
  world().platform().store->SetFloat(key, *field);
  return true;
}

void AchivHelper::Describe(engine::Inspector& in) {
  in.Field("AchivProgress", AchivProgress);
  in.Field("Achiv_Mob", Achiv_Mob);
  in.Field("AchivCombo_Max", AchivCombo_Max);
  in.Field("AchivLife", AchivLife);
  in.Field("AchivMana", AchivMana);
  in.Field("AchivMission", AchivMission);
  in.Field("AchivStar", AchivStar);
  in.Field("AchivBullet_25", AchivBullet_25);
  in.Field("AchivSpell_25", AchivSpell_25);
  in.Op("LoadAchiv", [this] { LoadAchiv(); });
}

}  // namespace game
