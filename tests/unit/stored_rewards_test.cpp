// Every menu path that pays or charges the player, followed by a restart: what the running
// inventory holds, the next start's inventory reads back (inventory_readback.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inventory_readback.h"
#include "menu/BoxStarsHelper.h"
#include "menu/DonatShop.h"
#include "menu/LuckyBoxHelper.h"
#include "menu_panels_fixture.h"

namespace game::testing {
namespace {

TEST(StoredRewards, EveryMenuPrizeAndPurchaseIsReadBackAfterARestart) {
  struct Case {
    const char* name;
    std::function<void(MenuWorld&)> pay;
  };
  // Looks the shop up in the world it is handed, since each case runs in a MenuWorld of its own.
  // The pointer is dereferenced at once, so a DonatShop must already exist there when a pack case
  // calls this.
  const auto shop = [](MenuWorld& m) -> DonatShop& { return *m.tw.world->FindObjectOfType<DonatShop>(); };
  const Case cases[] = {
      {"life upgrade", [](MenuWorld& m) { m.upgrades->Life_Button(); }},
      {"mana upgrade", [](MenuWorld& m) { m.upgrades->Mana_Button(); }},
      {"extra ball", [](MenuWorld& m) { m.upgrades->Buy_Bullet(); }},
      {"fire ball charge", [](MenuWorld& m) { m.upgrades->Buy_Bullet_1(); }},
      {"bomb charge", [](MenuWorld& m) { m.upgrades->Buy_Bullet_2(); }},
      {"double volley charge", [](MenuWorld& m) { m.upgrades->Buy_Bullet_3(); }},
      {"starter pack", [&](MenuWorld& m) { shop(m).BuyStarterPack_1(); }},
      {"bonus bullet pack", [&](MenuWorld& m) { shop(m).BuyBonusBulletPack(); }},
      {"gold pack 1", [&](MenuWorld& m) { shop(m).BuyGold_1(); }},
      {"gold pack 2", [&](MenuWorld& m) { shop(m).BuyGold_2(); }},
      {"gold pack 3", [&](MenuWorld& m) { shop(m).BuyGold_3(); }},
      {"timed chest", [](MenuWorld& m) { m.tw.world->FindObjectOfType<LuckyBoxHelper>()->TakeChest(); }},
      {"timed chest advert", [](MenuWorld& m) { m.tw.world->FindObjectOfType<LuckyBoxHelper>()->ReclamaValueGold(); }},
      {"star box", [](MenuWorld& m) { m.tw.world->FindObjectOfType<BoxStarsHelper>()->TakeNagrada(); }},
      {"star box opening", [](MenuWorld& m) { m.tw.world->FindObjectOfType<MultPanel>()->BoxForStars(); }},
      {"rating prompt", [](MenuWorld& m) { m.tw.world->FindObjectOfType<MultPanel>()->GoogleLike(); }},
      {"promo code", [](MenuWorld& m) { m.setting->CheckPromoCode("MORVEL"); }},
      {"advert consent", [](MenuWorld& m) { m.setting->ADSclick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and store for each case, so one path's payment can't hide or add to another's.
    MenuWorld m;
    // Enough of everything for any purchase, as stored by an earlier run.
    m.tw.store.SetFloat("Gold", 5000);
    m.tw.store.SetFloat("BulletBuyMax", 3);
    m.tw.store.SetFloat("StarForBox", 20);
    // The store is filled before this call, so whatever is read during the build already sees the
    // seeded amounts.
    m.Build();
    auto& packs = m.tw.world->Create("DonatShop").Add<DonatShop>();
    packs.ValueGold_1 = 100, packs.ValueGold_2 = 200, packs.ValueGold_3 = 300;
    m.tw.world->Create("LuckyBoxHelper").Add<LuckyBoxHelper>().GoldValue = 50;
    m.tw.world->Create("BoxStarsHelper").Add<BoxStarsHelper>().GoldReward = 60;
    // Runs ahead of the snapshot, so a change made while the new objects start up counts as part
    // of the old state and not as a payment.
    m.tw.Frame();
    std::vector<float> before;
    // Values are kept in the order of the rows table; the comparison below pairs them up again by
    // index.
    for (const auto& r : StoredFields<InvHelper>::rows) before.push_back(m.inv->*r.field);
    c.pay(m);
    bool changed = false;
    // One differing field is enough, whether it rose (a prize) or fell (a price); |= keeps an
    // earlier hit when later fields are equal.
    for (std::size_t i = 0; i < before.size(); ++i) changed |= m.inv->*StoredFields<InvHelper>::rows[i].field != before[i];
    // Without this check, a path that did nothing would pass the read-back below with an untouched
    // inventory.
    EXPECT_TRUE(changed) << "the path paid nothing";
    ExpectInventoryReadBack(*m.inv, m.tw.platform);
  }
}

}  // namespace
}  // namespace game::testing
