#include "progression/CampaignTier.h"

#include <algorithm>

namespace game {

int TierOfLevel(int level, int levelsPerTier) {
  // A bad setting (0 or less) counts one level a tier rather than dividing by zero.
  const int per = std::max(1, levelsPerTier);
  return std::clamp((level - 1) / per + 1, 1, 5);
}

}  // namespace game
