#include "progression/AchivHelper.h"

#include <cmath>

#include "platform/platform.h"
#include "platform/store.h"
#include "platform/world.h"
#include "progression/StoreKeys.h"

namespace game {

namespace {

// The nine counters by key, in the order they are described. SaveKey runs on every hit
// that raises the best combo, so it looks a key up here rather than through Describe.
struct Counter {
  std::string_view key;
  float AchivHelper::*field;
};
constexpr Counter kCounters[] = {
    {"AchivProgress", &AchivHelper::AchivProgress}, {"Achiv_Mob", &AchivHelper::Achiv_Mob},
    {"AchivCombo_Max", &AchivHelper::AchivCombo_Max}, {"AchivLife", &AchivHelper::AchivLife},
    {"AchivMana", &AchivHelper::AchivMana}, {"AchivMission", &AchivHelper::AchivMission},
    {"AchivStar", &AchivHelper::AchivStar}, {"AchivBullet_25", &AchivHelper::AchivBullet_25},
    {"AchivSpell_25", &AchivHelper::AchivSpell_25},
};

float* FieldOf(AchivHelper& a, std::string_view key) {
  for (const Counter& c : kCounters)
    if (c.key == key) return &(a.*c.field);
  return nullptr;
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
  for (const Counter& c : kCounters) in.Field(c.key, this->*c.field, engine::kCountRange);
  in.Op("LoadAchiv", [this] { LoadAchiv(); });
}

}  // namespace game
