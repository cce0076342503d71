// The campaign's layout tier rule: which of the five layout tiers a campaign level uses.
// Pure functions, any thread.
#pragma once

namespace engine {
class SceneValues;
}

namespace game {

// Settings "campaign.levelsPerTier" (1..100); 4 without values or without the setting.
int LevelsPerTier(const engine::SceneValues* values);

// The layout tier (1..5) of a campaign level with `levelsPerTier` levels to a tier.
int TierOfLevel(int level, int levelsPerTier);

}  // namespace game
