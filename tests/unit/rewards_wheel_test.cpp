/*
 * Drives a fortune wheel manager through whole turns in a small test world and checks the draw,
 * the angles, the timing, the prizes and the waits between spins. Wheel wires a manager to its
 * widgets and runs its first frame, so a test starts with the wheel already at rest; a press then
 * begins a turn, frames carry it on, and SpinToEnd closes the reward panel. The store and the
 * clock belong to TestWorld, which lets a test build a second Wheel on the same data to act out a
 * restart. Waits are tested by moving the clock rather than by running thousands of frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "menu/FortuneWheelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// A menu with the wheel and its widgets; the store and clock may outlive it (a restart).
struct Wheel {
  // The default gives eight equal weights of 100, a total of 800. A test that needs a known winner
  // passes a single non-zero weight instead, so the draw has just one possible result.
  explicit Wheel(TestWorld& tw, std::array<int, 8> weights = {100, 100, 100, 100, 100, 100, 100, 100}) : tw(tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    auto& obj = tw.world->Create("FortuneWheelManager");
    // The object is off while its fields are filled and goes on again at the end. The manager's
    // first frame therefore finds its widgets, timer settings and sectors in place; turning it on
    // earlier would let it run with null widgets and no sectors.
    obj.SetActive(false);
    wheel = &obj.Add<FortuneWheelManager>();
    ticks = &obj.Add<engine::AudioSource>();
    auto text = [&](const char* name) { return &tw.world->Create(name).Add<engine::Text>(); };
    auto button = [&](const char* name) { return &tw.world->Create(name).Add<engine::Button>(); };
    wheel->NextFreeTurnTimerText = text("NextFreeTurnTimerText");
    wheel->NextFreeTimerText = text("NextFreeTimerText");
    wheel->AdsTimertext = text("AdsTimertext");
    wheel->AdsMenuTimertext = text("AdsMenuTimertext");
    wheel->BallText = text("BallText");
    wheel->NagradaText = text("NagradaText");
    wheel->Kostil = button("Kostil");
    wheel->ReclamaButton = button("ReclamaButton");
    wheel->FreeTurnButton = button("FreeTurnButton");
    wheel->PaidTurnButton = button("PaidTurnButton");
    wheel->NagradaPanel = &tw.world->Create("NagradaPanel");
    wheel->NagradaPanel->SetActive(false);
    wheel->BlockPanel = &tw.world->Create("BlockPanel");
    wheel->BlockPanel->SetActive(false);
    wheel->Circle = &tw.world->Create("Circle");
    // Together with the zero seconds this makes the free spin's wait four hours, the 4 * 3600 that
    // the waiting test counts down from.
    wheel->TimerMaxHours = 4;
    wheel->TimerMaxSeconds = 0;
    for (int w : weights) {
      FortuneWheelSector s;
      s.Probability = w;
      // The callback holds the address of this Wheel, so a Wheel must not be copied or moved and
      // then dropped while its manager can still finish a turn.
      s.RewardCallback = [this] { wheel->RewardPanelActivate(); };
      wheel->Sectors.push_back(s);
    }
    obj.SetActive(true);
    // One frame lets the manager start: a stored prize is paid and the timer texts are filled
    // before the constructor returns.
    tw.Frame();
  }
  // Runs the turn to its end and closes the reward panel; the sector drawn.
  int SpinToEnd() {
    // A turn lasts about four seconds, some 240 frames at 60 a second. The limit of 600 leaves
    // ample room and keeps a turn that never ends from hanging the test.
    for (int i = 0; i < 600 && wheel->Turning(); ++i) tw.Frame();
    int sector = static_cast<int>(wheel->SectorReward);
    // Closing the panel is part of a finished turn: the ball sector, for example, changes to gold
    // only at this point.
    wheel->NagradaFalse();
    return sector;
  }
  TestWorld& tw;
  InvHelper* inventory = nullptr;
  FortuneWheelManager* wheel = nullptr;
  engine::AudioSource* ticks = nullptr;  // the wheel's own source: its ticks
};

TEST(FortuneWheel, FirstRunHasBothSpinsReady) {
  TestWorld tw;
  Wheel w(tw);
  EXPECT_TRUE(w.wheel->FreeTurnAvailable());
  EXPECT_EQ(w.wheel->NextFreeTurnTimerText->text, "Spin!");
  EXPECT_EQ(w.wheel->NextFreeTimerText->text, "Spin!");
  EXPECT_TRUE(w.wheel->Kostil->interactable);
  EXPECT_TRUE(w.wheel->IsSpinReclamaReady());
  EXPECT_EQ(w.wheel->AdsMenuTimertext->text, "Spin!");
  // The first start already writes the time key, while FirstSpin appears only when a free spin is
  // taken.
  EXPECT_TRUE(tw.store.HasKey("LastFreeTurnTimeTicks"));
  EXPECT_FALSE(tw.store.HasKey("FirstSpin"));
}

// A stored prize of an unfinished turn is paid at the next start only when it names a sector.
TEST(FortuneWheel, AStoredPrizeThatIsNoSectorIsDroppedUnpaid) {
  const struct {
    // Sectors run from 0 to 7, so 8 is just past the end, 2.5 lies between two sectors, and NaN
    // fails every ordered comparison, which a plain range check can miss.
    float due;
    float gold;  // what the start pays
  } cases[] = {{0, 20}, {6, 25}, {8, 0}, {-1, 0}, {2.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    TestWorld tw;
    tw.store.SetFloat("WheelPrizeDue", c.due);
    // Read before the Wheel exists, because its constructor runs the frame that pays the stored
    // prize.
    const float gold = InvHelper::Ensure(*tw.world).Gold;
    Wheel w(tw);
    EXPECT_EQ(w.inventory->Gold, gold + c.gold) << c.due;
    // The key goes whether or not the prize was paid, so no later start can pay it again.
    EXPECT_FALSE(tw.store.HasKey("WheelPrizeDue")) << c.due;
    EXPECT_EQ(w.wheel->NagradaPanel->ActiveSelf(), c.gold > 0) << c.due;
  }
}

TEST(FortuneWheel, DrawFollowsTheSeededRandomOverEveryWeight) {
  TestWorld tw;
  tw.random.Seed(7);
  // A second generator with the same seed foretells each draw. The two stay in step only while the
  // wheel takes exactly one number per turn from the world's generator.
  engine::Random reference(7);
  Wheel w(tw);
  std::array<int, 8> wins{};
  for (int i = 0; i < 400; ++i) {
    w.wheel->TurnWheelForCoins();
    const int r = reference.Range(1, 801);  // 1 .. 800: every sector has its full 100
    // Each sector owns a block of 100 numbers: 1 to 100 give 0, 101 gives 1, and 800 gives 7.
    // Without the minus one, 100 would fall to sector 1 and 800 to a sector 8 that does not exist.
    EXPECT_EQ(w.SpinToEnd(), (r - 1) / 100) << "spin " << i << ", r " << r;
    ++wins[static_cast<size_t>(w.wheel->SectorReward)];
  }
  // The mean is 400 / 8 = 50 wins a sector; half of that is a loose floor, and the fixed seed
  // makes the counts the same on every run.
  for (int n : wins) EXPECT_GT(n, 25);
}

TEST(FortuneWheel, LastSectorOfWeightOneCanWin) {
  TestWorld tw;
  // With a total weight of 1 the draw can only be 1, which must pass over seven empty sectors and
  // still reach the last one.
  Wheel w(tw, {0, 0, 0, 0, 0, 0, 0, 1});
  w.wheel->TurnWheelForCoins();
  EXPECT_EQ(w.SpinToEnd(), 7);
}

TEST(FortuneWheel, RestsAtTheSectorAngleAndStartsFromThereNextTime) {
  TestWorld tw;
  Wheel w(tw, {1, 0, 0, 0, 0, 0, 0, 0});
  w.wheel->TurnWheelForCoins();
  // Five full turns and the resting angle of sector 0: 5 * 360 + 45 = 1845.
  EXPECT_EQ(w.wheel->FinalAngle(), 1845.0f);
  w.SpinToEnd();
  // The full turns are taken off at the end, 1845 - 1800 = 45, so angles do not grow from spin to
  // spin.
  EXPECT_EQ(w.wheel->StartAngle(), 45.0f);
  EXPECT_NEAR(w.wheel->Circle->LocalEulerZ(), 45.0f, 1e-3);
  w.wheel->TurnWheelForCoins();
  tw.Frame(60);
  EXPECT_GT(w.wheel->WheelAngle(), 45.0f);  // the second turn leaves from 45
  // Taken during the second turn, after the first prize was paid, so the difference below is one
  // prize of sector 0.
  const float gold = w.inventory->Gold;
  EXPECT_EQ(w.SpinToEnd(), 0);
  EXPECT_EQ(w.inventory->Gold, gold + 20);
}

TEST(FortuneWheel, TurnEndsJustAfterFourSecondsAtAnyFrameRate) {
  for (double fps : {60.0, 30.0, 144.0, 24.0}) {
    TestWorld tw;
    Wheel w(tw, {0, 0, 1, 0, 0, 0, 0, 0});
    const float gold = w.inventory->Gold;
    w.wheel->TurnWheelForCoins();
    EXPECT_TRUE(w.wheel->BlockPanel->ActiveSelf());
    double t = 0;
    float last = w.wheel->WheelAngle();
    while (w.wheel->Turning() && t < 10) {
      // The world is stepped directly with the frame length under test, while t sums the same
      // steps in double precision.
      tw.world->Frame(static_cast<float>(1.0 / fps));
      t += 1.0 / fps;
      // Only frames inside the turn are compared, since the full turns are taken off when it ends.
      if (w.wheel->Turning()) {
        EXPECT_GE(w.wheel->WheelAngle(), last - 1e-3f) << "the wheel never turns back";
      }
      last = w.wheel->WheelAngle();
    }
    EXPECT_GE(t, 4.0 - 1e-6) << fps;
    // A turn can end only on a frame, so it may overrun by one frame; the extra half absorbs
    // rounding in the summed steps. At 24 frames a second the limit is 4.0625 seconds.
    EXPECT_LT(t, 4.0 + 1.5 / fps) << fps;
    EXPECT_EQ(w.inventory->Gold, gold + 15);  // sector 2's prize
    EXPECT_EQ(w.wheel->NagradaText->text, "+15");
    EXPECT_TRUE(w.wheel->NagradaPanel->ActiveSelf());
    EXPECT_FALSE(w.wheel->BlockPanel->ActiveSelf());
  }
}

// The wheel ticks as each edge between two sectors passes the pointer (edges lie half a
// sector from the resting angles): once per edge over the four seconds, none after the turn.
TEST(FortuneWheel, TicksOncePerSectorEdgePassedAndNotAfterTheTurn) {
  TestWorld tw;
  // Two possible winners let turns start and end at different resting angles, so the edge count
  // need not be a whole number of circles.
  Wheel w(tw, {1, 0, 0, 1, 0, 0, 0, 0});
  // Numbers the stretch between two edges. At rest on 45 it gives floor(67.5 / 45) = 1, and it
  // becomes 2 at 67.5, half a sector further on.
  auto edge = [](float angle) { return static_cast<int>(std::floor((angle + 22.5f) / 45.0f)); };
  int spins = 0;
  while (spins < 3) {
    const int before = w.ticks->PlayCount();
    const float from = w.wheel->StartAngle();
    w.wheel->TurnWheelForCoins();
    // The final angle is known as soon as the turn begins, which lets the total be foretold: a
    // span of 1800 degrees must give 1800 / 45 = 40 ticks.
    const float to = w.wheel->FinalAngle();
    int lastEdge = edge(from);
    while (w.wheel->Turning()) {
      const int count = w.ticks->PlayCount();
      tw.Frame();
      if (!w.wheel->Turning()) {
        EXPECT_EQ(w.ticks->PlayCount(), count) << "the frame that ends the turn ticks no more";
        break;
      }
      const int nowEdge = edge(w.wheel->WheelAngle());
      EXPECT_EQ(w.ticks->PlayCount() - count, nowEdge == lastEdge ? 0 : 1) << w.wheel->WheelAngle();
      EXPECT_LE(nowEdge - lastEdge, 1) << "at most one edge a frame at 60 frames a second";
      lastEdge = nowEdge;
    }
    // From one resting angle to the next every edge between them is passed once.
    EXPECT_EQ(w.ticks->PlayCount() - before, static_cast<int>((to - from) / 45.0f)) << from << " to " << to;
    EXPECT_EQ(w.ticks->LastPlayed(), "wheel_tick");
    const int atRest = w.ticks->PlayCount();
    w.wheel->NagradaFalse();
    // Two more seconds of frames after the panel is closed, to catch ticks that come late.
    tw.Frame(120);
    EXPECT_EQ(w.ticks->PlayCount(), atRest) << "a wheel at rest is silent";
    ++spins;
  }
}

TEST(FortuneWheel, SecondPressDuringTheTurnDrawsNothing) {
  TestWorld tw;
  Wheel w(tw, {0, 0, 1, 0, 0, 0, 0, 0});
  const float gold = w.inventory->Gold;
  w.wheel->TurnWheelForCoins();
  // Half a second in, well inside the turn, both kinds of press must be ignored.
  tw.Frame(30);
  w.wheel->TurnWheelForCoins();
  w.wheel->ReclamaButton_Click();
  // The advert button is still usable, so the ignored press did not start its three-minute wait
  // either.
  EXPECT_TRUE(w.wheel->Kostil->interactable);
  w.SpinToEnd();
  EXPECT_EQ(w.inventory->Gold, gold + 15);
}

TEST(FortuneWheel, BallSectorPaysOnceThenFiveHundredGoldAlsoAfterARestart) {
  TestWorld tw;
  {
    Wheel w(tw, {0, 0, 0, 0, 0, 0, 0, 1});
    const float balls = w.inventory->BulletCount;
    w.wheel->TurnWheelForCoins();
    // Five seconds of frames finish the turn but leave the panel open. SpinToEnd would close it
    // and hide the state between payment and closing that is checked next.
    for (int i = 0; i < 300; ++i) tw.Frame();
    EXPECT_EQ(w.inventory->BulletCount, balls + 1);
    EXPECT_EQ(w.wheel->BallReceived, 0.0f);  // the sector turns gold when the panel closes
    EXPECT_EQ(tw.store.GetFloat("BallReceived"), 1.0f) << "kept at once: a quit now cannot give it again";
    w.wheel->NagradaFalse();
    EXPECT_EQ(w.wheel->BallText->text, "+500");
    EXPECT_EQ(w.wheel->Sectors[7].RewardValue, 500);
    const float gold = w.inventory->Gold;
    w.wheel->TurnWheelForCoins();
    w.SpinToEnd();
    EXPECT_EQ(w.inventory->Gold, gold + 500);
    EXPECT_EQ(w.inventory->BulletCount, balls + 1);
    // Removing the manager and running a frame ends the first session; the store keeps
    // BallReceived for the next Wheel.
    tw.world->Destroy(&w.wheel->object());
    tw.Frame();
  }
  Wheel again(tw, {0, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_EQ(again.wheel->BallReceived, 1.0f);
  EXPECT_EQ(again.wheel->BallText->text, "+500");
}

// Every sector's prize: the field it raises and by how much, in memory, under the field's
// key, and in the inventory of the next start.
TEST(FortuneWheel, EachOfTheEightSectorsPaysItsPrizeAndKeepsIt) {
  struct Case {
    float InvHelper::*field;
    const char* key;
    float amount;
  };
  using I = InvHelper;
  // The index is the sector number, so the order of the rows matters. Four fields other than gold
  // appear once each, and gold fills the four even sectors.
  const Case cases[8] = {{&I::Gold, "Gold", 20},         {&I::Bullet_1, "Bullet_1", 1}, {&I::Gold, "Gold", 15},
                         {&I::Bullet_2, "Bullet_2", 1},  {&I::Gold, "Gold", 10},        {&I::Bullet_3, "Bullet_3", 1},
                         {&I::Gold, "Gold", 25},         {&I::BulletCount, "BulletCount", 1}};
  for (int sector = 0; sector < 8; ++sector) {
    SCOPED_TRACE("sector " + std::to_string(sector));
    const Case& c = cases[sector];
    TestWorld tw;
    float before = 0;
    {
      Wheel w(tw);
      // Starting from 3 shows that the prize is added and not assigned: 20 gold must make 23.
      w.inventory->*c.field = 3;
      // The winner is set by hand and the reward called directly, which tests the payment without
      // drawing or turning.
      w.wheel->SectorReward = static_cast<float>(sector);
      w.wheel->RewardPanelActivate();
      EXPECT_EQ(w.inventory->*c.field, 3 + c.amount);
      for (float I::*other : {&I::Gold, &I::Bullet_1, &I::Bullet_2, &I::Bullet_3, &I::BulletCount})
        EXPECT_EQ(w.inventory->*other, other == c.field ? 3 + c.amount : 0) << "another prize paid too";
      EXPECT_EQ(tw.store.GetFloat(c.key), 3 + c.amount);
      EXPECT_EQ(w.wheel->NagradaText->text, "+" + std::to_string(static_cast<int>(c.amount)));
      // Copied out now, because the inventory is gone once the world is replaced.
      before = w.inventory->*c.field;
    }
    // A new world on the same platform has nothing in memory, so the amount can come back only
    // from what was stored.
    tw.world = std::make_unique<engine::World>(tw.platform);  // the next start
    EXPECT_EQ(InvHelper::Ensure(*tw.world).*c.field, before);
  }
}

TEST(FortuneWheel, FreeSpinWaitsAndShowsHoursWhenThereAreAny) {
  TestWorld tw;
  Wheel w(tw);
  w.wheel->TurnWheelButtonClick();
  EXPECT_FALSE(w.wheel->FreeTurnAvailable());
  EXPECT_EQ(tw.store.GetInt("FirstSpin"), 1);
  w.SpinToEnd();
  const float gold = w.inventory->Gold;
  w.wheel->TurnWheelButtonClick();  // not ready: nothing
  EXPECT_FALSE(w.wheel->Turning());
  EXPECT_EQ(w.inventory->Gold, gold);
  // Brings the time left to 2 hours 5 minutes, or 7500 seconds: the wait of 14400 less 7500, less
  // the four seconds and one frame that the turn has already used.
  tw.clock.AdvanceSeconds(4 * 3600 - (2 * 3600 + 5 * 60) - 4.0 - 1.0 / 60);
  tw.Frame();
  EXPECT_EQ(w.wheel->NextFreeTurnTimerText->text, "2:05:00");
  // Moves on by 7499 seconds and leaves just under one. Times are rounded up, so the text reads
  // 00:01 and not 00:00 while the spin is still locked, and the hours are gone.
  tw.clock.AdvanceSeconds(2 * 3600 + 4 * 60 + 59);
  tw.Frame();
  EXPECT_EQ(w.wheel->NextFreeTimerText->text, "00:01");
  tw.Frame(60);
  EXPECT_TRUE(w.wheel->FreeTurnAvailable());
  EXPECT_EQ(w.wheel->NextFreeTimerText->text, "Spin!");
}

TEST(FortuneWheel, AdvertSpinCoolsDownThreeMinutesAcrossARestart) {
  TestWorld tw;
  {
    Wheel w(tw, {0, 0, 1, 0, 0, 0, 0, 0});
    w.wheel->ReclamaButton_Click();
    EXPECT_FALSE(w.wheel->Kostil->interactable);
    EXPECT_FALSE(w.wheel->ReclamaButton->interactable);
    tw.Frame();
    EXPECT_EQ(w.wheel->AdsMenuTimertext->text, "03:00");
    EXPECT_TRUE(w.wheel->FreeTurnAvailable()) << "the free spin is not touched";
    // The session ends in the middle of the turn, which must not lose the wait already started.
    tw.world->Destroy(&w.wheel->object());
    tw.Frame();
  }
  Wheel w(tw);
  EXPECT_FALSE(w.wheel->Kostil->interactable);
  // The frames already run and the next one use up a little more time, so under a third of a
  // second is left: still shown as 00:01, and over within the 30 frames below.
  tw.clock.AdvanceSeconds(180 - 0.3 - 2.0 / 60);
  tw.Frame();
  EXPECT_EQ(w.wheel->AdsTimertext->text, "00:01");
  tw.Frame(30);
  EXPECT_TRUE(w.wheel->Kostil->interactable);
  EXPECT_TRUE(w.wheel->ReclamaButton->interactable);
  EXPECT_EQ(w.wheel->AdsTimertext->text, "Spin!");
}

TEST(FortuneWheel, ClockJumpsNeitherRepeatNorProlongTheWaits) {
  TestWorld tw;
  Wheel w(tw);
  w.wheel->TurnWheelButtonClick();
  w.wheel->ReclamaButton_Click();  // ignored: one spin at a time
  w.SpinToEnd();
  w.wheel->ReclamaButton_Click();
  w.SpinToEnd();
  // With the clock a week behind the stored times, a plain difference would lock the spins for a
  // week and more. Each wait is held to its full length instead, four hours and three minutes.
  tw.clock.AdvanceSeconds(-7 * 86400.0);
  tw.Frame();
  EXPECT_FALSE(w.wheel->FreeTurnAvailable());
  EXPECT_FALSE(w.wheel->Kostil->interactable);
  EXPECT_EQ(w.wheel->NextFreeTurnTimerText->text, "4:00:00");
  EXPECT_EQ(w.wheel->AdsTimertext->text, "03:00");
  tw.clock.AdvanceSeconds(7 * 86400.0);
  tw.Frame();
  EXPECT_TRUE(w.wheel->FreeTurnAvailable());
  EXPECT_TRUE(w.wheel->Kostil->interactable);
  w.wheel->TurnWheelButtonClick();
  w.SpinToEnd();
  w.wheel->TurnWheelButtonClick();
  EXPECT_FALSE(w.wheel->Turning()) << "one free spin per wait";
}

TEST(FortuneWheel, DamagedTickTextsNeverLockTheSpins) {
  for (const char* text : {"", "soon", "-5", "123456789012345678901234567890"}) {
    TestWorld tw;
    // Marks the first free spin as taken, so the readiness below cannot be that of a first run.
    tw.store.SetInt("FirstSpin", 1);
    tw.store.SetString("LastFreeTurnTimeTicks", text);
    tw.store.SetString("TimedSpin", text);
    Wheel w(tw);
    EXPECT_TRUE(w.wheel->FreeTurnAvailable()) << text;
    EXPECT_TRUE(w.wheel->Kostil->interactable) << text;
  }
}

}  // namespace
}  // namespace game
