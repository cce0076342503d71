// The campaign's layout tier rule: which of the five layout tiers a campaign level uses.
// Pure function, any thread.
#pragma once

namespace game {

// The layout tier (1..5) of a campaign level with `levelsPerTier` levels to a tier.
int TierOfLevel(int level, int levelsPerTier);

}  // namespace game
