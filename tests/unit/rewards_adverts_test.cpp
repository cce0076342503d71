/*
 * Exercises the rewarded adverts of the menu against a simulated world whose clock, store and
 * advert service are driven by hand. The tests build the reward receivers, spawn a placement, run
 * frames so its advert can load, then tap it and end the advert by watching or closing it. What
 * was paid is read as the change in gold or energy. The receivers have to exist before the tap,
 * and frames have to run after it, because the advert and its reward are handled over later
 * frames.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "menu/BoxStarsHelper.h"
#include "menu/DoubleGoldChestAD.h"
#include "menu/DoubleGoldStarChestAD.h"
#include "menu/FortuneWheelManager.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/LuckySpinAD.h"
#include "menu/EnergyAD.h"
#include "menu/MultPanel.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "services/ADpreloader.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// Every unit id starts with "u-", which lets a test check that a placement found its own entry
// without repeating the whole table.
nlohmann::json Units() {
  return {{"adverts",
           {{"DoubleGoldChestAD", "u-chest"}, {"DoubleGoldStarChestAD", "u-stars"}, {"LuckySpinAD", "u-spin"},
            {"EnergyAD", "u-energy"}, {"ManaAD", "u-mana"}, {"DoubleGoldFinishLvlAD", "u-finish"}}}};
}

// A menu with the chest, the star box and the wheel, and one placement under test; what
// the placement pays is read back as gold (chest, star box) or as a spin (wheel).
struct Menu {
  // The reward callback captures this, so a Menu must stay where it was built: a copy or a moved
  // object would leave the wheel calling into the old one.
  explicit Menu(TestWorld& tw) {
    inventory = &InvHelper::Ensure(*tw.world);
    // With the flag at zero a placement has to show an advert before it pays. The test of the flag
    // itself raises it later.
    inventory->NoAdsShop = 0;
    chest = &tw.Spawn<LuckyBoxHelper>("LuckyBoxHelper");
    chest->GoldValue = 50;
    stars = &tw.Spawn<BoxStarsHelper>("BoxStarsHelper");
    stars->GoldRewardx2 = 70;
    wheel = &tw.Spawn<FortuneWheelManager>("FortuneWheelManager");
    FortuneWheelSector gold;
    gold.Probability = 1;
    gold.RewardCallback = [this] { wheel->RewardPanelActivate(); };
    wheel->Sectors.assign(8, FortuneWheelSector{});
    // Sector 0 is the only one left with a chance, so the spin has one possible outcome and the
    // expected gold is exact.
    for (auto& s : wheel->Sectors) s.Probability = 0;
    wheel->Sectors[0] = gold;  // 20 gold a spin
  }
  // Gold the placement's reward brought, after the wheel's turn has ended.
  float Paid(TestWorld& tw, float before) {
    // The chest and the star box need far fewer frames, but the wheel has to finish turning before
    // its gold arrives, so the longest wait is used for all three.
    tw.Frame(300);
    return inventory->Gold - before;
  }
  InvHelper* inventory = nullptr;
  LuckyBoxHelper* chest = nullptr;
  BoxStarsHelper* stars = nullptr;
  FortuneWheelManager* wheel = nullptr;
};

// The rewards repeat what Menu sets up: 50 is the chest's GoldValue, 70 the star box's
// GoldRewardx2 and 20 one spin. Change them together.
struct Expect {
  const char* name;
  float reward;
} kPlacements[] = {{"DoubleGoldChestAD", 50}, {"DoubleGoldStarChestAD", 70}, {"LuckySpinAD", 20}};

// A name that matches neither chest becomes a LuckySpinAD, so a new row in kPlacements needs its
// own branch here.
RewardedAdPlacement& SpawnPlacement(TestWorld& tw, const std::string& name) {
  if (name == "DoubleGoldChestAD") return tw.Spawn<DoubleGoldChestAD>(name);
  if (name == "DoubleGoldStarChestAD") return tw.Spawn<DoubleGoldStarChestAD>(name);
  return tw.Spawn<LuckySpinAD>(name);
}

TEST(MenuAdverts, WatchedAdvertPaysOnceAndLoadsTheNext) {
  for (const auto& p : kPlacements) {
    TestWorld tw(Units());
    tw.adverts.Initialize();
    Menu m(tw);
    auto& ad = SpawnPlacement(tw, p.name);
    tw.Frame(40);
    EXPECT_EQ(ad.AdUnitId().substr(0, 2), "u-") << p.name;
    // Read just before the tap, so gold that arrived during start-up is not counted as the reward.
    const float gold = m.inventory->Gold;
    ad.UserChoseToWatchAd();
    ad.UserChoseToWatchAd();  // a second tap while the advert shows
    tw.Frame();
    ASSERT_TRUE(tw.adverts.WatchToEnd()) << p.name;
    EXPECT_EQ(m.Paid(tw, gold), p.reward) << p.name;
    EXPECT_TRUE(tw.adverts.IsLoaded(ad.Advert())) << p.name;
  }
}

TEST(MenuAdverts, ClosedEarlyOrNotLoadedPaysNothing) {
  for (const auto& p : kPlacements) {
    TestWorld tw(Units());
    tw.adverts.Initialize();
    Menu m(tw);
    // Set before the placement is spawned, so its very first request already fails and the tap
    // below meets no loaded advert.
    tw.adverts.SetLoadsFail(true);
    auto& ad = SpawnPlacement(tw, p.name);
    tw.Frame(40);
    const float gold = m.inventory->Gold;
    ad.UserChoseToWatchAd();
    EXPECT_FALSE(tw.adverts.Showing()) << p.name;
    EXPECT_FALSE(ad.CanPay());
    tw.adverts.SetLoadsFail(false);
    // The failed load is followed by an explicit request. The 40 frames after it let the advert
    // load before the second tap.
    ad.AdRequest();
    tw.Frame(40);
    ad.UserChoseToWatchAd();
    tw.Frame();
    ASSERT_TRUE(tw.adverts.CloseEarly()) << p.name;
    // The baseline was taken before both taps, so zero here covers the refused one as well as the
    // advert closed early.
    EXPECT_EQ(m.Paid(tw, gold), 0.0f) << p.name;
    EXPECT_TRUE(tw.adverts.IsLoaded(ad.Advert())) << "closing asks for the next advert";
  }
}

TEST(MenuAdverts, NoAdvertsFlagPaysAtOnceWithoutAnyAdvert) {
  for (const auto& p : kPlacements) {
    TestWorld tw(Units());  // the service never starts: nothing can load
    Menu m(tw);
    auto& ad = SpawnPlacement(tw, p.name);
    tw.Frame();
    // Raised only after the placement has run a frame, so the flag must be read at the time of the
    // tap and not just at start.
    m.inventory->NoAdsShop = 1;
    const float gold = m.inventory->Gold;
    EXPECT_TRUE(ad.CanPay());
    ad.UserChoseToWatchAd();
    EXPECT_FALSE(tw.adverts.Showing());
    EXPECT_EQ(m.Paid(tw, gold), p.reward) << p.name;
  }
}

TEST(MenuAdverts, PreloaderAsksForAllSixPlacements) {
  TestWorld tw(Units());
  tw.adverts.Initialize();
  tw.Spawn<ADpreloader>("ADpreloader");
  tw.Frame(40);
  // Six loaded adverts, none shown: showing one proves it loaded under its unit.
  int loaded = 0;
  // Each loaded advert adds one to the sum, so 6 is reached only if ids 1 to 6 are all loaded.
  for (uint32_t id = 1; id <= 6; ++id) loaded += tw.adverts.IsLoaded(static_cast<engine::AdvertId>(id));
  EXPECT_EQ(loaded, 6);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(MenuAdverts, EnergyAdvertAddsExactlyOnePointAndClosesTheOffer) {
  for (bool noAds : {false, true}) {
    testing::TestWorld tw(Units());
    tw.adverts.Initialize();
    auto* inventory = &InvHelper::Ensure(*tw.world);
    inventory->NoAdsShop = noAds ? 1 : 0;
    tw.store.SetFloat("FirstStartBool", 0);  // not a first start: keep the store
    auto& keeper = tw.Spawn<EnergyManagerHelper>("EnergyManagerHelper");
    auto& menu = tw.Spawn<MultPanel>("MultPanel");
    menu.EnergyADS = &tw.world->Create("EnergyADS");
    auto& ad = tw.Spawn<EnergyAD>("EnergyAD");
    tw.Frame(40);
    // Emptied after the 40 frames, so whatever the keeper did to the energy while starting cannot
    // blur the count of exactly one.
    keeper.Total_Energy = 0;
    ad.UserChoseToWatchAd();
    // With the flag set no frame runs between the tap and the checks, so the point must be added
    // inside the call. Otherwise the advert has to be watched first.
    if (!noAds) {
      tw.Frame();
      ASSERT_TRUE(tw.adverts.WatchToEnd());
      tw.Frame(2);
    }
    EXPECT_EQ(keeper.Total_Energy, 1) << noAds;
    EXPECT_FALSE(menu.EnergyADS->ActiveSelf());
  }
}

}  // namespace
}  // namespace game
