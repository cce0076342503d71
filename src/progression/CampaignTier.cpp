#include "progression/CampaignTier.h"

#include <algorithm>

#include "platform/core/scene_values.h"

namespace game {

int LevelsPerTier(const engine::SceneValues* values) {
  constexpr int kFallback = 4;
  return values ? values->SettingInt("campaign.levelsPerTier", kFallback, {1, 100}) : kFallback;
}

int TierOfLevel(int level, int levelsPerTier) {
  // A bad setting (0 or less) counts one level a tier rather than dividing by zero.
  const int per = std::max(1, levelsPerTier);
  return std::clamp((level - 1) / per + 1, 1, 5);
}

}  // namespace game
