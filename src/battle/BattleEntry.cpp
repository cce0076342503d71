#include "battle/BattleEntry.h"

#include "platform/core/scene_values.h"
#include "progression/CampaignLevels.h"
#include "progression/InvHelper.h"

namespace game {

bool BattleEntry::TutorialDue(const InvHelper& inv) {
  return TutorialDue(inv.TrainingCount, inv.Campaigning_Complete_Level);
}

BattleEntry::Kind BattleEntry::Planned(const InvHelper& inv) {
  if (inv.Infinity_Mode) return Kind::Endless;
  if (inv.Classic_Mode) return Kind::Classic;
  if (inv.Game_State < 1) return TutorialDue(inv) ? Kind::Tutorial : Kind::NoLevel;
  return Kind::Campaign;
}

BattleEntry::Kind BattleEntry::Decide(const InvHelper& inv, int energy) {
  const Kind k = Planned(inv);
  return Starts(k) && energy <= 0 ? Kind::NoEnergy : k;
}

void BattleEntry::Prepare(InvHelper& inv, const engine::SceneValues* values) {
  constexpr engine::ValueRange kWaves = InvHelper::kWaveRange;
  constexpr engine::ValueRange kLayouts{0, 5};  // 0: the tutorial's own field
  auto number = [values](const char* path, float fallback, engine::ValueRange range) {
    return values ? static_cast<float>(values->SettingNumber(path, fallback, range)) : fallback;
  };
  // A mode tab's battle: one mode only, the level and tier left as the campaign had them.
  if (inv.Infinity_Mode || inv.Classic_Mode) {
    inv.Classic_Mode = !inv.Infinity_Mode;
    inv.Сampaign_Mode = false;
    return;
  }
  // The level a player chose keeps its level and tier; a battle with no level at all is
  // the tutorial for a new player (and refused for anyone else, see Decide).
  if (inv.Game_State < 1 && TutorialDue(inv)) {
    inv.Game_State = 0;
    inv.Level_Layout = number("tutorial.layout", 0, kLayouts);
    inv.Wave_Counter = number("tutorial.waves", inv.Wave_Counter, kWaves);
    inv.Сampaign_Mode = true;
    inv.Infinity_Mode = false;
    inv.Classic_Mode = false;
    return;
  }
  // The chosen level's own wave count, else the campaign's.
  if (values)
    inv.Wave_Counter = CampaignLevels::Numbered(values, static_cast<int>(inv.Game_State), inv.Wave_Counter).waves;
  if (!inv.Сampaign_Mode && !inv.Infinity_Mode && !inv.Classic_Mode) inv.Сampaign_Mode = true;
  if (inv.Level_Layout < 1) inv.Level_Layout = 1;
}

}  // namespace game
