/*
 * Drives the timed sale offer and the pack shop through a simulated world in which the test steers
 * the clock, the store and the purchase sheet. Menu and Shop wire their objects while inactive,
 * activate them and run one frame; a test then moves time or a purchase, runs frames and reads
 * fields, texts and saved values. The inventory and the store belong to the TestWorld, so a second
 * Menu or Shop built on the same world plays a return to the scene or a restart, with saved state
 * carried over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu/DonatShop.h"
#include "menu/SaleTimer.h"
#include "menu/UpgradesHelper.h"
#include "platform/services/purchase_service.h"
#include "progression/InvHelper.h"
#include "services/StorePurchase.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;
using engine::PurchaseResult;

constexpr double kHour = 3600.0, kDay = 86400.0;

// One menu entry with the sale offer; LevelActivator 3.
struct Menu {
  // Sets the completed level before the timer exists, because the first frame already decides from
  // it whether the offer starts.
  explicit Menu(TestWorld& tw, float completed) : tw(tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    inventory->Campaigning_Complete_Level = completed;
    shop = &tw.world->Create("ShopPanel");
    shop->SetActive(false);
    auto& obj = tw.world->Create("SaleTimer");
    // Stays inactive until every reference below is set, so that the timer does not start with
    // null texts and buttons.
    obj.SetActive(false);
    sale = &obj.Add<SaleTimer>();
    sale->LevelActivator = 3;
    sale->ShopPanel = shop;
    sale->SaleTimeText = &tw.world->Create("SaleTimeText").Add<engine::Text>();
    sale->NotSaleText = &tw.world->Create("NotSaleText").Add<engine::Text>();
    sale->SaleButton = &tw.world->Create("SaleButton");
    sale->NotSaleButton = &tw.world->Create("NotSaleButton");
    sale->BoughtButton = &tw.world->Create("BoughtButton");
    sale->ExclamSaleImage = &tw.world->Create("ExclamSaleImage");
    obj.SetActive(true);
    tw.Frame();
  }
  // Leaves the menu (the scene goes); `quit` also runs the application's quit.
  void Leave(bool quit) {
    // Quit runs while the timer still exists, so it can record the quit time that the next menu
    // measures the absence from.
    if (quit) tw.world->Quit();
    // The inventory's object is spared, as its values outlive a scene. Everything else goes, so
    // sale and shop must not be used after this call.
    for (auto* o : tw.world->Objects())
      if (o->Get<InvHelper>() == nullptr) tw.world->Destroy(o);
    tw.Frame();
  }
  // Draining empties the log, so each call returns only the lines written since the one before.
  std::vector<std::string> Log() { return tw.log.Drain(); }
  TestWorld& tw;
  InvHelper* inventory = nullptr;
  engine::GameObject* shop = nullptr;
  SaleTimer* sale = nullptr;
};

TEST(SaleOffer, StartsAtExactlyTheLevelCountAndOpensTheShopOnce) {
  TestWorld tw;
  // Level 3 equals LevelActivator 3, the one value that starts the offer.
  Menu m(tw, 3);
  EXPECT_EQ(m.sale->SaleActivator, 1.0f);
  EXPECT_TRUE(m.shop->ActiveSelf());
  EXPECT_TRUE(m.sale->SaleButton->ActiveSelf());
  EXPECT_TRUE(m.sale->ExclamSaleImage->ActiveSelf());
  EXPECT_EQ(m.sale->SaleTimeText->text, "2:00:00");
  // Sixty frames make one second of game time, which takes the text from 2:00:00 to 1:59:59.
  tw.Frame(60);
  EXPECT_EQ(m.sale->SaleTimeText->text, "1:59:59");
  // Closes the shop as a player would; a timer that opened it on every frame of a running offer
  // would bring it back within the next second.
  m.shop->SetActive(false);
  tw.Frame(60);
  EXPECT_FALSE(m.shop->ActiveSelf());
}

TEST(SaleOffer, NeverStartsForAPlayerPastTheLevelCount) {
  TestWorld tw;
  Menu m(tw, 4);
  tw.Frame();
  EXPECT_EQ(m.sale->SaleActivator, 0.0f);
  EXPECT_FALSE(m.shop->ActiveSelf());
  // The button is active because Menu creates it so, not because an offer runs.
  EXPECT_TRUE(m.sale->SaleButton->ActiveSelf()) << "nothing of the offer is touched";
}

TEST(SaleOffer, RunsTwoHoursPausesSeventyTwoAndComesBackOpeningTheShopAgain) {
  TestWorld tw;
  Menu m(tw, 3);
  m.shop->SetActive(false);
  tw.clock.AdvanceSeconds(2 * kHour);
  // The change takes two frames: the first sets PremiumSale to 0, the second swaps the buttons and
  // writes the pause text.
  tw.Frame();
  EXPECT_EQ(m.sale->PremiumSale, 0.0f);
  tw.Frame();
  EXPECT_FALSE(m.sale->SaleButton->ActiveSelf());
  EXPECT_TRUE(m.sale->NotSaleButton->ActiveSelf());
  EXPECT_FALSE(m.sale->ExclamSaleImage->ActiveSelf());
  EXPECT_EQ(m.sale->NotSaleText->text, "72:00:00");
  EXPECT_FALSE(m.shop->ActiveSelf());
  tw.clock.AdvanceSeconds(72 * kHour);
  tw.Frame();
  EXPECT_EQ(m.sale->PremiumSale, 1.0f);
  EXPECT_TRUE(m.sale->SaleButton->ActiveSelf());
  EXPECT_TRUE(m.shop->ActiveSelf());
  EXPECT_EQ(m.sale->SaleTimeText->text, "2:00:00");
}

TEST(SaleOffer, TakenPackShowsOnlyTheMarkerAcrossARestart) {
  TestWorld tw;
  {
    Menu m(tw, 3);
    m.sale->DonatPremiumSale();
    tw.Frame();
    EXPECT_TRUE(m.sale->BoughtButton->ActiveSelf());
    EXPECT_FALSE(m.sale->SaleButton->ActiveSelf());
    EXPECT_FALSE(m.sale->NotSaleButton->ActiveSelf());
    m.Leave(false);
  }
  // Three days are 72 hours, as long as a whole pause, yet a taken pack (PremiumSale 3) does not
  // turn back into an offer.
  tw.clock.AdvanceSeconds(3 * kDay);
  Menu m(tw, 5);
  EXPECT_EQ(m.sale->PremiumSale, 3.0f);
  EXPECT_TRUE(m.sale->BoughtButton->ActiveSelf());
  EXPECT_FALSE(m.sale->SaleButton->ActiveSelf());
}

TEST(SaleOffer, SevenDaysAwayRestartsTheOfferOnceSixDaysDoNot) {
  for (double days : {7.0, 6.0}) {
    TestWorld tw;
    {
      Menu m(tw, 3);
      // Takes the pack first, which leaves PremiumSale at 3, so a later 1 can only come from the
      // long absence.
      m.sale->DonatPremiumNoSale();
      m.Leave(true);
    }
    tw.clock.AdvanceSeconds(days * kDay);
    // Drops what was logged up to here, so that the size check below counts only the new menu's
    // lines.
    tw.log.Drain();
    {
      // Level 5 is past LevelActivator, so the level rule cannot start the offer here. Exactly 7.0
      // days already counts as long enough.
      Menu m(tw, 5);
      auto log = m.Log();
      ASSERT_EQ(log.size(), 2u);
      EXPECT_EQ(log[0], days == 7.0 ? "7d, 0h ,0m ,0c" : "6d, 0h ,0m ,0c");
      EXPECT_EQ(log[1], days == 7.0 ? "Good_Offline" : "Low_Offline");
      EXPECT_EQ(m.sale->PremiumSale, days == 7.0 ? 1.0f : 3.0f);
      EXPECT_EQ(m.shop->ActiveSelf(), days == 7.0);
      m.Leave(false);  // back from a battle, same run
    }
    // The clock has not moved since the last menu. If the absence were still measured from the old
    // quit time, the seven-day case would log Good_Offline and open the shop again.
    Menu again(tw, 5);
    EXPECT_FALSE(again.shop->ActiveSelf()) << "the shop opens once per restarted offer";
    EXPECT_EQ(again.Log().back(), "Low_Offline");
  }
}

TEST(SaleOffer, UnreadableQuitTimeSkipsOnlyTheAbsenceCheck) {
  TestWorld tw;
  {
    Menu m(tw, 3);
    m.Leave(true);
  }
  tw.store.SetString("GuaranteeSaleTime", "24.12.2026 08:00");
  // Thirty days would restart the offer if the quit time could be read. They also exceed offer and
  // pause together (74 hours), yet the first frame goes only one step, from offer to pause.
  tw.clock.AdvanceSeconds(30 * kDay);
  Menu m(tw, 5);
  EXPECT_TRUE(m.Log().empty());
  EXPECT_EQ(m.sale->PremiumSale, 0.0f) << "the offer ran out and its pause began";
  tw.Frame();
  EXPECT_TRUE(m.sale->NotSaleButton->ActiveSelf());
}

struct Shop {
  explicit Shop(TestWorld& tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    auto& obj = tw.world->Create("DonatShop");
    obj.SetActive(false);
    shop = &obj.Add<DonatShop>();
    // Sits on the same object as the shop, so destroying that object ends both.
    purchase = &obj.Add<StorePurchase>();
    shop->ValueGold_1 = 1000;
    shop->ValueStarterPack_1 = 2500;
    shop->BigPackBought_Button = &tw.world->Create("BigPackBought_Button");
    upgrades = &tw.Spawn<UpgradesHelper>("UpgradesHelper");
    // Left empty on purpose: Refreshed() takes any text here as proof that the count was
    // rewritten.
    upgrades->Count_Text_Bullet = &tw.world->Create("Count_Text_Bullet").Add<engine::Text>();
    obj.SetActive(true);
    tw.Frame();
  }
  InvHelper* inventory = nullptr;
  DonatShop* shop = nullptr;
  StorePurchase* purchase = nullptr;
  UpgradesHelper* upgrades = nullptr;
  // The upgrades panel's ball count was refreshed.
  bool Refreshed() const { return !upgrades->Count_Text_Bullet->text.empty(); }
};

TEST(PackShop, PackCreditsOnlyOnAPaidPurchaseOncePerPurchase) {
  TestWorld tw;
  Shop s(tw);
  const float gold = s.inventory->Gold;
  auto buy = [&] { return s.purchase->Buy("gold_1", "Pile of gold", "$0.99", [&] { s.shop->BuyGold_1(); }); };
  // The steps are a cancelled sheet, a failed payment and two paid ones, so the gold rises by 0,
  // 0, 1000 and 1000.
  struct Step {
    bool fail;
    bool confirm;
    float paid;
  } steps[] = {{false, false, 0}, {true, true, 0}, {false, true, 1000}, {false, true, 1000}};
  float expected = gold;
  for (const auto& step : steps) {
    tw.purchases.SetPurchasesFail(step.fail);
    ASSERT_TRUE(buy());
    EXPECT_FALSE(buy()) << "a second tap while the sheet is up buys nothing";
    ASSERT_TRUE(tw.purchases.Showing());
    if (step.confirm) {
      EXPECT_TRUE(tw.purchases.Confirm());
      EXPECT_FALSE(tw.purchases.Confirm());
      EXPECT_FALSE(tw.purchases.Cancel()) << "a payment under way cannot be called back";
    } else {
      EXPECT_TRUE(tw.purchases.Cancel());
    }
    // Gives the confirmed payment a second and a half to finish; the gold is credited only after
    // that, not by Confirm() itself.
    tw.Frame(90);
    expected += step.paid;
    EXPECT_EQ(s.inventory->Gold, expected);
    EXPECT_FALSE(tw.purchases.Showing());
    EXPECT_FALSE(s.purchase->Pending());
  }
  EXPECT_EQ(tw.purchases.PurchasedCount(), 2);
  EXPECT_EQ(tw.store.GetFloat("Gold"), expected);
}

TEST(PackShop, BonusBulletPackAndItsMarkerAfterARestart) {
  TestWorld tw;
  {
    Shop s(tw);
    // The button is created active, so false here means the shop hid it at its start.
    EXPECT_FALSE(s.shop->BigPackBought_Button->ActiveSelf());
    const float balls = s.inventory->BulletCount, fire = s.inventory->Bullet_1;
    s.shop->BuyBonusBulletPack();
    EXPECT_EQ(s.inventory->BulletCount, balls + 1);
    EXPECT_EQ(s.inventory->Bullet_1, fire + 3);
    EXPECT_EQ(s.inventory->NoAdsShop, 1.0f);
    EXPECT_EQ(tw.store.GetFloat("NoAdsShop"), 1.0f);
    EXPECT_TRUE(s.Refreshed());
    EXPECT_TRUE(s.shop->BigPackBought_Button->ActiveSelf());
    // The old marker goes with the shop, since the next Shop creates its own; that one can stay
    // visible only through state kept outside the shop.
    tw.world->Destroy(&s.shop->object());
    tw.world->Destroy(s.shop->BigPackBought_Button);
    tw.Frame();
  }
  Shop again(tw);
  EXPECT_TRUE(again.shop->BigPackBought_Button->ActiveSelf());
}

TEST(PackShop, StarterPackCreditsGoldChargesAndTheNoAdvertsFlag) {
  TestWorld tw;
  Shop s(tw);
  const float gold = s.inventory->Gold, bomb = s.inventory->Bullet_2;
  // Called directly, without the purchase sheet, to check the credit alone: 2500 is
  // ValueStarterPack_1 as set in Shop.
  s.shop->BuyStarterPack_1();
  EXPECT_EQ(s.inventory->Gold, gold + 2500);
  EXPECT_EQ(s.inventory->Bullet_2, bomb + 10);
  EXPECT_EQ(tw.store.GetFloat("Bullet_2"), bomb + 10);
  EXPECT_EQ(s.inventory->NoAdsShop, 1.0f);
  EXPECT_TRUE(s.Refreshed());
}

// A save that lost what was bought (erased, or damaged) gets the permanent packs back from
// the store at the shop's next start, once; spent goods (gold, charges) are not restored.
TEST(PackShop, BoughtPermanentPacksAreRestoredToASaveThatLostThem) {
  TestWorld tw;
  float balls = 0;
  {
    Shop s(tw);
    // Registers one callback for a new purchase and one for a restore. Buy() below passes no
    // callback, so the credit comes from the one given here.
    s.purchase->Offer("big", [&] { s.shop->BuyBonusBulletPack(); }, [&] { s.shop->RestoreBonusBulletPack(); });
    balls = s.inventory->BulletCount;
    ASSERT_TRUE(s.purchase->Buy("big", "Big pack", "$2.99"));
    ASSERT_TRUE(tw.purchases.Confirm());
    tw.Frame(90);
    EXPECT_EQ(s.inventory->BulletCount, balls + 1);
    EXPECT_TRUE(tw.purchases.Unacknowledged().empty());
    ASSERT_EQ(tw.purchases.Owned().size(), 1u);
    tw.world->Destroy(&s.shop->object());
    tw.Frame();
  }
  tw.store.DeleteAll();
  // The inventory object outlives the erased store and still holds the bought values, so they are
  // set back by hand to match a lost save.
  InvHelper& inv = InvHelper::Ensure(*tw.world);
  inv.BulletCount = balls;
  inv.NoAdsShop = 0;
  // The first start restores the pack and the second must add nothing: the count is balls + 1 both
  // times, never balls + 2.
  for (int start = 0; start < 2; ++start) {
    Shop s(tw);
    s.purchase->Offer("big", [&] { s.shop->BuyBonusBulletPack(); }, [&] { s.shop->RestoreBonusBulletPack(); });
    // Shop has already run its first frame before Offer() was called, so the restore needs another
    // one.
    tw.Frame();
    EXPECT_EQ(s.inventory->BulletCount, balls + 1) << "start " << start;
    EXPECT_EQ(tw.store.GetFloat("NoAdsShop"), 1.0f);
    EXPECT_EQ(tw.store.GetFloat("BigPackActivate"), 1.0f);
    EXPECT_TRUE(s.shop->BigPackBought_Button->ActiveSelf());
    tw.world->Destroy(&s.shop->object());
    tw.Frame();
  }
}

TEST(PackShop, ALeavingShopDropsItsOpenPurchase) {
  TestWorld tw;
  auto s = std::make_unique<Shop>(tw);
  const float gold = s->inventory->Gold;
  ASSERT_TRUE(s->purchase->Buy("gold_1", "Pile of gold", "$0.99", [&] { s->shop->BuyGold_1(); }));
  // The callback reaches the shop through s->shop, which is gone after this, so it must not run
  // any more.
  tw.world->Destroy(&s->shop->object());
  tw.Frame();
  EXPECT_FALSE(tw.purchases.Showing());
  tw.Frame(90);
  EXPECT_EQ(InvHelper::Ensure(*tw.world).Gold, gold);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every step back of the clock, during the offer or while the game was closed, leaves the
// time left where it was; the offer still ends two hours of real time after it began.
TEST(SaleOffer, AClockSteppedBackNeverLengthensTheOffer) {
  testing::TestWorld tw;
  double last = 0;
  {
    Menu m(tw, 3);
    tw.clock.AdvanceSeconds(1800);
    tw.Frame();
    last = m.sale->SaleSecondsLeft();
    EXPECT_NEAR(last, 5400, 1);
    // Compared with "at most" because each frame also uses up a little real time; a step back must
    // add nothing to the time left.
    for (double back : {60.0, 3600.0, 1.0, 86400.0}) {
      tw.clock.AdvanceSeconds(-back);
      tw.Frame();
      EXPECT_LE(m.sale->SaleSecondsLeft(), last) << "back " << back;
      EXPECT_EQ(m.sale->PremiumSale, 1.0f);
      last = m.sale->SaleSecondsLeft();
    }
    m.Leave(true);
  }
  tw.clock.AdvanceSeconds(-3600);  // and once more while the game was closed
  {
    // The level still equals LevelActivator, so an offer wrongly started afresh would show about
    // 7200 seconds left instead of at most last.
    Menu again(tw, 3);
    EXPECT_LE(again.sale->SaleSecondsLeft(), last);
    EXPECT_GT(again.sale->SaleSecondsLeft(), last - 1) << "the quit time is kept to the second";
    last = again.sale->SaleSecondsLeft();
    again.Leave(false);
  }
  tw.clock.AdvanceSeconds(-600);  // and while a battle was played
  Menu third(tw, 3);
  EXPECT_LE(third.sale->SaleSecondsLeft(), last);
  // Leaves about two seconds, and the three added below pass the end. The forward steps sum to
  // about 1800 + 5398 + 3 = 7201 seconds, just over two hours; the steps back count for nothing.
  tw.clock.AdvanceSeconds(last - 2);
  tw.Frame();
  EXPECT_EQ(third.sale->PremiumSale, 1.0f);
  tw.clock.AdvanceSeconds(3);
  tw.Frame();
  EXPECT_EQ(third.sale->PremiumSale, 0.0f) << "over when its time was up";
}

TEST(SaleOffer, ClockJumpsWhileTheShopIsOpenNeitherEndNorProlongTheOffer) {
  testing::TestWorld tw;
  Menu m(tw, 3);
  tw.clock.AdvanceSeconds(-7 * kDay);
  tw.Frame();
  EXPECT_EQ(m.sale->PremiumSale, 1.0f) << "a clock set back does not end the offer";
  EXPECT_EQ(m.sale->SaleTimeText->text, "2:00:00");
  // A forward step counts as time passed, measured from the set-back clock, so seven days use up
  // the two hours.
  tw.clock.AdvanceSeconds(7 * kDay);
  tw.Frame();
  EXPECT_EQ(m.sale->PremiumSale, 0.0f);
  tw.Frame();
  EXPECT_EQ(m.sale->NotSaleText->text, "72:00:00");
  tw.clock.AdvanceSeconds(-7 * kDay);
  tw.Frame();
  EXPECT_EQ(m.sale->NotSaleText->text, "72:00:00") << "nor makes the pause longer";
}

}  // namespace
}  // namespace game
