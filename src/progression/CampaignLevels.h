// The campaign's level table (settings "campaign.levels"): what each level button starts,
// its number, layout tier, background and wave count. A level the table does not list
// gets the tier rule's layout and that tier's background; a row without "waves" gets the
// campaign's "campaign.waves". The map, the battle and the autoplay read levels here, so a
// level plays the same wherever it is started from. Main thread (reads the scene values).
#pragma once

#include <vector>

namespace engine {
class SceneValues;
}

namespace game {

struct CampaignLevel {
  int level = 1;
  int layout = 1;
  int background = 1;
  float waves = 10;
};

class CampaignLevels {
 public:
  // The level behind button `index` (0 for the first); `values` may be null (defaults).
  // `waves` is the wave count when neither the row nor "campaign.waves" gives one.
  static CampaignLevel At(const engine::SceneValues* values, int index, float waves = 10);
  // The first `count` buttons.
  static std::vector<CampaignLevel> Table(const engine::SceneValues* values, int count);
  // The row whose number is `level`; a level the table does not list gets the fallbacks.
  static CampaignLevel Numbered(const engine::SceneValues* values, int level, float waves = 10);
};

}  // namespace game
