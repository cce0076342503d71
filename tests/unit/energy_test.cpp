#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/GameHelper.h"
#include "platform/core/widgets.h"
#include "progression/EnergyHelper.h"
#include "progression/EnergyManagerHelper.h"
#include "test_world.h"
#include "ui/SceneIds.h"

namespace game {
namespace {

using engine::DateTime;
using engine::FormatDateTime;
using engine::kTicksPerMinute;
using engine::kTicksPerSecond;
using testing::TestWorld;

class EnergyTest : public ::testing::Test {
 protected:
  // A device that has started before: the first-start reset does not run.
  void SetUp() override { tw.store.SetFloat("FirstStartBool", 0); }

  void StoreEnergy(int total, DateTime next, DateTime last) {
    tw.store.SetInt("Total_Energy", total);
    tw.store.SetString("Next_Energy_Time", FormatDateTime(next));
    tw.store.SetString("Last_Added_Time", FormatDateTime(last));
  }
  DateTime StoredNext() const {
    return engine::ParseDateTime(tw.store.GetString("Next_Energy_Time")).value_or(DateTime{});
  }

  TestWorld tw;
};

// The battle scene builds the controller before the keeper: the keeper still loads first
// because it loads in Awake and the controller spends the point in Start.
TEST_F(EnergyTest, FullEnergyBattleSpendsLoadedPointAndRegainsItAfterOnePeriod) {
  StoreEnergy(5, tw.clock.Now(), tw.clock.Now());
  tw.world->RegisterScene(kBattleScene, "battle", [](engine::World& w) {
    w.Create("GameHelper").Add<GameHelper>();
    w.Create("EnergyManagerHelper").Add<EnergyManagerHelper>();
  });
  tw.world->LoadSceneNow(kBattleScene);
  const DateTime battleStart = tw.clock.Now();
  tw.Frame();

  auto* energy = tw.world->FindObjectOfType<EnergyManagerHelper>();
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->Total_Energy, 4);
  EXPECT_EQ(energy->Next_Energy_Time, battleStart.AddSeconds(600));
  EXPECT_TRUE(energy->Restoring());
  EXPECT_EQ(tw.store.GetInt("Total_Energy"), 4);
  EXPECT_EQ(StoredNext(), battleStart.AddSeconds(600));

  tw.clock.Set(battleStart.AddSeconds(599));
  tw.Frame();
  EXPECT_EQ(energy->Total_Energy, 4);

