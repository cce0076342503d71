// The level generator: opening rows, the tier tables, the redraw of empty rows, the boss,
// the wave sequence of a level and the animated step-down.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "field_fixture.h"

namespace game::test {
namespace {

// Exercises the block spawner inside a small field world and checks what it leaves behind: block
// positions and names, the counters `Box_Count` and `Stages_Count`, and the flag `Step_Game`. The
// world tests run one frame first, because the opening blocks appear during it, and then call the
// spawner or the launcher directly. Tests about waves overwrite `Stages_Count` before the call, so
// a late wave can be checked without playing up to it. The tier tables are read through the static
// `IndexForDraw`, which needs no world. Rows are measured downward from the height below, with a
// pitch of 0.55.
constexpr float kOriginY = 3.6f;

TEST(FieldSpawner, CampaignOpensWithThreeRowsBelowAnEmptyTopLine) {
  FieldWorld f(11);
  f.Frames(1);
  auto blocks = f.Blocks();
  ASSERT_FALSE(blocks.empty());
  std::set<int> rows;
  for (auto* b : blocks) {
    // Rounding finds the nearest row and the check after it proves the block really lies on that
    // row; rounding alone would hide an offset. A block at y 2.5 is 1.1 below the origin, so it is
    // in row 2.
    float below = kOriginY - b->Position().y;
    int row = static_cast<int>(std::lround(below / 0.55f));
    EXPECT_NEAR(below, 0.55f * static_cast<float>(row), 1e-4f);
    rows.insert(row);
    // Column 0 is at x = -1.65, so x = -1.1 gives column 1.
    float col = (b->Position().x + 1.65f) / 0.55f;
    EXPECT_NEAR(col, std::round(col), 1e-4f);
  }
  EXPECT_EQ(rows, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(f.gh->Box_Count, static_cast<float>(blocks.size()));
  // The three opening rows count together as one wave.
  EXPECT_EQ(f.gh->Stages_Count, 1.0f);
  EXPECT_FALSE(f.spawner->Step_Game);
}

TEST(FieldSpawner, AModeFlagWithoutItsRulesCreatesNothingButCountsTheWave) {
  FieldWorld f(11, 1, /*campaign=*/false);
  f.inv->Infinity_Mode = true;
  f.Frames(1);
  f.spawner->SpawnRowOfBlocks();
  f.spawner->SpawnRowOfBlocks();
  EXPECT_TRUE(f.Blocks().empty());
  EXPECT_EQ(f.gh->Box_Count, 0.0f);
  // One wave from the opening frame and one from each of the two calls, although no block was
  // made.
  EXPECT_EQ(f.gh->Stages_Count, 3.0f);
  EXPECT_TRUE(f.spawner->Step_Game);
}

TEST(FieldSpawner, TierTablesGiveTheTabledChances) {
  // Chances in 100 of each template index; -1 is the band that keeps the last draw.
  const std::map<int, std::map<int, int>> expected{
      {1, {{0, 61}, {1, 10}, {2, 29}}},
      {2, {{0, 51}, {1, 10}, {2, 10}, {3, 8}, {4, 8}, {5, 7}, {6, 6}}},
      {3, {{0, 26}, {1, 25}, {2, 10}, {3, 4}, {4, 4}, {5, 4}, {6, 8}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 2}, {12, 1}}},
      {4, {{0, 21}, {13, 5}, {1, 25}, {2, 10}, {3, 4}, {4, 4}, {5, 4}, {6, 8}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 2}, {12, 1}}},
      {5, {{0, 11}, {1, 10}, {2, 5},  {3, 5},  {4, 5},  {5, 5},  {6, 5},  {7, 5},  {8, 5},  {9, 5},
           {10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {-1, 5}, {15, 5}, {16, 4}}},
  };
  for (const auto& [tier, want] : expected) {
    std::map<int, int> got;
    // Each draw from 0 to 99 is taken once, so the counts are exact percentages and need no
    // tolerance.
    for (int r = 0; r < 100; ++r) got[BlockSpawner::IndexForDraw(tier, r)]++;
    EXPECT_EQ(got, want) << "tier " << tier;
  }
  // Counts can't show where a band lies, so single draws pin that down: in tier 4, draw 23 must
  // give template 13. Tiers 0 and 6, just outside the tables, must keep the last index.
  EXPECT_EQ(BlockSpawner::IndexForDraw(5, 88), BlockSpawner::kKeep);
  EXPECT_EQ(BlockSpawner::IndexForDraw(4, 23), 13);
  EXPECT_EQ(BlockSpawner::IndexForDraw(0, 50), BlockSpawner::kKeep);
  EXPECT_EQ(BlockSpawner::IndexForDraw(6, 50), BlockSpawner::kKeep);
}

TEST(FieldSpawner, EveryKindOccursAndTiersRiseInStrength) {
  FieldWorld f(3);
  ASSERT_EQ(f.spawner->TemplateCount(), 17u);
  // Expected base hit points of an occupied cell by tier, from the shipped templates.
  std::vector<float> base;
  for (int i = 0; i < 17; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "Row%02d", i);
    const auto& t = f.values->Json()["templates"][name];
    // Some templates hold their hit points under the "." entry, the others under "Block".
    const auto& hb = t.contains(".") ? t["."] : t["Block"];
    base.push_back(hb["Health_Block"]["Hp_Block"].get<float>());
  }
  float previous = 0;
  for (int tier = 1; tier <= 5; ++tier) {
    float sum = 0;
    int last = 0;
    for (int r = 0; r < 100; ++r) {
      int i = BlockSpawner::IndexForDraw(tier, r);
      // A draw in the keep band is weighed with the template of the nearest lower draw. Starting
      // from 0 keeps the index into `base` valid even if the first draw were a keep.
      if (i != BlockSpawner::kKeep) last = i;
      sum += base[static_cast<std::size_t>(last)];
    }
    auto [lo, hi] = Health_Block::BonusRange(static_cast<float>(tier));
    // The upper end of the bonus range is treated as exclusive: a range of 1 to 4 means 1, 2 or 3,
    // with the mean (1 + 4 - 1) / 2 = 2.
    float mean = sum / 100.0f + static_cast<float>(lo + hi - 1) / 2.0f;
    EXPECT_GT(mean, previous) << "tier " << tier;
    previous = mean;
  }
  std::set<std::string> kinds;
  for (const auto& r : f.values->Json()["settings"]["field"]["rows"]) kinds.insert(r["kind"].get<std::string>());
  for (const auto& r : f.values->Json()["settings"]["field"]["bosses"]) kinds.insert(r["kind"].get<std::string>());
  EXPECT_EQ(kinds.size(), 10u);
}

TEST(FieldSpawner, AnAllEmptyPassIsDrawnAgainAndNoRowIsEmpty) {
  FieldWorld f(5);
  f.Frames(1);
  f.LogLines();
  int rerolls = 0;
  // The loop stops after the first pass that logs a redraw; the limit of 4000 passes keeps the
  // test finite if none comes.
  for (int pass = 0; pass < 4000 && rerolls == 0; ++pass) {
    float before = f.gh->Box_Count;
    f.spawner->Level_Genegator_1();
    ASSERT_GT(f.gh->Box_Count, before) << "pass " << pass;
    for (const auto& line : f.LogLines()) rerolls += line == "Rerol";
    // The field is cleared between passes, but `Box_Count` is not reset, which is why `before` is
    // read anew each time.
    for (auto* b : f.Blocks()) f.world->Destroy(b);
    f.Frames(1);
  }
  EXPECT_EQ(rerolls, 1);
}

TEST(FieldSpawner, TierOneDrawsOnlyItsThreeTemplates) {
  FieldWorld f(9, 1);
  f.Frames(1);
  for (int pass = 0; pass < 40; ++pass) {
    f.spawner->Level_Genegator_1();
    EXPECT_LE(f.spawner->CurrentBlockIndex(), 2);
  }
  // Nothing is destroyed in this test, so the names cover the opening rows as well as the 40
  // passes.
  std::set<std::string> names;
  for (auto* b : f.Blocks()) names.insert(b->Name());
  EXPECT_EQ(names, (std::set<std::string>{"Row00", "Row01", "Row02"}));
}

TEST(FieldSpawner, AnUnknownTierKeepsTheFirstTemplate) {
  FieldWorld f(9, 7);
  f.Frames(1);
  for (auto* b : f.Blocks()) EXPECT_EQ(b->Name(), "Row00");
  // With no table for tier 7 no draw moves the index from its starting value.
  EXPECT_EQ(f.spawner->CurrentBlockIndex(), 0);
}

TEST(FieldSpawner, BossStandsAtOneOfThreePlacesOnTheTopLine) {
  FieldWorld f(21);
  f.Frames(1);
  std::map<int, int> places;
  std::map<std::string, int> kinds;
  for (int i = 0; i < 300; ++i) {
    engine::Vec2 p = f.spawner->GetBossPosition(0);
    EXPECT_FLOAT_EQ(p.y, kOriginY);
    // Scaling and rounding turn a float position into an integer key that can be counted: x of
    // about -0.55 is 1.1 from the left column, and 1.1 / 1.2 * 100 rounds to 92.
    places[static_cast<int>(std::lround((p.x + 1.65f) / 1.2f * 100.0f))]++;
  }
  EXPECT_EQ(places.size(), 3u);
  EXPECT_TRUE(places.count(45) && places.count(92) && places.count(138));
  // Equal chances would give about 100 of 300 draws to each place; the bound of 70 leaves room for
  // random spread.
  for (const auto& [k, n] : places) EXPECT_GT(n, 70) << k;

  float stages = f.gh->Stages_Count, boxes = f.gh->Box_Count;
  for (int i = 0; i < 200; ++i) {
    f.spawner->SpawnBossOfBlocks();
    // The last tagged object is taken as the boss just made, since earlier ones stay in the field.
    kinds[f.Tagged("BossBlock").back()->Name()]++;
  }
  EXPECT_EQ(f.gh->Stages_Count, stages + 200);
  EXPECT_EQ(f.gh->Box_Count, boxes + 200);
  ASSERT_EQ(kinds.size(), 2u);
  for (const auto& [k, n] : kinds) EXPECT_NEAR(n, 100, 25) << k;
}

// Which operation the turn end at wave S chooses, in a ten-wave level.
TEST(FieldSpawner, WaveSequenceOfATenWaveLevel) {
  struct Case {
    float wave;
    bool fieldEmpty;
    bool row, boss;
    float waveAfter;
  };
  const std::array cases{
      Case{1, false, true, false, 2},   Case{2, false, true, false, 3},   Case{3, false, true, false, 4},
      Case{4, false, true, false, 5},   Case{5, false, true, false, 6},   Case{6, false, true, false, 7},
      Case{7, false, true, false, 8},   Case{8, false, true, false, 9},
      Case{9, false, false, false, 10},  // the step-down with the boss alert
      Case{9, true, false, true, 11},    // an empty field calls the boss at once
      Case{10, false, false, true, 11},  Case{11, false, false, false, 12},
  };
  for (const auto& c : cases) {
    FieldWorld f(4);
    f.inv->Wave_Counter = 10;
    f.Frames(1);
    if (c.fieldEmpty) {
      for (auto* b : f.Blocks()) f.world->Destroy(b);
      // The counter is zeroed by hand along with the blocks, so that the launcher sees an empty
      // field.
      f.gh->Box_Count = 0;
      f.Frames(1);
    }
    f.gh->Stages_Count = c.wave;
    std::size_t blocks = f.Blocks().size();
    f.launcher->Mod_Spawner_Calculate();
    std::size_t bosses = f.Tagged("BossBlock").size();
    // Adding the bosses to the old count stops a new boss from passing for a row: with 20 blocks
    // before and one boss added, 21 is not more than 21.
    EXPECT_EQ(f.Blocks().size() > blocks + bosses, c.row) << "wave " << c.wave;
    EXPECT_EQ(bosses == 1, c.boss) << "wave " << c.wave;
    EXPECT_EQ(f.gh->Stages_Count, c.waveAfter) << "wave " << c.wave;
    EXPECT_TRUE(f.spawner->Step_Game);
  }
}

// The tutorial's prompts come with the new row that brings wave 2 (stage 1) or wave 5
// (stage 2); a step-down or the boss bringing that wave never does.
TEST(FieldSpawner, TutorialPromptsComeOnlyWithTheirRow) {
  enum Op { Row, StepDown, Boss };
  struct Case {
    float training, wave;
    Op op;
    bool prompt;
  };
  // The wave is the one before the operation, so stage 1 prompts from wave 1 and stage 2 from wave
  // 4. The last two cases use those same waves with stages 0 and 3, which have no prompt.
  const std::array cases{
      Case{1, 1, Row, true},       Case{1, 2, Row, false},  Case{1, 1, StepDown, false}, Case{1, 1, Boss, false},
      Case{2, 4, Row, true},       Case{2, 1, Row, false},  Case{2, 4, StepDown, false}, Case{2, 4, Boss, false},
      Case{0, 1, Row, false},      Case{3, 4, Row, false},
  };
  for (const auto& c : cases) {
    FieldWorld f(4);
    f.inv->TrainingCount = c.training;
    f.Frames(1);
    f.gh->PauseBool = false;  // a prompt pauses the aiming
    f.gh->Stages_Count = c.wave;
    if (c.op == Row) f.spawner->SpawnRowOfBlocks();
    if (c.op == StepDown) f.spawner->Block_Move_Down();
    if (c.op == Boss) f.spawner->SpawnBossOfBlocks();
    EXPECT_EQ(f.gh->Stages_Count, c.wave + 1);
    EXPECT_EQ(f.gh->PauseBool, c.prompt) << "training " << c.training << " wave " << c.wave << " op " << c.op;
  }
}

TEST(FieldSpawner, StepDownWaitsForTheTurnEndAndLowersTheFieldAboutOnePitch) {
  FieldWorld f(8);
  f.Frames(1);
  // With `PlayGame` off the requested step must wait, so 30 frames may not move any block.
  f.gh->PlayGame = false;
  f.gh->LevelComplete = true;
  auto blocks = f.Blocks();
  ASSERT_GE(blocks.size(), 2u);
  std::vector<float> start;
  for (auto* b : blocks) start.push_back(b->Position().y);
  f.spawner->Block_Move_Down();
  f.Frames(30);
  for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i]->Position().y, start[i]);

  f.gh->PlayGame = true;
  f.world->Destroy(blocks.back());  // gone during the step: skipped, the others keep moving
  f.Frames(60);
  EXPECT_FALSE(f.spawner->Step_Game);
  // The last pointer is left out because its block was destroyed above and must not be read.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    float fell = start[i] - blocks[i]->Position().y;
    EXPECT_GT(fell, 0.53f);
    EXPECT_LE(fell, 0.55f);
    // All blocks must fall by the same distance, or the rows would drift out of line.
    EXPECT_FLOAT_EQ(fell, start[0] - blocks[0]->Position().y);
  }
}

