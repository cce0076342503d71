// The achievements panel: the sixteen rows, readiness and claims, the three chains, the
// progress bar and the badge, the report to the game service, and damaged stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "menu_panels_fixture.h"
#include "progression/StoreKeys.h"

namespace game::testing {
namespace {

// Fixture that fills an AchivPanel from its own Rows() table, so slot k's widgets belong to row k.
// Tests write the stored values first and then call Start(), which runs the first frame.
class AchievementsTest : public ::testing::Test {
 protected:
  // Every progress text, button, marker, overlay and chain entry, as the panel has them.
  void SetUp() override {
    m.Build();
    AchivPanel& a = *m.achiv;
    for (std::size_t k = 0; k < AchivPanel::kCount; ++k) {
      const AchivRow& row = AchivPanel::Rows()[k];
      engine::GameObject& entry = m.AddObject("Row_" + std::string(row.flagKey));
      a.Texts[k] = &m.tw.world->Create(std::string(row.text), &entry).Add<engine::Text>();
      a.Buttons[k] = &m.tw.world->Create(std::string(row.button), &entry).Add<engine::Button>();
      a.ExObjs[k] = &m.tw.world->Create("ExObj", &entry);
      a.ExObjs[k]->SetActive(false);
      a.CompletePanel[k] = &m.tw.world->Create("Complete", &entry);
      a.CompletePanel[k]->SetActive(false);
      // Each chain list keeps table order, so Shown() gives its characters in that order too.
      if (row.chain == AchivChain::Block) a.KillMobAchivs.push_back(&entry);
      if (row.chain == AchivChain::Mission) a.LevelAchivs.push_back(&entry);
      if (row.chain == AchivChain::Star) a.StarAchivs.push_back(&entry);
    }
    a.ExclamImg = &m.AddObject("ExclamImg", false);
    a.Achiv_Progress_Text = &m.AddText("Achiv_Progress_Text");
    a.AchivBarImg = &m.tw.world->Create("AchivBarImg").Add<engine::Image>();
  }
  void Start() { m.tw.Frame(); }
  // Gives one character per entry in list order: "0100" means that only the second entry is
  // active.
  std::string Shown(const std::vector<engine::GameObject*>& chain) {
    std::string s;
    for (auto* e : chain) s += e->ActiveSelf() ? '1' : '0';
    return s;
  }
  engine::KeyValueStore& store() { return m.tw.store; }

  MenuWorld m;
};

TEST(AchivRows, TheTableKeepsItsNamesAndTiers) {
  std::set<std::string_view> names;
  for (const AchivRow& r : AchivPanel::Rows()) {
    // One set takes all five names of all the rows, so a name repeated in another column or row
    // fails, not just one repeated within a column.
    for (auto n : {r.text, r.button, r.ready, r.claim, r.flagKey}) EXPECT_TRUE(names.insert(n).second) << n;
    EXPECT_NE(std::find(ServiceIds::kNames.begin(), ServiceIds::kNames.end(), r.serviceId), ServiceIds::kNames.end());
    EXPECT_TRUE(r.tier >= 1 && r.tier <= 4);
  }
  EXPECT_EQ(AchivPanel::Rows()[15].text, "AchivСomboText_100");  // Cyrillic Es
  EXPECT_EQ(AchivPanel::Rows()[6].button, "AchivMissionlButton_10");
  EXPECT_EQ(AchivPanel::Rows()[9].ready, "Ready__AchivMission_100");
  // Every flag key is in the key registry, loaded by this panel.
  for (const AchivRow& r : AchivPanel::Rows()) EXPECT_EQ(FindStoreKey(r.flagKey)->loader, "AchivPanel");
}

TEST_F(AchievementsTest, NearlyTenThousandBlocksWithThreeClaimed) {
  // Three flags and step 3 agree with each other; only the last tier, slot 3, is open, one block
  // short of its 10000.
  for (const char* key : {"IsAchivMob_10", "IsAchivMob_100", "IsAchivMob_1000"}) store().SetFloat(key, 1);
  store().SetFloat("KillMobAchivCurrent", 3);
  store().SetFloat("Achiv_Mob", 9999);
  store().SetFloat("AchivProgress", 3);
  Start();
  EXPECT_EQ(m.achiv->Texts[3]->text, "9999/10000");
  EXPECT_FALSE(m.achiv->Buttons[3]->interactable);
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "0001");
  EXPECT_EQ(m.achiv->Texts[0]->text, "Complete");
  EXPECT_TRUE(m.achiv->CompletePanel[0]->ActiveSelf());
  EXPECT_EQ(m.achiv->Achiv_Progress_Text->text, "3/16");
  EXPECT_FLOAT_EQ(m.achiv->AchivBarImg->fillAmount, 3.0f / 16.0f);
}

TEST_F(AchievementsTest, HundredTwentyBlocksOnTheFirstVisitClaimsStepByStep) {
  // 120 blocks reach the tiers of 10 and 100 but not 1000, so slots 0 and 1 are both claimable
  // while the chain, still at its first step, shows only slot 0.
  store().SetFloat("Achiv_Mob", 120);
  Start();
  EXPECT_TRUE(m.achiv->Claimable(0));
  EXPECT_TRUE(m.achiv->Claimable(1));
  EXPECT_TRUE(m.achiv->ExclamImg->ActiveSelf());
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "1000");
  EXPECT_EQ(m.achiv->Texts[2]->text, "120/1000");
  const float gold = m.inv->Gold;
  m.achiv->Claim(0);
  EXPECT_EQ(m.inv->Gold, gold + m.achiv->RewardTier_1);
  EXPECT_EQ(store().GetFloat("Gold"), gold + m.achiv->RewardTier_1);
  EXPECT_EQ(store().GetFloat("IsAchivMob_10"), 1);
  EXPECT_EQ(store().GetFloat("KillMobAchivCurrent"), 1);
  EXPECT_EQ(store().GetFloat("AchivProgress"), 1);
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "0100");
  EXPECT_EQ(m.setting->AudioMenu->LastPlayed(), "gold_reward");
  // Slot 1 is still to claim: the badge stays.
  EXPECT_TRUE(m.achiv->ExclamImg->ActiveSelf());
  // A second claim of the same slot pays nothing.
  m.achiv->Claim(0);
  EXPECT_EQ(m.inv->Gold, gold + m.achiv->RewardTier_1);
  m.achiv->Claim(1);
  EXPECT_FALSE(m.achiv->ExclamImg->ActiveSelf());
  EXPECT_EQ(m.achiv->Achiv_Progress_Text->text, "2/16");
}

