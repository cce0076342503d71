// The upgrades shop: the price ladders and caps, the shop panel when gold is short, the
// counters and the achievements' re-check after a purchase, the special-shot events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu_panels_fixture.h"

namespace game::testing {
namespace {

// Drives the shop through its button methods. SetUp wires the widgets but runs no frame, so a test
// can still change prices, counters and the rest of the inventory; Start then runs the frame in
// which the shop first fills its labels and sets its buttons.
class UpgradesTest : public ::testing::Test {
 protected:
  // The shop with its labels and buttons; the inventory as given, before Start.
  void SetUp() override {
    m.Build();
    UpgradesHelper& u = *m.upgrades;
    u.Gold_Text = &m.AddText("Gold_Text");
    u.Price_Text_Life = &m.AddText("Price_Text_Life");
    u.Button_Life = &m.AddButton("Button_Life");
    u.Price_Text_Mana = &m.AddText("Price_Text_Mana");
    u.Button_Mana = &m.AddButton("Button_Mana");
    u.Price_Text_Bullet = &m.AddText("Price_Text_Bullet");
    u.Count_Text_Bullet = &m.AddText("Count_Text_Bullet");
    u.Button_Bullet = &m.AddButton("Button_Bullet");
    u.Count_Text_Bullet_1 = &m.AddText("Count_Text_Bullet_1");
    u.Img_Full = {"pip_full"};
    u.Img_Empty = {"pip_empty"};
    // One pip for each life point up to the cap of 5.
    for (int i = 0; i < 5; ++i) {
      auto& pip = m.tw.world->Create("LifePip").Add<engine::Image>();
      u.Life_Img_Obj.push_back(&pip);
    }
  }
  // Overwrites Gold, Life, Mana and BulletBuyMax, so setting those before the call has no effect.
  // Other values the shop shows from the outset must be set before it.
  void Start(float gold, float life) {
    m.inv->Gold = gold;
    m.inv->Life = life;
    m.inv->Mana = 3;
    m.inv->BulletBuyMax = 2;
    m.tw.Frame();
  }
  engine::KeyValueStore& store() { return m.tw.store; }

