/*
 * Drives the two rewarded advert placements of a battle, the mana refill and the doubled gold box,
 * against a test advert service that can finish, close or fail an advert on command. A placement
 * requests its advert early, shows it when the player chooses to watch, and pays through the
 * shared GameHelper and InvHelper only after it was watched to the end. The fixture freezes game
 * time as the real offer does, so loading and paying must work at time scale 0. Results of a
 * watched advert are checked after another frame has run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/GameHelper.h"
#include "progression/InvHelper.h"
#include "services/DoubleGoldFinishLvlAD.h"
#include "services/ManaAD.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Maps each placement's name to the advert unit it should request; the tests expect exactly these
// ids back.
nlohmann::json AdvertSettings() {
  return {{"adverts", {{"ManaAD", "unit-mana"}, {"DoubleGoldFinishLvlAD", "unit-gold"}}}};
}

// A battle paused on the mana offer: 1 of the inventory's 5 mana left, the offer panel
// up, time stopped.
class BattleAdvertTest : public ::testing::Test {
 protected:
  // The order matters. The inventory exists before the components that use it, and the controller
  // stays switched off until its panels are assigned, so it never starts with null ones.
  void SetUp() override {
    tw.adverts.Initialize();
    inventory = &InvHelper::Ensure(*tw.world);
    inventory->Mana = 5;
    inventory->Gold = 100;
    inventory->NoAdsShop = 0;

    auto& controllerObj = tw.world->Create("GameHelper");
    controllerObj.SetActive(false);
    match = &controllerObj.Add<GameHelper>();
    manaPanel = &tw.world->Create("ManaAds_Panel");
    boxPanel = &tw.world->Create("BoxRewardADV_Panel");
    boxPanel->SetActive(false);
    match->ManaAds_Panel = manaPanel;
    match->BoxRewardADV_Panel = boxPanel;
    controllerObj.SetActive(true);

    mana = &tw.Spawn<ManaAD>("ManaAD");
    gold = &tw.Spawn<DoubleGoldFinishLvlAD>("DoubleGoldFinishLvlAD");
    tw.Frame();  // every Start has run

    // Set after the frame that ran each Start, so that no start-up code can overwrite the paused
    // state the tests begin from.
    match->PlayerMana = 1;
    match->PauseBool = true;
    match->BoxGoldRewardx2 = 40;
    tw.world->SetTimeScale(0);
  }

  void LoadAdverts() { tw.Frame(40); }  // loads finish in unscaled time, also while paused

  // Also serves as the check that nothing was paid: panel up, game paused, time stopped and mana
  // still at 1.
  bool ManaOfferOpen() const {
    return manaPanel->ActiveSelf() && match->PauseBool && tw.world->TimeScale() == 0 && match->PlayerMana == 1;
  }
  void ExpectManaRefilledAndResumed() const {
    // The refill sets mana to the inventory's full 5; it does not add 5 to the 1 that was left.
    EXPECT_EQ(match->PlayerMana, 5.0f);
    EXPECT_FALSE(manaPanel->ActiveSelf());
    EXPECT_FALSE(match->PauseBool);
    EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  }

  TestWorld tw{AdvertSettings()};
  InvHelper* inventory = nullptr;
  GameHelper* match = nullptr;
  engine::GameObject* manaPanel = nullptr;
  engine::GameObject* boxPanel = nullptr;
  ManaAD* mana = nullptr;
  DoubleGoldFinishLvlAD* gold = nullptr;
};

TEST_F(BattleAdvertTest, EachPlacementUsesItsUnitFromTheSettings) {
  EXPECT_EQ(mana->AdUnitId(), "unit-mana");
  EXPECT_EQ(gold->AdUnitId(), "unit-gold");
  LoadAdverts();
  EXPECT_TRUE(tw.adverts.IsLoaded(mana->Advert()));
  EXPECT_TRUE(tw.adverts.IsLoaded(gold->Advert()));
}

TEST_F(BattleAdvertTest, WatchedManaAdvertRefillsOnceAndLoadsTheNext) {
  LoadAdverts();
  mana->UserChoseToWatchAd();
  ASSERT_TRUE(tw.adverts.Showing());
  EXPECT_EQ(tw.adverts.ShowingUnit(), "unit-mana");
  EXPECT_TRUE(ManaOfferOpen());  // nothing is paid before the advert is watched

  ASSERT_TRUE(tw.adverts.WatchToEnd());
  tw.Frame();
  ExpectManaRefilledAndResumed();

  // One reward per advert: the close that follows pays nothing more.
  match->PlayerMana = 2;
  // Mana was lowered to 2 first, so a second payment would show up as 5. The 40 frames also give
  // the next advert time to load.
  tw.Frame(40);
  EXPECT_EQ(match->PlayerMana, 2.0f);
  EXPECT_TRUE(tw.adverts.IsLoaded(mana->Advert()));
}

TEST_F(BattleAdvertTest, ClosingTheAdvertEarlyPaysNothingAndLoadsTheNext) {
  LoadAdverts();
  mana->UserChoseToWatchAd();
  // The advert ends without its reward, so the offer stays open and the player can try again with
  // the next one.
  ASSERT_TRUE(tw.adverts.CloseEarly());
  tw.Frame(40);
  EXPECT_TRUE(ManaOfferOpen());
  EXPECT_TRUE(tw.adverts.IsLoaded(mana->Advert()));
}

TEST_F(BattleAdvertTest, NoAdvertsFlagPaysAtOnceWithoutAnAdvert) {
  inventory->NoAdsShop = 1;
  // Runs once before an advert is ready and once after, because the flag must win in both cases.
  // The first round closes the offer, so its state is put back at the start of each.
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    if (loaded) LoadAdverts();
    match->PlayerMana = 1;
    match->PauseBool = true;
    manaPanel->SetActive(true);
    tw.world->SetTimeScale(0);

    mana->UserChoseToWatchAd();
    EXPECT_FALSE(tw.adverts.Showing());
    ExpectManaRefilledAndResumed();
  }
}

TEST_F(BattleAdvertTest, FailedLoadLeavesTheButtonInertUntilTheNextRequest) {
  // The first load is under way; it and every load completing now fails.
  tw.adverts.SetLoadsFail(true);
  LoadAdverts();
  mana->UserChoseToWatchAd();
  EXPECT_FALSE(tw.adverts.Showing());
  EXPECT_TRUE(ManaOfferOpen());

  // Not retried on its own, even once loads work again.
  tw.adverts.SetLoadsFail(false);
  tw.Frame(60);
  EXPECT_FALSE(tw.adverts.IsLoaded(mana->Advert()));

  // An explicit request is what brings the button back to life after a failed load.
  mana->AdRequest();
  LoadAdverts();
  mana->UserChoseToWatchAd();
  EXPECT_TRUE(tw.adverts.Showing());
}

TEST_F(BattleAdvertTest, WatchedLevelEndAdvertTakesTheDoubledBox) {
  LoadAdverts();
  gold->UserChoseToWatchAd();
  ASSERT_TRUE(tw.adverts.WatchToEnd());
  tw.Frame();
  // The 100 gold held plus the box's 40 gives 140. The amount is added as it stands, without
  // doubling it again, and is saved to the store as well.
  EXPECT_EQ(inventory->Gold, 140.0f);
  EXPECT_EQ(tw.store.GetFloat("Gold"), 140.0f);
  EXPECT_TRUE(boxPanel->ActiveSelf());
  EXPECT_TRUE(ManaOfferOpen());  // the other placement pays nothing
}

TEST_F(BattleAdvertTest, DestroyedPlacementDropsItsAdvert) {
  LoadAdverts();
  mana->UserChoseToWatchAd();
  // Destroyed while its advert is on screen: the advert must go with it, and no reward may reach
  // the match afterwards.
  tw.world->Destroy(&mana->object());
  tw.Frame();
  EXPECT_FALSE(tw.adverts.Showing());
  tw.Frame(2);
  EXPECT_TRUE(ManaOfferOpen());
}

}  // namespace
}  // namespace game
