// The endless and classic rules as numbers, and which battle the inventory's mode flags ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "battle/BattleEntry.h"
#include "blocks/FieldMode.h"
#include "platform/core/scene_values.h"
#include "progression/InvHelper.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FieldMode, EndlessClimbsEveryFewWavesAndHoldsAtTheTop) {
  const FieldMode::Rules r;  // 5 waves a tier up to 5, +1 point every 4 waves, a boss every 10
  struct Case {
    float wave;
    int tier;
    float bonus;
    bool boss;
  };
  const Case cases[] = {
      {1, 1, 0, false},  {4, 1, 0, false},  {5, 1, 1, false},   {6, 2, 1, false},   {9, 2, 2, false},
      {10, 2, 2, true},  {11, 3, 2, false}, {20, 4, 4, true},   {21, 5, 5, false},  {100, 5, 24, true},
      {0, 1, 0, false},  {-3, 1, 0, false}, {kNaN, 1, 0, false}, {10.5f, 2, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldMode::Tier(r, c.wave), c.tier) << c.wave;
    EXPECT_EQ(FieldMode::HpBonus(r, c.wave), c.bonus) << c.wave;
    EXPECT_EQ(FieldMode::BossWave(r, c.wave), c.boss) << c.wave;
  }
  // Rules set by hand past their ranges (the driver, a test) never divide by zero.
  FieldMode::Rules zero;
  zero.wavesPerTier = zero.hpEvery = zero.bossEvery = 0;
  EXPECT_EQ(FieldMode::Tier(zero, 3), 3);
  EXPECT_EQ(FieldMode::HpBonus(zero, 3), 2);
  EXPECT_TRUE(FieldMode::BossWave(zero, 2));
}

TEST(FieldMode, ClassicPointsFollowTheWave) {
  EXPECT_EQ(FieldMode::ClassicHp(1, false), 1);
  EXPECT_EQ(FieldMode::ClassicHp(7, false), 7);
  EXPECT_EQ(FieldMode::ClassicHp(7, true), 14);
  // Never a block of no points, whatever the count holds.
  EXPECT_EQ(FieldMode::ClassicHp(0, false), 1);
  EXPECT_EQ(FieldMode::ClassicHp(kNaN, true), 2);
}

TEST(FieldMode, RulesComeFromTheValuesAndRefuseNonsense) {
  const auto values = engine::SceneValues::FromJson(
      {{"settings",
        {{"endless", {{"wavesPerTier", 3}, {"bossEvery", 0}, {"goldPerWave", 5}}},
         {"classic", {{"startBalls", 2}}}}}});
  const FieldMode::Rules r = FieldMode::ReadRules(&values);
  EXPECT_EQ(r.wavesPerTier, 3);
  EXPECT_EQ(r.goldPerWave, 5);
  EXPECT_EQ(r.classicStartBalls, 2);
  // A boss every 0 waves would divide by zero: the default stands and the error is told.
  EXPECT_EQ(r.bossEvery, 10);
  EXPECT_FALSE(values.Error().empty());
  EXPECT_EQ(FieldMode::ReadRules(nullptr).bossEvery, 10);
}

TEST(BattleEntryModes, TabsPlanTheirOwnBattleThroughTheEnergyGate) {
  InvHelper inv;
  inv.TrainingCount = 3;
  inv.Game_State = 0;  // no level chosen: the campaign would refuse
  inv.Infinity_Mode = true;
  EXPECT_EQ(BattleEntry::Planned(inv), BattleEntry::Kind::Endless);
  EXPECT_EQ(BattleEntry::Decide(inv, 0), BattleEntry::Kind::NoEnergy);
  inv.Infinity_Mode = false;
  inv.Classic_Mode = true;
  inv.Сampaign_Mode = true;
  EXPECT_EQ(BattleEntry::Decide(inv, 1), BattleEntry::Kind::Classic);
  BattleEntry::Prepare(inv, nullptr);
  EXPECT_FALSE(inv.Сampaign_Mode);
  EXPECT_TRUE(inv.Classic_Mode);
  // Both flags on (a damaged state): endless only.
  inv.Infinity_Mode = true;
  BattleEntry::Prepare(inv, nullptr);
  EXPECT_TRUE(inv.Infinity_Mode);
  EXPECT_FALSE(inv.Classic_Mode);
}

}  // namespace
}  // namespace game
