// The nine all-time achievement counters of one scene. Loaded from the store when the
// object starts; whoever raises a counter writes its key at once (SaveKey).
#pragma once

#include <string_view>

#include "platform/behaviour.h"

namespace game {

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
  // Write-through of the counter named `key`; false for a key this class does not hold.
  bool SaveKey(std::string_view key);

  void Start() override;
  void Describe(engine::Inspector& in) override;
};

}  // namespace game
