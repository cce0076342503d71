// Nothing in a battle flashes more than three times in any second (WCAG 2.3.1, the general
// flash threshold). A battle with explosions, lightning strikes and a victory is played
// through the real input path and every frame drawn as the window draws it; a flash meter
// then watches each region of the screen. The measure is in docs/decisions.md ("Flashes").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Health_Block.h"
#include "game_on_screen.h"
#include "test_world.h"
#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game::testing {
namespace {

// Relative luminance (WCAG) of an 8-bit sRGB pixel.
float Luminance(const uint8_t* p) {
  static const std::vector<float> linear = [] {
    std::vector<float> t(256);
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.0f;
      t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return 0.2126f * linear[p[0]] + 0.7152f * linear[p[1]] + 0.0722f * linear[p[2]];
}

// Counts the flashes of one region: a transition is a swing of relative luminance of at
// least 0.1 from the last extreme, the darker side below 0.8; a flash is a pair of them.
class FlashMeter {
 public:
  static constexpr float kSwing = 0.1f;
  static constexpr float kDarkerBelow = 0.8f;

  void Add(float l) {
    ++frame_;
    if (first_) {
      first_ = false;
      low_ = high_ = l;
      return;
    }
    if (dir_ >= 0) {  // rising or not yet moving: a fall from the high counts
      if (l > high_) high_ = l;
      if (high_ - l >= kSwing && l < kDarkerBelow) Turn(-1, l);
    }
    if (dir_ <= 0 && !turned_) {  // falling or not yet moving: a rise from the low counts
      if (l < low_) low_ = l;
      if (l - low_ >= kSwing && low_ < kDarkerBelow) Turn(+1, l);
    }
    turned_ = false;
  }

  // The most transitions in any window of `frames` frames.
  int MostTransitionsIn(int frames) const {
    int most = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < at_.size(); ++i) {
      while (at_[i] - at_[from] >= frames) ++from;
      most = std::max(most, static_cast<int>(i - from + 1));
    }
    return most;
  }

 private:
  void Turn(int dir, float l) {
    at_.push_back(frame_);
    dir_ = dir;
    low_ = high_ = l;
    turned_ = true;
  }

  bool first_ = true, turned_ = false;
  int dir_ = 0;
  float low_ = 0, high_ = 0;
  int frame_ = 0;
  std::vector<int> at_;
};

// More than three flashes in a second: seven transitions or more within 60 frames.
constexpr int kMostTransitionsASecond = 6;

TEST(FlashMeterTest, CountsSwingsOfATenthWhoseDarkerSideIsBelowFourFifths) {
  struct Case {
    const char* what;
    float dark, bright;
    int framesPerHalf;  // frames at each level
    int expected;       // transitions in a second
  };
  const Case cases[] = {
      {"4 Hz black and white", 0.0f, 1.0f, 7, 9},
      {"3 Hz black and white", 0.0f, 1.0f, 10, 6},
      {"a swing under a tenth", 0.3f, 0.39f, 5, 0},
      {"a swing of a tenth", 0.3f, 0.41f, 5, 12},
      {"both sides bright", 0.82f, 1.0f, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlashMeter m;
    for (int f = 0; f < 120; ++f) m.Add((f / c.framesPerHalf) % 2 == 0 ? c.dark : c.bright);
    EXPECT_EQ(m.MostTransitionsIn(60), c.expected);
  }
  // A slow fade up and down is one flash whatever the frames between.
  FlashMeter fade;
  for (int f = 0; f < 60; ++f) fade.Add(f < 30 ? f / 30.0f : (60 - f) / 30.0f);
  EXPECT_EQ(fade.MostTransitionsIn(60), 2);
}

// The figure's hit flicker (and any flicker) blinks three times a second at most.
TEST(Flicker, BlinksAtMostThreeTimesASecond) {
  for (float seconds : {0.25f, 0.5f, 1.0f, 2.5f}) {
    SCOPED_TRACE(seconds);
    TestWorld tw;
    auto& anim = tw.world->Create("Figure").Add<engine::Animator>();
    anim.Bind("Hit", {engine::TweenKind::Flicker, seconds, 0.0f});
    anim.SetTrigger("Hit");
    FlashMeter m;
    int dim = 0;
    for (int f = 0; f < 200; ++f) {
      tw.Frame();
      m.Add(anim.Visual().alpha);
      dim += anim.Visual().alpha < 1.0f ? 1 : 0;
    }
    EXPECT_GT(dim, 0) << "it blinks";
    EXPECT_LE(m.MostTransitionsIn(60), kMostTransitionsASecond);
    EXPECT_EQ(anim.Visual().alpha, 1.0f);
  }
}

// The screen's regions: a third of its width by a third of its height (341 x 256 at
// 1024 x 768), at every twelfth of the screen, each with its meter.
class ScreenFlashes {
 public:
  ScreenFlashes(int w, int h) : w_(w), h_(h), rw_(w / 3), rh_(h / 3), sx_(w / 12), sy_(h / 12) {
    for (int y = 0; y + rh_ <= h_; y += sy_)
      for (int x = 0; x + rw_ <= w_; x += sx_) regions_.push_back({x, y});
    meters_.resize(regions_.size());
  }

  void Add(const Shot& s) {
    // Summed-area table of luminance, then each region's mean.
    std::vector<double> sum(static_cast<std::size_t>((w_ + 1) * (h_ + 1)), 0.0);
    auto at = [&](int x, int y) -> double& { return sum[static_cast<std::size_t>(y * (w_ + 1) + x)]; };
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) at(x + 1, y + 1) = Luminance(s.At(x, y)) + at(x, y + 1) + at(x + 1, y) - at(x, y);
    for (std::size_t i = 0; i < regions_.size(); ++i) {
      const auto [x, y] = regions_[i];
      const double total = at(x + rw_, y + rh_) - at(x, y + rh_) - at(x + rw_, y) + at(x, y);
      meters_[i].Add(static_cast<float>(total / (rw_ * rh_)));
    }
  }

  // The region with the most transitions in a second, and that many.
  std::pair<std::pair<int, int>, int> Worst() const {
    std::pair<std::pair<int, int>, int> worst{{0, 0}, -1};
    for (std::size_t i = 0; i < meters_.size(); ++i) {
      const int n = meters_[i].MostTransitionsIn(60);
      if (n > worst.second) worst = {regions_[i], n};
    }
    return worst;
  }

 private:
  int w_, h_, rw_, rh_, sx_, sy_;
  std::vector<std::pair<int, int>> regions_;
  std::vector<FlashMeter> meters_;
};

// The check itself: a sheet over the battle that blinks four times a second is caught,
// and the same sheet blinking once a second is not.
TEST(BattleFlashes, ABlinkingSheetOverTheBattleIsCaught) {
  constexpr int kW = 180, kH = 320;
  GameOnScreen game(11);
  ASSERT_TRUE(game.ok);
  game.CampaignBattle(4, 1, 3);
  engine::World& w = game.world();
  engine::GameObject& canvas = w.Create("Planted");
  canvas.Add<engine::Canvas>().sortingOrder = 100;
  engine::GameObject& sheet = w.Create("Sheet", &canvas);
  sheet.SetPosition({540, 960});
  auto& img = sheet.Add<engine::Image>();
  img.size = {1080, 1920};
  img.color = engine::Color::RGB(0xFFFFFF, 0.6f);
  for (int framesPerHalf : {7, 30}) {
    ScreenFlashes flashes(kW, kH);
    for (int f = 0; f < 90; ++f) {
      sheet.SetActive((f / framesPerHalf) % 2 == 1);
      game.Frames();
      flashes.Add(game.Draw(kW, kH));
    }
    EXPECT_EQ(flashes.Worst().second > kMostTransitionsASecond, framesPerHalf == 7) << framesPerHalf;
  }
}

// A tier-5 campaign battle: each turn a lightning strike or the explosive spell before
// the volley, so explosions and strikes come as fast as a player can make them; then the
// last blocks and the boss break at once and the victory plays out.
TEST(BattleFlashes, NoRegionFlashesMoreThanThreeTimesASecond) {
  constexpr int kW = 180, kH = 320;  // a third of the window: flashes are large by definition
  GameOnScreen game(11);
  ASSERT_TRUE(game.ok);
  game.CampaignBattle(17, 5, 12);
  engine::World& w = game.world();
  auto* gh = w.FindObjectOfType<GameHelper>();
  auto* launcher = w.FindObjectOfType<Ballistic>();
  auto* spawner = w.FindObjectOfType<BlockSpawner>();
  ASSERT_TRUE(gh && launcher && spawner);

  ScreenFlashes flashes(kW, kH);
  int recorded = 0, strikes = 0, blasts = 0;
  auto record = [&](int n = 1) {
    for (int i = 0; i < n; ++i) {
      game.Frames();
      flashes.Add(game.Draw(kW, kH));
      ++recorded;
    }
  };
  auto ready = [&] {
    if (!gh->PlayGame || gh->PauseBool || gh->Level_End || w.CountWithTag("Ball") > 0 || spawner->Step_Game)
      return false;
    return (launcher->object().Position() - launcher->End_Position).SqrLength() < 1e-6f;
  };

  const float aims[] = {-35.0f, 20.0f, -10.0f, 45.0f, -55.0f, 30.0f};
  for (int turn = 0; turn < 6 && recorded < 60 * 40 && !gh->Level_End; ++turn) {
    while (!ready() && recorded < 60 * 40) record();
    gh->PlayerMana = 10;
    if (turn % 2 == 0) {
      gh->Skill_Active_3();
      ++strikes;
    } else {
      gh->Skill_Active_2();
      ++blasts;
    }
    record(20);
    const float r = aims[turn] * engine::kDeg2Rad;
    const engine::Vec2 aim = launcher->object().Position() + engine::Vec2{std::sin(r), std::cos(r)} * 2.0f;
    const engine::Vec2 ui = w.camera().WorldToUi(aim);
    w.input().FeedDown(ui, true);
    record();
    for (int held = 0; launcher->timeShot > 0 && held < 120; ++held) record();
    w.input().FeedUp(ui, true);
    record();
  }
  // A block that reaches the bottom: a life lost, the camera shaken, the figure hit.
  while (!ready() && recorded < 60 * 50) record();
  const float lifeBefore = gh->PlayerLife;
  for (auto* h : w.FindObjectsOfType<Health_Block>())
    if (!h->Boss_block) {
      h->ThisBlockObject->SetPosition({h->ThisBlockObject->Position().x, -2.3f});
      break;
    }
  record(60);
  EXPECT_LT(gh->PlayerLife, lifeBefore);
  // The last blow: every block left breaks in the same frame, the boss among them.
  for (auto* h : w.FindObjectsOfType<Health_Block>()) h->Hp_Block = 0;
  record(60 * 5);

  EXPECT_GE(strikes, 3);
  EXPECT_GE(blasts, 3);
  EXPECT_TRUE(gh->Level_End) << "the victory was not reached";
  const auto [where, most] = flashes.Worst();
  std::printf("%d frames; most transitions in a second: %d, in the region at (%d, %d) of %d x %d\n", recorded, most,
              where.first, where.second, kW, kH);
  EXPECT_LE(most, kMostTransitionsASecond) << "a region flashes more than three times in a second";
}

}  // namespace
}  // namespace game::testing
