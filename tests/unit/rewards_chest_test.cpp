/*
 * Checks the two chests of the menu, the one on a timer and the one bought with stars, together
 * with the countdown text they rely on. The fixtures wire a component to its panels and labels
 * while its object is inactive, then activate it and run a frame, so it starts with all references
 * in place. The tests press the buttons directly, move the clock by hand and compare gold, stored
 * values and visible panels. A restart is imitated by destroying the chest and building another on
 * the same world, whose store and clock carry on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu/BoxStarsHelper.h"
#include "menu/DoubleGoldChestAD.h"
#include "menu/DoubleGoldStarChestAD.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/RewardWait.h"
#include "progression/InvHelper.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;

nlohmann::json Units() { return {{"adverts", {{"DoubleGoldChestAD", "chest"}, {"DoubleGoldStarChestAD", "stars"}}}}; }

struct Chest {
  // The object is switched off before the component is added, so its start is held back until the
  // fields below are set. Activating it earlier would start the chest with null labels and panels.
  explicit Chest(TestWorld& tw) : tw(tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    auto& obj = tw.world->Create("LuckyBoxHelper");
    obj.SetActive(false);
    chest = &obj.Add<LuckyBoxHelper>();
    chest->GoldValue = 50;
    chest->TimerChestText = &tw.world->Create("TimerChestText").Add<engine::Text>();
    chest->GoldValueRec_Text = &tw.world->Create("GoldValueRec_Text").Add<engine::Text>();
    chest->ChestB = &tw.world->Create("ChestB").Add<engine::Button>();
    chest->Timer_Panel = &tw.world->Create("Timer_Panel");
    chest->NagradaPanel = &tw.world->Create("NagradaPanel");
    chest->NagradaPanel->SetActive(false);
    chest->AdvNagradaPanel = &tw.world->Create("AdvNagradaPanel");
    chest->AdvNagradaPanel->SetActive(false);
    obj.SetActive(true);
    tw.Frame();
  }
  // Held by reference, so the world must outlive the fixture.
  TestWorld& tw;
  InvHelper* inventory = nullptr;
  LuckyBoxHelper* chest = nullptr;
};

// A started second counts as whole: 179.99 becomes 180 and reads 03:00, while 179.0 reads 02:59.
// Negative time reads as zero. From one hour on the hours appear without the flag, as 7500 = 2 *
// 3600 + 5 * 60 gives 2:05:00. The huge value stops at 277777:46:40, which is 1,000,000,000
// seconds, so it cannot overflow the conversion.
TEST(CountdownText, RoundsUpToWholeSecondsAndShowsHoursOnlyWhenThereAreAny) {
  struct Case {
    double seconds;
    bool hours;
    const char* text;
  } cases[] = {{180, false, "03:00"}, {179.99, false, "03:00"}, {179.0, false, "02:59"}, {59.7, false, "01:00"},
               {0.3, false, "00:01"}, {0, false, "00:00"},      {-4, false, "00:00"},   {7500, false, "2:05:00"},
               {7200, true, "2:00:00"}, {7199.5, true, "2:00:00"}, {7199, true, "1:59:59"}, {259200, true, "72:00:00"},
               {1e300, false, "277777:46:40"}};
  for (const auto& c : cases) EXPECT_EQ(CountdownText(c.seconds, c.hours), c.text) << c.seconds;
}

TEST(LuckyBox, NewPlayerFindsTheChestOpen) {
  TestWorld tw;
  Chest c(tw);
  EXPECT_EQ(c.chest->TimerChestText->text, "Open");
  EXPECT_TRUE(c.chest->ChestB->interactable);
  EXPECT_FALSE(c.chest->Timer_Panel->ActiveSelf());
}

// The wait is 180 seconds: 60 pass before the chest is rebuilt and 120 after. The rebuilt chest
// must read 02:00 at once, which shows that the wait is counted from a stored start and not from
// the moment the menu opens.
TEST(LuckyBox, TakingPaysOnceAndWaitsAcrossARestart) {
  TestWorld tw;
  {
    Chest c(tw);
    const float gold = c.inventory->Gold;
    c.chest->ChestClick();
    EXPECT_TRUE(c.chest->NagradaPanel->ActiveSelf());
    c.chest->TakeChest();
    c.chest->TakeChest();  // a second quick tap
    EXPECT_EQ(c.inventory->Gold, gold + 50);
    // Gold is compared in the store as well, with no frame in between, so the payment must be
    // saved within TakeChest itself.
    EXPECT_EQ(tw.store.GetFloat("Gold"), gold + 50);
    EXPECT_EQ(tw.store.GetInt("IsChest"), 1);
    tw.Frame();
    EXPECT_EQ(c.chest->TimerChestText->text, "03:00");
    EXPECT_FALSE(c.chest->ChestB->interactable);
    EXPECT_TRUE(c.chest->Timer_Panel->ActiveSelf());
    tw.clock.AdvanceSeconds(60);
    tw.Frame();
    EXPECT_EQ(c.chest->TimerChestText->text, "02:00");
    // Only the chest object goes. What the next one knows of the wait has to come from what was
    // saved.
    tw.world->Destroy(&c.chest->object());
    tw.Frame();
  }
  Chest again(tw);
  EXPECT_EQ(again.chest->TimerChestText->text, "02:00");
  EXPECT_FALSE(again.chest->ChestB->interactable);
  tw.clock.AdvanceSeconds(120);
  tw.Frame();
  EXPECT_EQ(again.chest->TimerChestText->text, "Open");
  EXPECT_TRUE(again.chest->ChestB->interactable);
}

// Setting the clock a week back leaves the full three minutes, neither an open chest nor a week of
// waiting. Going 14 days forward then lands a week past the original start, far beyond 180
// seconds, so the chest opens.
TEST(LuckyBox, ClockSetBackNeverReopensNorProlongsTheWait) {
  TestWorld tw;
  Chest c(tw);
  c.chest->ChestClick();
  c.chest->TakeChest();
  const float gold = c.inventory->Gold;
  tw.clock.AdvanceSeconds(-7 * 86400.0);
  tw.Frame();
  EXPECT_EQ(c.chest->TimerChestText->text, "03:00");
  c.chest->TakeChest();
  EXPECT_EQ(c.inventory->Gold, gold);
  tw.clock.AdvanceSeconds(14 * 86400.0);
  tw.Frame();
  EXPECT_EQ(c.chest->TimerChestText->text, "Open");
  // The reward panel is closed first, as a player would do, before the chest is clicked for its
  // next round.
  c.chest->NagradaPanel_False();
  c.chest->ChestClick();
  // Taken twice again: the double tap guard must work on every round, not just on the first.
  c.chest->TakeChest();
  c.chest->TakeChest();
  EXPECT_EQ(c.inventory->Gold, gold + 50) << "a week forward pays one chest";
}

// IsChest says that a wait was running, so the stored text alone decides. Text that is empty, not
// numeric, negative or too long for a 64-bit integer counts as a wait that is over, so damaged
// data cannot lock the chest. A readable start in the far future is cut to one full wait.
TEST(LuckyBox, StoredStartsReadAsOverOrAsAFreshWait) {
  struct Case {
    const char* text;
    const char* reads;
  } cases[] = {{"", "Open"},
               {"not a number", "Open"},
               {"-5", "Open"},
               {"123456789012345678901234567890", "Open"},
               {"3155378975999999999", "03:00"}};  // the last moment of year 9999: a fresh wait
  for (const auto& c : cases) {
    TestWorld tw;
    tw.store.SetInt("IsChest", 1);
    tw.store.SetString("ProfitChest", c.text);
    Chest chest(tw);
    EXPECT_EQ(chest.chest->TimerChestText->text, c.reads) << c.text;
  }
}

TEST(LuckyBox, AdvertPaysTheGoldOnceMoreAndRestartsTheWait) {
  TestWorld tw(Units());
  tw.adverts.Initialize();
  Chest c(tw);
  auto& ad = tw.Spawn<DoubleGoldChestAD>("DoubleGoldChestAD");
  tw.Frame(40);
  const float gold = c.inventory->Gold;
  c.chest->ChestClick();
  c.chest->TakeChest();
  ad.UserChoseToWatchAd();
  tw.Frame();
  tw.adverts.WatchToEnd();
  tw.Frame(2);
  // The gold comes in two parts, 50 from TakeChest and 50 from the advert, while the label names
  // just the advert's share.
  EXPECT_EQ(c.inventory->Gold, gold + 100);
  EXPECT_EQ(c.chest->GoldValueRec_Text->text, "+50");
  EXPECT_TRUE(c.chest->AdvNagradaPanel->ActiveSelf());
  c.chest->NagradaPanel_False();
  EXPECT_FALSE(c.chest->AdvNagradaPanel->ActiveSelf());
  EXPECT_FALSE(c.chest->NagradaPanel->ActiveSelf());
}

// Built like Chest, inactive until wired. The two rewards differ on purpose, 60 and 150, so the
// amount paid tells which path was taken.
struct StarBox {
  explicit StarBox(TestWorld& tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    panel = &tw.world->Create("BoxForStarsPanel");
    auto& obj = tw.world->Create("BoxStarsHelper");
    obj.SetActive(false);
    box = &obj.Add<BoxStarsHelper>();
    box->ThisPanel = panel;
    box->GoldReward = 60;
    box->GoldRewardx2 = 150;
    box->GoldValue_Text = &tw.world->Create("GoldValue_Text").Add<engine::Text>();
    box->GoldValuex2_Text = &tw.world->Create("GoldValuex2_Text").Add<engine::Text>();
    box->ReclamaNagradaPanel = &tw.world->Create("ReclamaNagradaPanel");
    box->ReclamaNagradaPanel->SetActive(false);
    obj.SetActive(true);
    tw.Frame();
  }
  InvHelper* inventory = nullptr;
  engine::GameObject* panel = nullptr;
  BoxStarsHelper* box = nullptr;
};

TEST(StarBox, PlainRewardPaysAndClosesAtOnce) {
  TestWorld tw;
  StarBox s(tw);
  EXPECT_EQ(s.box->GoldValue_Text->text, "+60");
  EXPECT_EQ(s.box->GoldValuex2_Text->text, "+150");
  const float gold = s.inventory->Gold;
  // The second call stands for a quick second tap and must add nothing, since the expected gold is
  // 60 and not 120.
  s.box->TakeNagrada();
  s.box->TakeNagrada();
  EXPECT_EQ(s.inventory->Gold, gold + 60);
  EXPECT_FALSE(s.panel->ActiveSelf());
}

TEST(StarBox, AdvertPaysTheLargerRewardInsteadAndItsPanelCloses) {
  TestWorld tw(Units());
  tw.adverts.Initialize();
  StarBox s(tw);
  auto& ad = tw.Spawn<DoubleGoldStarChestAD>("DoubleGoldStarChestAD");
  tw.Frame(40);
  const float gold = s.inventory->Gold;
  ad.UserChoseToWatchAd();
  tw.Frame();
  tw.adverts.WatchToEnd();
  tw.Frame(2);
  // The advert's reward replaces the plain one: 150 is paid, not 60 + 150 = 210.
  EXPECT_EQ(s.inventory->Gold, gold + 150);
  EXPECT_TRUE(s.box->ReclamaNagradaPanel->ActiveSelf());
  s.box->TakeNagrada();  // the plain button behind the advert panel pays nothing more
  EXPECT_EQ(s.inventory->Gold, gold + 150);
  // Opened by hand so that the next call has something to close. Without this the check could pass
  // on a panel that was already hidden.
  s.panel->SetActive(true);
  s.box->ReclamaRewardFalse();
  EXPECT_FALSE(s.panel->ActiveSelf());
  EXPECT_FALSE(s.box->ReclamaNagradaPanel->ActiveSelf());
}

TEST(StarBox, EveryOpeningPaysOnceEvenWhenClosedByTheBackdrop) {
  TestWorld tw;
  StarBox s(tw);
  const float gold = s.inventory->Gold;
  s.box->TakeNagrada_Reclama();
  s.panel->SetActive(false);  // closed without its button
  // This frame runs while the panel is hidden, giving the box the chance to notice that one
  // opening has ended before the next begins.
  tw.Frame();
  s.panel->SetActive(true);
  s.box->TakeNagrada();
  // Each opening pays once: 150 from the first and 60 from the second, 210 in all. No frame runs
  // after reopening, so the box must be ready to pay at once.
  EXPECT_EQ(s.inventory->Gold, gold + 150 + 60);
}

}  // namespace
}  // namespace game