  MenuWorld m;
};

// At 3 life the next point costs 400: 450 - 400 leaves 50, and the price shown moves on to 500.
TEST_F(UpgradesTest, LifeThreeWith450GoldBuysTheFourthPoint) {
  Start(450, 3);
  UpgradesHelper& u = *m.upgrades;
  EXPECT_EQ(u.Price_Text_Life->text, "400");
  u.Life_Button();
  EXPECT_EQ(m.inv->Gold, 50);
  EXPECT_EQ(m.inv->Life, 4);
  EXPECT_EQ(u.Price_Text_Life->text, "500");
  EXPECT_EQ(u.Gold_Text->text, "50");
  EXPECT_EQ(m.counters->AchivLife, 1);
  // No frame runs after the purchase, so the button method itself must have written these values
  // to the store.
  EXPECT_EQ(store().GetFloat("Gold"), 50);
  EXPECT_EQ(store().GetFloat("Life"), 4);
  EXPECT_EQ(store().GetFloat("AchivLife"), 1);
  EXPECT_EQ(m.setting->AudioMenu->LastPlayed(), "buy_effect");
  std::vector<std::string> pips;
  for (auto* p : u.Life_Img_Obj) pips.push_back(p->sprite.name);
  EXPECT_EQ(pips, (std::vector<std::string>{"pip_full", "pip_full", "pip_full", "pip_full", "pip_empty"}));
  EXPECT_FALSE(m.shop->ActiveSelf());
}

// The step from 4 to 5 life costs 500, so 499 is one short.
TEST_F(UpgradesTest, LifeFourWith499GoldOpensTheShopAndChangesNothing) {
  Start(499, 4);
  m.upgrades->Life_Button();
  EXPECT_TRUE(m.shop->ActiveSelf());
  EXPECT_EQ(m.inv->Gold, 499);
  EXPECT_EQ(m.inv->Life, 4);
  EXPECT_EQ(m.counters->AchivLife, 0);
  // The store starts out empty, so the missing key shows that the refused purchase saved nothing.
  EXPECT_FALSE(store().HasKey("Gold"));
  EXPECT_EQ(m.setting->AudioMenu->PlayCount(), 0);
}

TEST_F(UpgradesTest, LifeFiveAtStartIsClosedAndShowsMax) {
  Start(10000, 5);
  EXPECT_FALSE(m.upgrades->Button_Life->interactable);
  EXPECT_EQ(m.upgrades->Price_Text_Life->text, "Max");
  // The operation refuses at the cap too, whoever calls it.
  m.upgrades->Life_Button();
  EXPECT_EQ(m.inv->Life, 5);
  EXPECT_EQ(m.inv->Gold, 10000);
}

// The two steps cost 1000 + 2000, exactly the 3000 given. BulletBuy counts purchases against
// BulletBuyMax, 0 to 2, while BulletCount rises with it from 3 to 5.
TEST_F(UpgradesTest, ExtraBallLadderClosesAtTheLimit) {
  m.inv->BulletCount = 3;
  Start(3000, 3);
  UpgradesHelper& u = *m.upgrades;
  EXPECT_EQ(u.Price_Text_Bullet->text, "1000");
  EXPECT_EQ(u.Count_Text_Bullet->text, "0/2");
  u.Buy_Bullet();
  EXPECT_EQ(u.Price_Text_Bullet->text, "2000");
  EXPECT_EQ(u.Count_Text_Bullet->text, "1/2");
  EXPECT_TRUE(u.Button_Bullet->interactable);
  u.Buy_Bullet();
  EXPECT_FALSE(u.Button_Bullet->interactable);
  EXPECT_EQ(u.Price_Text_Bullet->text, "Max");
  EXPECT_EQ(u.Count_Text_Bullet->text, "2/2");
  EXPECT_EQ(m.inv->BulletCount, 5);
  EXPECT_EQ(m.inv->Gold, 0);
  EXPECT_EQ(store().GetFloat("BulletBuy"), 2);
  EXPECT_EQ(store().GetFloat("BulletCount"), 5);
}

// Gold equal to the price must be enough: 150 - 150 leaves 0, and the charge is still granted.
TEST_F(UpgradesTest, ChargeWithExactlyItsPriceLeavesNoGold) {
  m.inv->Bullet_1 = 0;
  m.upgrades->Price_Bullet_1 = 150;
  Start(150, 3);
  EXPECT_EQ(m.upgrades->Count_Text_Bullet_1->text, "Charges: 0");
  m.upgrades->Buy_Bullet_1();
  EXPECT_EQ(m.inv->Gold, 0);
  EXPECT_EQ(m.upgrades->Gold_Text->text, "0");
  EXPECT_EQ(m.upgrades->Count_Text_Bullet_1->text, "Charges: 1");
  EXPECT_EQ(store().GetFloat("Bullet_1"), 1);
  EXPECT_EQ(m.counters->AchivBullet_25, 1);
  // Draining also empties the list, so the check after the second attempt sees only what that
  // attempt reported.
  EXPECT_EQ(m.tw.analytics.DrainEvents(), (std::vector<std::string>{"FireBulletBuy"}));
  // The next one is not covered: the shop opens, no event.
  m.upgrades->Buy_Bullet_1();
  EXPECT_TRUE(m.shop->ActiveSelf());
  EXPECT_TRUE(m.tw.analytics.DrainEvents().empty());
}

TEST_F(UpgradesTest, EachShotReportsItsOwnEvent) {
  Start(1000, 3);
  m.upgrades->Buy_Bullet_2();
  m.upgrades->Buy_Bullet_3();
  EXPECT_EQ(m.tw.analytics.DrainEvents(), (std::vector<std::string>{"BombBulletBuy", "x2BulletBuy"}));
  // Different kinds of shot add to the same achievement counter.
  EXPECT_EQ(m.counters->AchivBullet_25, 2);
}

// A damaged store must not let anything be bought past a cap, nor be paid with.
TEST_F(UpgradesTest, DamagedValuesNeverBuyPastTheCap) {
  // Ordered comparisons with NaN are false, so a refusal written as "count >= limit" would let NaN
  // through. The shop has to ask for a count below the limit and gold that covers the price, which
  // NaN fails both times.
  m.inv->BulletBuy = NAN;
  Start(NAN, NAN);
  m.upgrades->Life_Button();
  m.upgrades->Buy_Bullet();
  EXPECT_FALSE(m.upgrades->Button_Life->interactable);
  EXPECT_FALSE(m.upgrades->Button_Bullet->interactable);
  EXPECT_TRUE(std::isnan(m.inv->Life));
  m.upgrades->Mana_Button();  // mana 3 is fine, but the gold is no number
  EXPECT_EQ(m.inv->Mana, 3);
  EXPECT_TRUE(m.shop->ActiveSelf());
}

TEST_F(UpgradesTest, SecondLifePointMakesItsAchievementClaimableAtOnce) {
  auto& button = m.AddButton("AchivFullButton_Life");
  m.achiv->Buttons[4] = &button;
  m.achiv->ExclamImg = &m.AddObject("ExclamImg", false);
  // One life point is already counted, so a single purchase brings the counter to the 2 that makes
  // the achievement claimable.
  m.counters->AchivLife = 1;
  Start(1000, 3);
  EXPECT_FALSE(button.interactable);
  m.upgrades->Life_Button();
  // No frame has run since the purchase, so the re-check has to happen inside Life_Button.
  EXPECT_TRUE(button.interactable);
  EXPECT_TRUE(m.achiv->AnyClaimable());
  EXPECT_TRUE(m.achiv->ExclamImg->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