TEST_F(AchievementsTest, MissionAndStarChainsShowEveryEntryAtTheirLastStep) {
  // Step 3 shows all four mission entries at once, whereas the block chain at step 3 shows only
  // its last. The star chain at step 1 shows just its middle entry, and the block chain with no
  // stored step its first.
  store().SetFloat("LevelCurrent", 3);
  store().SetFloat("StarCurrent", 1);
  Start();
  EXPECT_EQ(Shown(m.achiv->LevelAchivs), "1111");
  EXPECT_EQ(Shown(m.achiv->StarAchivs), "010");
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "1000");
}

TEST_F(AchievementsTest, AllSixteenClaimed) {
  for (const AchivRow& r : AchivPanel::Rows()) store().SetFloat(r.flagKey, 1);
  // A step equal to the chain's length, 4, 4 and 3 here, goes with every entry claimed; the last
  // entry then stays visible, so the chain is not left empty.
  for (auto [key, v] : {std::pair{"KillMobAchivCurrent", 4}, {"LevelCurrent", 4}, {"StarCurrent", 3},
                        {"AchivProgress", 16}, {"Achiv_Mob", 20000}, {"AchivCombo_Max", 150}})
    store().SetFloat(key, static_cast<float>(v));
  Start();
  EXPECT_EQ(m.achiv->Achiv_Progress_Text->text, "16/16");
  for (auto* b : m.achiv->Buttons) EXPECT_FALSE(b->interactable);
  EXPECT_FALSE(m.achiv->AnyClaimable());
  EXPECT_FALSE(m.achiv->ExclamImg->ActiveSelf());
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "0001");
  EXPECT_EQ(Shown(m.achiv->LevelAchivs), "0001");
  EXPECT_EQ(Shown(m.achiv->StarAchivs), "001");
  EXPECT_FLOAT_EQ(m.achiv->AchivBarImg->fillAmount, 1.0f);
}

TEST_F(AchievementsTest, ClaimIsReportedWhenSignedInAndStandsWhenSignedOut) {
  store().SetFloat("AchivLife", 2);
  store().SetFloat("AchivMana", 2);
  Start();
  // Empties the log so that the count at the end covers only what happens from here on.
  m.tw.log.Drain();
  // Signed out: paid and stored, the report is refused by the service.
  m.gs.SetNextSignInResult(false);
  m.gs.Update(0);
  // The claim below must happen signed out, or the empty report list would prove nothing about a
  // refusal.
  ASSERT_FALSE(m.gs.IsAuthenticated());
  m.achiv->Claim(4);
  m.gs.Update(0);
  EXPECT_EQ(store().GetFloat("IsAchivFull_Life"), 1);
  EXPECT_TRUE(m.gs.Achievements().empty());
  m.SignIn();
  m.achiv->Claim(5);
  m.gs.Update(0);
  EXPECT_EQ(m.gs.Achievements().count("id_achievement_increase_mana"), 1u);
  auto log = m.tw.log.Drain();
  // Two claims were made, yet only one such line may appear, matching the one accepted report.
  EXPECT_EQ(std::count(log.begin(), log.end(), "achiv done"), 1);
}

