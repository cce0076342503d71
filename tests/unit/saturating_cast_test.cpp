// Floats becoming integers: the one conversion holds every value to the integer's range,
// and the game's fields that become integers (layout tier, level count, ball pips, volley
// size) stand out-of-range values without a plain cast of them (the sanitizer build
// aborts on one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

#include "battle/Ballistic.h"
#include "blocks/Health_Block.h"
#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/base/saturating_cast.h"
#include "progression/InvHelper.h"

namespace {

using engine::SaturatingCast;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SaturatingCast, TruncatesTowardZeroAndHoldsTheEnds) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    float in;
    int out;
  } ints[] = {{0.0f, 0},         {-0.0f, 0},          {2.9f, 2},          {-2.9f, -2},       {0.99f, 0},
              {kNaN, 0},         {kInf, kMax},        {-kInf, kMin},      {1e30f, kMax},     {-1e30f, kMin},
              {2147483520.0f, 2147483520},            {2147483648.0f, kMax},                 {-2147483648.0f, kMin},
              {-2147483520.0f, -2147483520},          {-2147483904.0f, kMin}};
  for (const auto& c : ints) EXPECT_EQ(SaturatingCast<int>(c.in), c.out) << c.in;

  // Other widths and a double source: the same rule at their own ends.
  EXPECT_EQ(SaturatingCast<int64_t>(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(SaturatingCast<int64_t>(0x1p63), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(SaturatingCast<int64_t>(0x1p63 - 1024), 9223372036854774784);
  EXPECT_EQ(SaturatingCast<int64_t>(-9.3e18), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(SaturatingCast<uint64_t>(-5.0), 0u);
  EXPECT_EQ(SaturatingCast<uint64_t>(1.8446744073709552e19), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(SaturatingCast<size_t>(12.7f), 12u);
  EXPECT_EQ(SaturatingCast<int16_t>(40000.0f), 32767);
  EXPECT_EQ(SaturatingCast<uint8_t>(255.9f), 255);
  EXPECT_EQ(SaturatingCast<uint8_t>(-0.5f), 0);
  EXPECT_EQ(SaturatingCast<int>(2147483647.0), kMax);
  EXPECT_EQ(SaturatingCast<int>(2147483646.5), 2147483646);
  static_assert(SaturatingCast<int>(-7.5) == -7);
}

TEST(SaturatingCast, AnyTierReadsAsATierOrNone) {
  for (float tier : {kNaN, kInf, -kInf, 1e30f, -1e30f, 2147483648.0f})
    EXPECT_EQ(game::Health_Block::BonusRange(tier), game::Health_Block::BonusRange(0)) << tier;
  EXPECT_EQ(game::Health_Block::BonusRange(5.9f), game::Health_Block::BonusRange(5));
}

// The menu and a battle built and played for a few frames with inventory fields far out of
// range (as the driver's `set` or a damaged scene value can leave them in memory).
TEST(SaturatingCast, MenuAndBattleStandFieldsOutOfRange) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bs_cast_" + std::to_string(::getpid()));
  for (float v : {kNaN, kInf, -kInf, 3e38f, -3e38f}) {
    fs::remove_all(dir);
    {
      engine::AppOptions o;
      o.headless = true;
      o.autoplay = true;  // the log stays off the terminal
      o.dataDir = dir.string();
      o.seed = 3;
      o.seedGiven = true;
      o.clock = "2026-03-01 12:00:00";
      engine::App app(std::move(o), game::MakeGameHooks());
      std::string error;
      ASSERT_TRUE(app.Init(error)) << error;
      engine::World& w = app.world();
      auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
          app.Frame(1.0f / 60.0f);
          app.AdvanceClock(1.0f / 60.0f);
        }
      };
      app.hooks().ensurePersistent(w);
      game::InvHelper& inv = game::InvHelper::Ensure(w);
      inv.TrainingCount = 3;
      inv.MaxCampaigninLevel = v;
      inv.BulletBuyMax = v;
      inv.Level_Layout = v;
      w.LoadSceneNow(w.SceneIndexOf("menu"));
      frames(3);
      inv.Game_State = 1;  // a level chosen in the menu
      w.LoadSceneNow(w.SceneIndexOf("battle"));
      frames(2);
      auto* launcher = w.FindObjectOfType<game::Ballistic>();
      ASSERT_NE(launcher, nullptr) << "the battle is on";
      launcher->BallsAmount = v;
      inv.Level_Layout = v;
      frames(30);
      EXPECT_TRUE(app.FatalError().empty()) << app.FatalError();
    }
    fs::remove_all(dir);
  }
}

}  // namespace
