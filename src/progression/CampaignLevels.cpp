#include "progression/CampaignLevels.h"

#include <string>

#include "platform/core/scene_values.h"
#include "progression/CampaignTier.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

constexpr engine::ValueRange kWaves = InvHelper::kWaveRange;

// A level the table does not list: the tier rule's layout, that tier's background and the
// campaign's wave count.
CampaignLevel Unlisted(const engine::SceneValues* values, int level, float waves) {
  CampaignLevel e;
  e.level = level;
  e.layout = TierOfLevel(level, LevelsPerTier(values));
  e.background = e.layout;
  e.waves = values ? static_cast<float>(values->SettingNumber("campaign.waves", waves, kWaves)) : waves;
  return e;
}

}  // namespace

CampaignLevel CampaignLevels::At(const engine::SceneValues* values, int index, float waves) {
  CampaignLevel e = Unlisted(values, index + 1, waves);
  if (!values || index < 0 || static_cast<std::size_t>(index) >= values->SettingObjects("campaign.levels")) return e;
  // Checked readers: a wrong kind or range is reported with its place, never thrown.
  const std::string at = "campaign.levels." + std::to_string(index);
  e.level = values->SettingInt(at + ".level", e.level, {1, 1000});
  e.layout = values->SettingInt(at + ".layout", e.layout, {1, 5});
  e.background = values->SettingInt(at + ".background", e.background, {1, 100});
  e.waves = static_cast<float>(values->SettingNumber(at + ".waves", e.waves, kWaves));
  return e;
}

std::vector<CampaignLevel> CampaignLevels::Table(const engine::SceneValues* values, int count) {
  std::vector<CampaignLevel> out;
  for (int i = 0; i < count; ++i) out.push_back(At(values, i));
  return out;
}

CampaignLevel CampaignLevels::Numbered(const engine::SceneValues* values, int level, float waves) {
  const int rows = values ? static_cast<int>(values->SettingObjects("campaign.levels")) : 0;
  for (int i = 0; i < rows; ++i)
    if (const CampaignLevel e = At(values, i, waves); e.level == level) return e;
  return Unlisted(values, level, waves);
}

}  // namespace game