// The step-down runs in scaled time: faster at double speed, about the same distance (the
// wait ends at a frame, so a frame of four physics steps may add one or two); frozen at 0.
TEST(FieldSpawner, StepDownFollowsTheTimeScale) {
  struct Case {
    float scale;
    int frames;
    float minFall, maxFall;
  };
  // Twelve frames at double speed cover about as much scaled time as 24 at normal speed, close to
  // the 25 of the first case.
  for (const Case c : std::array{Case{1, 25, 0.53f, 0.55f}, Case{2, 12, 0.53f, 0.58f}, Case{0, 60, 0, 0}}) {
    FieldWorld f(8);
    f.Frames(1);
    // Both flags are set at once so that the wait for the turn end does not add to the measured
    // time.
    f.gh->PlayGame = f.gh->LevelComplete = true;
    engine::GameObject* b = f.Blocks().front();
    float y = b->Position().y;
    f.world->SetTimeScale(c.scale);
    f.spawner->Block_Move_Down();
    f.Frames(c.frames);
    // At scale 0 the step stays pending even after 60 frames; in the other cases it must have
    // finished.
    EXPECT_EQ(f.spawner->Step_Game, c.scale == 0) << c.scale;
    EXPECT_GE(y - b->Position().y, c.minFall) << c.scale;
    EXPECT_LE(y - b->Position().y, c.maxFall) << c.scale;
  }
}

}  // namespace
}  // namespace game::test
