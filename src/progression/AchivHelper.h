// The nine all-time achievement counters of one scene. Loaded from the store when the
// object starts; whoever raises a counter writes its key at once (Save, Add).
#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "progression/StoredField.h"

namespace game {

class AchivHelper;
// A counter of the achievements: &AchivHelper::AchivStar and the like.
using AchivField = StoredField<AchivHelper>;

class AchivHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(AchivHelper)

  float AchivProgress = 0;   // achievements claimed
  float Achiv_Mob = 0;       // blocks removed from the field, all battles
  float AchivCombo_Max = 0;  // best combo ever
  float AchivLife = 0;       // life points bought
  float AchivMana = 0;       // mana points bought
  float AchivMission = 0;    // campaign victories at or above the highest completed level
  float AchivStar = 0;       // stars gained
  float AchivBullet_25 = 0;  // special shots armed plus charges bought
  float AchivSpell_25 = 0;   // spells cast

  // Reads the nine keys in the registry's order, each only if present.
  void LoadAchiv();
  // Write-through of a counter under its key; Add raises it first. An empty field throws.
  void Save(AchivField field);
  void Add(AchivField field, float amount);

  void Start() override;
  void Describe(engine::Inspector& in) override;
};

// The nine counters, in the order they are described; each is stored under its own name.
template <>
struct StoredFields<AchivHelper> {
  using A = AchivHelper;
  static constexpr StoredFieldRow<AchivHelper> rows[] = {
      {&A::AchivProgress, "AchivProgress"}, {&A::Achiv_Mob, "Achiv_Mob"},
      {&A::AchivCombo_Max, "AchivCombo_Max"}, {&A::AchivLife, "AchivLife"},
      {&A::AchivMana, "AchivMana"}, {&A::AchivMission, "AchivMission"},
      {&A::AchivStar, "AchivStar"}, {&A::AchivBullet_25, "AchivBullet_25"},
      {&A::AchivSpell_25, "AchivSpell_25"},
  };
};

}  // namespace game
