// The campaign's level table: a level's own row gives its tier and waves, a row without
// waves and a level the table does not list fall back, and a level is found by its number.
#include <gtest/gtest.h>

#include "platform/core/scene_values.h"
#include "progression/CampaignLevels.h"

namespace game {
namespace {

// Level 5 sits at index 1 and has no waves of its own, so mixing up index and number, or missing
// the fallback to 9 waves, changes a result.
engine::SceneValues Values() {
  return engine::SceneValues::FromJson(nlohmann::json::parse(R"({ "settings": { "campaign": {
    "levelsPerTier": 2, "waves": 9,
    "levels": [ { "level": 1, "layout": 3, "background": 4, "waves": 14 },
                { "level": 5, "layout": 2, "background": 2 } ] } } })"));
}

TEST(CampaignLevels, RowsFallBackToTheCampaignAndTheTierRule) {
  const engine::SceneValues v = Values();
  struct Case {
    int index, level, layout, background;
    float waves;
  };
  // Indexes 2 and 5 have no row, so the level is index + 1 and the tier gives layout and
  // background: level 3 is in tier (3 - 1) / 2 + 1 = 2, level 6 in tier 5 / 2 + 1 = 3.
  for (const Case& c : {Case{0, 1, 3, 4, 14}, Case{1, 5, 2, 2, 9}, Case{2, 3, 2, 2, 9}, Case{5, 6, 3, 3, 9}}) {
    const CampaignLevel e = CampaignLevels::At(&v, c.index);
    EXPECT_EQ(e.level, c.level) << c.index;
    EXPECT_EQ(e.layout, c.layout) << c.index;
    EXPECT_EQ(e.background, c.background) << c.index;
    EXPECT_EQ(e.waves, c.waves) << c.index;
  }
  // Leaving out a row or its waves is allowed and must not be reported as an error.
  EXPECT_TRUE(v.Error().empty()) << v.Error();
  EXPECT_EQ(CampaignLevels::At(nullptr, 0, 7).waves, 7) << "no values: the caller's wave count";
}

TEST(CampaignLevels, ALevelIsFoundByItsNumber) {
  const engine::SceneValues v = Values();
  EXPECT_EQ(CampaignLevels::Numbered(&v, 5).layout, 2) << "the row that names level 5, not the fifth button";
  const CampaignLevel unlisted = CampaignLevels::Numbered(&v, 2);
  EXPECT_EQ(unlisted.level, 2);
  EXPECT_EQ(unlisted.layout, 1) << "not the row at its index, which is level 5's";
  EXPECT_EQ(unlisted.waves, 9);
  EXPECT_EQ(CampaignLevels::Numbered(&v, 1).waves, 14);
}

TEST(CampaignLevels, AWaveCountOutOfRangeIsReported) {
  const auto v = engine::SceneValues::FromJson(nlohmann::json::parse(
      R"({ "settings": { "campaign": { "levels": [ { "level": 1, "waves": 0 } ] } } })"));
  // The row's 0 is refused and the campaign names no wave count either, so the built-in 10 is
  // used. The error names the row by its index, 0, not by its level.
  EXPECT_EQ(CampaignLevels::At(&v, 0).waves, 10);
  EXPECT_NE(v.Error().find("campaign.levels.0.waves"), std::string::npos) << v.Error();
}

}  // namespace
}  // namespace game