  tw.clock.Set(battleStart.AddSeconds(601));
  tw.Frame(2);
  EXPECT_EQ(energy->Total_Energy, 5);
  EXPECT_FALSE(energy->Restoring());
  EXPECT_EQ(tw.store.KindOf("Total_Energy"), engine::StoreKind::Int);
  EXPECT_EQ(tw.store.GetInt("Total_Energy"), 5);
}

// Closed at C with 2 of 5, the next point due at C + 1 min; started again later.
TEST_F(EnergyTest, TimeAwayCountsOnePointPerDueTimePassed) {
  struct Case {
    int minutesAway;
    int energy;
    int nextDueMinutes;  // after closing; -1 when full
  };
  for (const Case& c : {Case{25, 5, -1}, Case{15, 4, 21}, Case{1, 2, 1}, Case{11, 3, 11}, Case{300, 5, -1}}) {
    SCOPED_TRACE(c.minutesAway);
    TestWorld w;
    w.store.SetFloat("FirstStartBool", 0);
    const DateTime closed = w.clock.Now();
    w.store.SetInt("Total_Energy", 2);
    w.store.SetString("Next_Energy_Time", FormatDateTime(closed.AddMinutes(1)));
    w.store.SetString("Last_Added_Time", FormatDateTime(closed.AddMinutes(-9)));
    w.clock.Set(closed.AddMinutes(c.minutesAway));

    auto& energy = w.Spawn<EnergyManagerHelper>("Energy");
    EXPECT_EQ(energy.Total_Energy, c.energy);
    EXPECT_EQ(w.store.GetInt("Total_Energy"), c.energy);
    if (c.nextDueMinutes >= 0) {
      EXPECT_EQ(energy.Next_Energy_Time, closed.AddMinutes(c.nextDueMinutes));
      EXPECT_TRUE(energy.Restoring());
    } else {
      w.Frame();  // the step that filled up saved; the next one ends the routine
      EXPECT_FALSE(energy.Restoring());
    }
  }
}

// A point added later than the due time (by another scene's keeper) starts the period
// again from that moment: the due time C + 1 min gives way to C + 5 min + 10 min.
TEST_F(EnergyTest, ALastAdditionLaterThanTheDueTimeCountsThePeriodFromIt) {
  struct Case {
    int minutesAway;
    int energy;
    int nextDueMinutes;
  };
  // 12 minutes away: one point, not two (C + 11 would be due without the later addition).
  for (const Case& c : {Case{12, 3, 15}, Case{16, 4, 25}}) {
    SCOPED_TRACE(c.minutesAway);
    TestWorld w;
    w.store.SetFloat("FirstStartBool", 0);
    const DateTime closed = w.clock.Now();
    w.store.SetInt("Total_Energy", 2);
    w.store.SetString("Next_Energy_Time", FormatDateTime(closed.AddMinutes(1)));
    w.store.SetString("Last_Added_Time", FormatDateTime(closed.AddMinutes(5)));
    w.clock.Set(closed.AddMinutes(c.minutesAway));
    auto& energy = w.Spawn<EnergyManagerHelper>("Energy");
    EXPECT_EQ(energy.Total_Energy, c.energy);
    EXPECT_EQ(energy.Next_Energy_Time, closed.AddMinutes(c.nextDueMinutes));
  }
}

TEST_F(EnergyTest, SpendingWithoutEnergyDoesNothing) {
  StoreEnergy(0, tw.clock.Now().AddSeconds(300), tw.clock.Now());
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  energy.Use_Energy();
  EXPECT_EQ(energy.Total_Energy, 0);
  EXPECT_EQ(tw.store.GetInt("Total_Energy"), 0);
}

// A point added to full energy from elsewhere (a prize, a purchase) is surplus: it is
// spent first and the routine stays idle, without moving the due time.
TEST_F(EnergyTest, SurplusAboveMaximumIsSpentWithoutRestartingTheWait) {
  StoreEnergy(5, tw.clock.Now(), tw.clock.Now());
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  energy.Total_Energy = 6;
  const DateTime due = energy.Next_Energy_Time;
  energy.Use_Energy();
  EXPECT_EQ(energy.Total_Energy, 5);
  EXPECT_EQ(energy.Next_Energy_Time, due);
  EXPECT_FALSE(energy.Restoring());
}

// The victory gives the spent point back in memory; when it fills energy up (or goes
// above the maximum) it must still reach the store for the next scene.
TEST_F(EnergyTest, PointAddedInMemoryReachesTheStoreAlsoWhenItFillsEnergy) {
  for (int before : {4, 5}) {
    SCOPED_TRACE(before);
    TestWorld w;
    w.store.SetFloat("FirstStartBool", 0);
    w.store.SetInt("Total_Energy", before);
    w.store.SetString("Next_Energy_Time", FormatDateTime(w.clock.Now().AddSeconds(300)));
    auto& energy = w.Spawn<EnergyManagerHelper>("Energy");
    w.Frame();
    energy.Total_Energy += 1;
    w.Frame(3);
    EXPECT_FALSE(energy.Restoring());
    EXPECT_EQ(w.store.GetInt("Total_Energy"), before + 1);
    EXPECT_EQ(w.Spawn<EnergyManagerHelper>("NextScene").Total_Energy, before + 1);
  }
}

TEST_F(EnergyTest, FirstStartClearsTheStoreOnce) {
  for (bool markerStored : {false, true}) {
    SCOPED_TRACE(markerStored);
    TestWorld w;
    if (markerStored) w.store.SetFloat("FirstStartBool", 1);
    w.store.SetFloat("Gold", 100);
    // The language the player chose on the boot scene just before is theirs, not a
    // leftover: it survives the reset, or the language panel comes back at the next start.
    w.store.SetFloat("LanguageFistStart", 1);
    w.store.SetString("Language", "ru");

    w.Spawn<EnergyManagerHelper>("Energy");
    EXPECT_FALSE(w.store.HasKey("Gold"));
    EXPECT_EQ(w.store.GetFloat("LanguageFistStart"), 1.0f);
    EXPECT_EQ(w.store.KindOf("LanguageFistStart"), engine::StoreKind::Float);
    EXPECT_EQ(w.store.GetString("Language"), "ru");
    EXPECT_EQ(w.store.KindOf("FirstStartBool"), engine::StoreKind::Float);
    EXPECT_EQ(w.store.GetFloat("FirstStartBool"), 0.0f);

    // The next scene's keeper keeps what was stored since.
    w.store.SetFloat("Gold", 40);
    w.Spawn<EnergyManagerHelper>("Energy2");
    EXPECT_EQ(w.store.GetFloat("Gold"), 40.0f);
  }
}

// A text that does not read back (a damaged key, another device's form) counts as now:
// the point is due at once and the key is written back readable.
TEST_F(EnergyTest, UnreadableStoredTimesReadAsNow) {
  for (const char* text : {"not a date", "01.03.2026 12:00", "2026-02-30 10:00:00", "   "}) {
    SCOPED_TRACE(text);
    TestWorld w;
    w.store.SetFloat("FirstStartBool", 0);
    w.store.SetInt("Total_Energy", 2);
    w.store.SetString("Next_Energy_Time", text);
    w.store.SetString("Last_Added_Time", text);
    const DateTime start = w.clock.Now();

    auto& energy = w.Spawn<EnergyManagerHelper>("Energy");
    EXPECT_EQ(energy.Next_Energy_Time, start);
    w.Frame(2);
    EXPECT_EQ(energy.Total_Energy, 3);
    EXPECT_EQ(energy.Next_Energy_Time, start.AddSeconds(600));
    EXPECT_TRUE(engine::ParseDateTime(w.store.GetString("Next_Energy_Time")).has_value());
    EXPECT_TRUE(engine::ParseDateTime(w.store.GetString("Last_Added_Time")).has_value());
  }
}

// After the device clock was turned back the stored due time lies far ahead; the wait is
// capped at one period instead of lasting until the clock catches up.
TEST_F(EnergyTest, DueTimeFromATurnedBackClockIsCappedAtOnePeriod) {
  const DateTime now = tw.clock.Now();
  StoreEnergy(3, now.AddHours(24 * 365), now.AddHours(24 * 365));
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  EXPECT_EQ(energy.Next_Energy_Time, now.AddSeconds(600));
  EXPECT_EQ(energy.LastAddedTime(), now);
  tw.clock.Set(now.AddSeconds(601));
  tw.Frame();
  EXPECT_EQ(energy.Total_Energy, 4);
}

// The clock turned back by a week while the scene runs: the due time, set under the old
// clock, must not hold the next point back until the clock has caught up again.
TEST_F(EnergyTest, ClockTurnedBackDuringTheSceneKeepsEnergyComingBack) {
  const DateTime now = tw.clock.Now();
  StoreEnergy(3, now.AddSeconds(300), now);
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  tw.Frame();
  const DateTime back = now.AddHours(-24 * 7);
  tw.clock.Set(back);
  tw.Frame();
  EXPECT_LE(energy.Next_Energy_Time, back.AddSeconds(600));
  tw.clock.Set(back.AddSeconds(601));
  tw.Frame();
  EXPECT_EQ(energy.Total_Energy, 4);
  EXPECT_EQ(tw.store.GetInt("Total_Energy"), 4);
}

// Stored counts a damaged store can hold: brought within 0 .. twice the maximum and
// written back; a count above the maximum that play can reach is kept.
TEST_F(EnergyTest, StoredEnergyOutsideItsRangeIsBroughtWithinIt) {
  struct Case {
    int stored, loaded;
  };
  for (const Case& c : {Case{100, 10}, Case{INT32_MIN, 0}, Case{-1, 0}, Case{6, 6}, Case{INT32_MAX, 10}}) {
    SCOPED_TRACE(c.stored);
    TestWorld w;
    w.store.SetFloat("FirstStartBool", 0);
    w.store.SetInt("Total_Energy", c.stored);
    auto& energy = w.Spawn<EnergyManagerHelper>("Energy");
    EXPECT_EQ(energy.Total_Energy, c.loaded);
    EXPECT_EQ(w.store.GetInt("Total_Energy"), c.loaded);
  }
}

// A due time in year 1 under a clock in year 9999, with the lowest count: one frame's
// catch-up is bounded by the energy ceiling, never by the size of the jump.
TEST_F(EnergyTest, HugeClockJumpCatchesUpInOneBoundedStep) {
  tw.store.SetInt("Total_Energy", INT32_MIN);
  tw.store.SetString("Next_Energy_Time", "0001-01-01 00:00:00");
  tw.store.SetString("Last_Added_Time", "0001-01-01 00:00:00");
  tw.clock.Set(DateTime::FromCivil(9999, 12, 31, 23, 0, 0));
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  tw.Frame(2);
  EXPECT_EQ(energy.Total_Energy, 5);
  EXPECT_FALSE(energy.Restoring());
}

// Fractions of a second are lost on every save, as the stored text has whole seconds.
TEST_F(EnergyTest, ReloadedKeeperContinuesFromStoredTimes) {
  StoreEnergy(5, tw.clock.Now(), tw.clock.Now());
  tw.clock.AdvanceSeconds(0.25);
  auto& first = tw.Spawn<EnergyManagerHelper>("Energy");
  const DateTime spent = tw.clock.Now();
  first.Use_Energy();
  tw.Frame();

  auto& second = tw.Spawn<EnergyManagerHelper>("NextScene");
  EXPECT_EQ(second.Total_Energy, 4);
  EXPECT_EQ(second.Next_Energy_Time.ticks, spent.AddSeconds(600).ticks / kTicksPerSecond * kTicksPerSecond);
}

// While energy comes back the keeper's values stand in the store: whatever changed them in
// between (another keeper, the driver's store commands, a cleared store) is put back by the
// next frame, and only then; an idle frame leaves the store as it is.
TEST_F(EnergyTest, StoredEnergyIsPutBackAfterAnyChangeWhileComingBack) {
  StoreEnergy(3, tw.clock.Now().AddSeconds(300), tw.clock.Now());
  auto& energy = tw.Spawn<EnergyManagerHelper>("Energy");
  tw.Frame();
  ASSERT_TRUE(energy.Restoring());
  const std::string next = tw.store.GetString("Next_Energy_Time");
  const std::string last = tw.store.GetString("Last_Added_Time");
  struct Case {
    const char* what;
    void (*change)(engine::KeyValueStore&);
  };
  const Case cases[] = {
      {"another count", [](engine::KeyValueStore& s) { s.SetInt("Total_Energy", 1); }},
      {"the count as a float", [](engine::KeyValueStore& s) { s.SetFloat("Total_Energy", 3); }},
      {"another due time", [](engine::KeyValueStore& s) { s.SetString("Next_Energy_Time", "2020-01-01 00:00:00"); }},
      {"a time as a number", [](engine::KeyValueStore& s) { s.SetInt("Last_Added_Time", 7); }},
      {"a key deleted", [](engine::KeyValueStore& s) { s.DeleteKey("Next_Energy_Time"); }},
      {"everything cleared", [](engine::KeyValueStore& s) { s.DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(tw.store);
    tw.Frame();
    EXPECT_EQ(tw.store.KindOf("Total_Energy"), engine::StoreKind::Int);
    EXPECT_EQ(tw.store.GetInt("Total_Energy"), 3);
    EXPECT_EQ(tw.store.GetString("Next_Energy_Time"), next);
    EXPECT_EQ(tw.store.GetString("Last_Added_Time"), last);
    const uint64_t after = tw.store.Revision();
    tw.Frame(3);
    EXPECT_EQ(tw.store.Revision(), after) << "an idle frame wrote";
  }
  EXPECT_EQ(energy.Total_Energy, 3);
}

TEST(EnergyHelperTest, CountsInFloatsAndShowsItsTexts) {
  TestWorld tw;
  tw.store.SetFloat("Total_Energy", 3);
  auto& texts = tw.world->Create("Texts");
  auto& energyText = texts.Add<engine::Text>();
  auto& timerObj = tw.world->Create("Timer");
  auto& timerText = timerObj.Add<engine::Text>();

  auto& holder = tw.world->Create("Energy");
  holder.SetActive(false);
  auto& energy = holder.Add<EnergyHelper>();
  energy.Energy_Text = &energyText;
  energy.Timer_Text = &timerText;
  holder.SetActive(true);

  // No first-start reset here, and the 30 s period.
  EXPECT_TRUE(tw.store.HasKey("Total_Energy"));
  EXPECT_EQ(energy.Total_Energy, 3.0f);
  EXPECT_EQ(energyText.text, "3");

  energy.Next_Energy_Time = tw.clock.Now().AddSeconds(3725);
  energy.UpdateTimer();
  EXPECT_EQ(timerText.text, "01:02:05");

  energy.Next_Energy_Time = tw.clock.Now().AddSeconds(12);
  tw.Frame();
  energy.Use_Energy();
  EXPECT_EQ(energyText.text, "2");
  tw.clock.AdvanceSeconds(12 + 30 + 30 + 1);
  tw.Frame(2);
  EXPECT_EQ(energy.Total_Energy, 5.0f);
  EXPECT_EQ(timerText.text, "Full");
  EXPECT_EQ(tw.store.KindOf("Total_Energy"), engine::StoreKind::Float);

  // The game's keeper reads the float key as an int.
  tw.store.SetFloat("FirstStartBool", 0);
  tw.store.SetFloat("Total_Energy", 2);
  EXPECT_EQ(tw.Spawn<EnergyManagerHelper>("Manager").Total_Energy, 2);
}

}  // namespace
}  // namespace game