// Each achievement against the numbers it should have: ready at its threshold and not one
// below, paying its tier's gold (tiers of 100, 250, 500 and 1000), kept under "Gold" and
// read back by the next start's inventory.
TEST_F(AchievementsTest, EveryAchievementOpensAtItsThresholdAndPaysItsTier) {
  struct Case {
    float AchivHelper::*counter;
    float threshold;
    float gold;
  };
  using H = AchivHelper;
  const Case cases[AchivPanel::kCount] = {
      {&H::Achiv_Mob, 10, 100},        {&H::Achiv_Mob, 100, 250},       {&H::Achiv_Mob, 1000, 500},
      {&H::Achiv_Mob, 10000, 1000},    {&H::AchivLife, 2, 100},         {&H::AchivMana, 2, 100},
      {&H::AchivMission, 10, 100},     {&H::AchivMission, 25, 250},     {&H::AchivMission, 50, 500},
      {&H::AchivMission, 100, 1000},   {&H::AchivStar, 50, 100},        {&H::AchivStar, 150, 500},
      {&H::AchivStar, 300, 1000},      {&H::AchivBullet_25, 25, 100},   {&H::AchivSpell_25, 25, 100},
      {&H::AchivCombo_Max, 100, 250},
  };
  Start();
  float paid = 0;
  for (std::size_t k = 0; k < AchivPanel::kCount; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const Case& c = cases[k];
    m.counters->*c.counter = c.threshold - 1;
    EXPECT_FALSE(m.achiv->Claimable(k));
    m.achiv->Claim(k);
    EXPECT_EQ(m.inv->Gold, paid) << "paid below its threshold";
    m.counters->*c.counter = c.threshold;
    EXPECT_TRUE(m.achiv->Claimable(k));
    m.achiv->Claim(k);
    paid += c.gold;
    EXPECT_EQ(m.inv->Gold, paid);
    EXPECT_EQ(store().GetFloat("Gold"), paid);
  }
  EXPECT_EQ(store().GetFloat("AchivProgress"), 16);
  m.tw.world = std::make_unique<engine::World>(m.tw.platform);  // the next start
  EXPECT_EQ(InvHelper::Ensure(*m.tw.world).Gold, paid);
}

// Damaged stored values: a flag of the wrong kind stays claimed, a chain step that is no
// step of the chain is rebuilt from the flags, and nothing crashes or pays twice.
TEST_F(AchievementsTest, DamagedStoreNeverReopensAClaim) {
  store().SetString("IsAchivMob_10", "yes");
  store().SetFloat("IsAchivMob_100", NAN);
  // 2.5 is no whole step. With the flags of slots 0 and 1 counted as claimed, the rebuilt step is
  // 2, which shows "0010".
  store().SetFloat("KillMobAchivCurrent", 2.5f);
  // No mission flag is stored, so the rebuilt chain starts over and shows its first entry.
  store().SetFloat("LevelCurrent", -7);
  store().SetString("StarCurrent", "x");  // reads as 0: the first step
  // 5000 is enough for slots 0, 1 and 2, so the refusals for 0 and 1 come from their flags and not
  // from a low count.
  store().SetFloat("Achiv_Mob", 5000);
  store().SetFloat("AchivMission", NAN);
  Start();
  EXPECT_FALSE(m.achiv->Claimable(0));
  EXPECT_FALSE(m.achiv->Claimable(1));
  EXPECT_TRUE(m.achiv->Claimable(2));
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "0010");
  EXPECT_EQ(Shown(m.achiv->LevelAchivs), "1000");
  EXPECT_FALSE(m.achiv->Claimable(6));
  m.achiv->Claim(2);
  // The claim moves on from the rebuilt step, 2 to 3, and stores a whole number over the damaged
  // 2.5.
  EXPECT_EQ(store().GetFloat("KillMobAchivCurrent"), 3);
  EXPECT_EQ(Shown(m.achiv->KillMobAchivs), "0001");
}

}  // namespace
}  // namespace game::testing
