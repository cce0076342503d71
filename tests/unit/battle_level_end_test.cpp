// The end of a level: stars by the life kept, the stored campaign progress and star
// totals, the gold box plain or doubled, the result panels and the analytics events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameHelper.h"
#include "inventory_readback.h"
#include "platform/store/store.h"
#include "progression/AchivHelper.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "progression/StoreKeys.h"
#include "services/AnalyticsScript.h"
#include "test_world.h"

namespace game {
namespace {

using testing::ExpectInventoryReadBack;
using testing::TestWorld;
using Events = std::vector<std::string>;

// Puts a match controller into won and lost states and checks what follows: the panels, the
// inventory, the stored keys and the analytics events. SetUp builds the energy, inventory and
// achievement helpers first and the controller last. Win and Replay write fields and then run a
// frame, so the outcome comes from the controller's own per-frame check and not from a direct
// call. The inventory, the store and the star totals live on through Replay, and the tests of a
// repeated level count on that.
class LevelEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World& w = *tw.world;
    energy = &tw.Spawn<EnergyManagerHelper>("EnergyManagerHelper");  // its first-start reset clears the store
    engine::GameObject& invObj = w.Create("InvHelper");
    invObj.SetTag("InvHelper");
    inv = &invObj.Add<InvHelper>();
    inv->Life = 10;
    inv->Game_State = 2;
    inv->Campaigning_Complete_Level = 1;
    inv->Next_Game_State = 2;
    inv->MaxCampaigninLevel = 3;
    inv->Сampaign_Mode = true;
    achiv = &tw.Spawn<AchivHelper>("AchivHelper");
    tw.Spawn<AnalyticsScript>("AnalyticsScript");

    engine::GameObject& ghObj = w.Create("GameHelper");
    // Kept inactive while its references are filled, so that the start-up, which needs an active
    // object, finds the panels, texts and amounts in place.
    ghObj.SetActive(false);
    gh = &ghObj.Add<GameHelper>();
    for (auto* panel : {&gh->Completed_Panel, &gh->ConfettiObj, &gh->ContinueButton, &gh->GameOver_Panel,
                        &gh->BoxReward_Panel, &gh->CoinBlast, &gh->BoxRewardADV_Panel, &gh->Load_Panel,
                        &gh->StarLevel_1, &gh->StarLevel_2, &gh->StarLevel_3}) {
      *panel = &w.Create("Panel");
      (*panel)->SetActive(false);
    }
    gh->How_Level_Text = &w.Create("How_Level_Text").Add<engine::Text>();
    gh->How_Level_Star_Text = &w.Create("How_Level_Star_Text").Add<engine::Text>();
    gh->BoxGoldReward_Text = &w.Create("BoxGoldReward_Text").Add<engine::Text>();
    gh->BoxGoldRewardx2_Text = &w.Create("BoxGoldRewardx2_Text").Add<engine::Text>();
    // The box labels read "+50" and "+100" straight after SetUp, so the amounts have to be set
    // before the controller starts.
    gh->BoxGoldReward = 50;
    gh->BoxGoldRewardx2 = 100;
    gh->SpeedBoostTimeConst = 8;
    ghObj.SetActive(true);
    tw.Frame();  // start-ups; the battle's point of energy is spent
    // Empties the queue, so that a test's first DrainEvents returns just what its own steps
    // reported.
    tw.analytics.DrainEvents();
  }

  // The boss is dead and the field empty with `life` of the player's 10 left.
  void Win(float life) {
    gh->PlayerLife = life;
    // Both conditions are needed for a victory: an empty field with the boss alive does not end
    // the level.
    gh->Kill_Boss = true;
    gh->Box_Count = 0;
    tw.Frame();
  }

  // A fresh match on the same inventory, stores and counters.
  void Replay(float level) {
    inv->Game_State = level;
    // While Level_End is up a further victory is ignored, so without this the next Win would do
    // nothing.
    gh->Level_End = false;
    // Cleared so that a value found here after the next victory must have been read back from the
    // store.
    gh->Star_This_Level = 0;
    // The boss has to live and boxes have to remain before the frame below runs, or that frame
    // would already count as a victory. PlayerLife is left alone, because Win sets it.
    gh->Kill_Boss = false;
    gh->Box_Count = 3;
    tw.Frame();
  }

  float Stored(const std::string& key) { return tw.store.GetFloat(key); }

  TestWorld tw;
  EnergyManagerHelper* energy = nullptr;
  InvHelper* inv = nullptr;
  AchivHelper* achiv = nullptr;
  GameHelper* gh = nullptr;
};

TEST(LevelEndStars, ShareOfLifeKeptGivesOneToThreeStars) {
  struct Case {
    float life, capacity, stars;
  };
  // Three stars start above 8.9 and no later than 9 of 10, and 5 of 10 is enough for two. Life
  // above the capacity counts as full and negative life still gives one star. A capacity of zero
  // must not upset the share: 3 of 0 gives three stars and 0 of 0 gives one.
  for (const Case& c : {Case{10, 10, 3}, Case{9, 10, 3}, Case{5, 10, 2}, Case{4, 10, 1}, Case{8.9f, 10, 2},
                        Case{12, 10, 3}, Case{-1, 10, 1}, Case{3, 0, 3}, Case{0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.life) + " of " + std::to_string(c.capacity));
    EXPECT_EQ(GameHelper::StarsForLife(c.life, c.capacity), c.stars);
  }
}

TEST_F(LevelEndTest, VictoryShowsTheStarsAndStoresTheProgress) {
  const int energyBefore = energy->Total_Energy;
  // A scale other than 1 makes the reset at the victory visible.
  tw.world->SetTimeScale(2);
  Win(9);
  EXPECT_TRUE(gh->Level_End);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  EXPECT_EQ(gh->SpeedBoostTimer, 8);
  EXPECT_TRUE(gh->Completed_Panel->ActiveSelf());
  EXPECT_TRUE(gh->ConfettiObj->ActiveSelf());
  EXPECT_TRUE(gh->StarLevel_1->ActiveSelf() && gh->StarLevel_2->ActiveSelf() && gh->StarLevel_3->ActiveSelf());
  EXPECT_EQ(gh->How_Level_Star, 3);
  EXPECT_EQ(gh->How_Level_Star_Text->text, "3");
  EXPECT_EQ(gh->How_Level_Text->text, "Level - 2");
  EXPECT_EQ(energy->Total_Energy, energyBefore + 1) << "the level's point of energy comes back";
  EXPECT_EQ(Stored("Stars_Level2"), 3);
  EXPECT_EQ(Stored("StarForBox"), 3);
  EXPECT_EQ(Stored("AchivStar"), 3);
  // Level 2 was the next one to win, so it becomes the highest completed level and the next moves
  // to 2 + 1 = 3.
  EXPECT_EQ(Stored("Campaigning_Complete_Level"), 2);
  EXPECT_EQ(Stored("Next_Game_State"), 3);
  EXPECT_EQ(Stored("AchivMission"), 1);
  EXPECT_EQ(tw.analytics.DrainEvents(), Events{"LevelFinished__2"});
  ExpectInventoryReadBack(*inv, tw.platform,
                          {&InvHelper::StarForBox, &InvHelper::Campaigning_Complete_Level, &InvHelper::Next_Game_State});

  // Level_End is still up, so the same winning state in another frame must not raise the mission
  // count to 2.
  Win(9);
  EXPECT_EQ(Stored("AchivMission"), 1) << "handled once";
  EXPECT_FALSE(gh->ContinueButton->ActiveSelf());
  // Counting the second Win's frame, this is 116 frames after the victory, and six more make 122.
  // At 60 frames a second the 2 s delay is 120 frames, which lies between the two checks.
  tw.Frame(115);
  EXPECT_FALSE(gh->ContinueButton->ActiveSelf());
  tw.Frame(6);
  EXPECT_TRUE(gh->ContinueButton->ActiveSelf()) << "2 s after the victory";
}

// The victory itself at the thresholds' edges: the count, the star pictures, the level's
// stored best and the star box's running total.
TEST_F(LevelEndTest, FourFiveAndNineOfTenLifeGiveOneTwoAndThreeStars) {
  // The field starBox is the running total over the cases: 1, then 1 + 2 = 3, then 3 + 3 = 6.
  // Replay does not hide the star pictures, so the cases climb from one star to three.
  struct Case {
    float life, level, stars;
    const char* shown;  // StarLevel_1..3
    float starBox;
  };
  // Each on a level of its own, so no earlier best stands in the way.
  for (const Case& c : {Case{4, 1, 1, "100", 1}, Case{5, 2, 2, "110", 3}, Case{9, 3, 3, "111", 6}}) {
    SCOPED_TRACE(std::to_string(c.life) + " of 10");
    Replay(c.level);
    Win(c.life);
    EXPECT_EQ(gh->How_Level_Star, c.stars);
    std::string shown;
    for (auto* star : {gh->StarLevel_1, gh->StarLevel_2, gh->StarLevel_3}) shown += star->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Stored(StarsLevelKey(c.level)), c.stars);
    EXPECT_EQ(Stored("StarForBox"), c.starBox);
  }
}

TEST_F(LevelEndTest, OnlyANewBestAddsStarsAndTheWholeNewCountIsAdded) {
  Win(4);  // 1 star
  EXPECT_EQ(Stored("StarForBox"), 1);
  Replay(2);
  Win(10);  // 1 -> 3 stars: all three count again
  EXPECT_EQ(Stored("Stars_Level2"), 3);
  // The total is 1 + 3 = 4; adding just the improvement of two stars would give 3.
  EXPECT_EQ(inv->StarForBox, 4);
  EXPECT_EQ(achiv->AchivStar, 4);
  Replay(2);
  Win(10);  // 3 again: nothing new
  EXPECT_EQ(inv->StarForBox, 4);
  EXPECT_EQ(achiv->AchivStar, 4);
  EXPECT_EQ(gh->Star_This_Level, 3) << "read from the store at the victory";
}

TEST_F(LevelEndTest, CampaignProgressMovesOnlyFromTheHighestLevelWon) {
  Win(10);  // level 2
  EXPECT_EQ(achiv->AchivMission, 1);
  Replay(2);
  Win(10);  // the highest level won again counts again
  EXPECT_EQ(achiv->AchivMission, 2);
  Replay(1);
  Win(10);  // a lower level changes nothing of the campaign
  // Both values are still those of the first win: repeating level 2 raised the mission count
  // alone.
  EXPECT_EQ(inv->Campaigning_Complete_Level, 2);
  EXPECT_EQ(inv->Next_Game_State, 3);
  EXPECT_EQ(achiv->AchivMission, 2);
}

TEST_F(LevelEndTest, TheLastLevelOffersTheNextNumberOnceAndThenStays) {
  // SetUp makes 3 the campaign's last level. Winning it still moves the next level to 4, while
  // winning 4 marks 4 as completed but does not move the next level on to 5.
  Replay(3);
  Win(10);
  EXPECT_EQ(inv->Next_Game_State, 4);
  Replay(4);
  Win(10);
  EXPECT_EQ(inv->Campaigning_Complete_Level, 4);
  EXPECT_EQ(inv->Next_Game_State, 4) << "beyond the campaign's last level";
  EXPECT_EQ(Stored("Next_Game_State"), 4);
}

TEST_F(LevelEndTest, NoVictoryOutsideTheCampaignOrWithTheBossAlive) {
  gh->Box_Count = 0;
  tw.Frame();
  EXPECT_FALSE(gh->Level_End) << "the boss lives";
  inv->Сampaign_Mode = false;
  // Win supplies the dead boss and the empty field, so campaign mode is the one condition left
  // unmet.
  Win(10);
  EXPECT_FALSE(gh->Level_End);
}

TEST_F(LevelEndTest, DefeatIsHandledOnceAndGivesNothing) {
  const float gold = inv->Gold;
  tw.world->SetTimeScale(2);
  gh->PlayerLife = 0;
  tw.Frame();
  EXPECT_TRUE(gh->GameOver_Panel->ActiveSelf());
  EXPECT_FALSE(gh->PlayGame);
  EXPECT_TRUE(gh->Energy_Lose_Bool);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  EXPECT_EQ(tw.analytics.DrainEvents(), Events{"LevelFailed__2"});
  // The life is still 0 in the following frame, so the defeat condition holds again, yet neither
  // the panel nor the event may come a second time.
  gh->GameOver_Panel_Prov();
  tw.Frame();
  EXPECT_FALSE(gh->GameOver_Panel->ActiveSelf()) << "not shown again";
  EXPECT_TRUE(tw.analytics.DrainEvents().empty());
  EXPECT_EQ(inv->Gold, gold);
}

TEST_F(LevelEndTest, DefeatAndVictoryInTheSameFrameAreBothHandled) {
  // No life left and a dead boss meet in one frame. The defeat is reported before the victory, and
  // 0 of 10 life still earns the minimum of one star.
  Win(0);
  EXPECT_TRUE(gh->GameOver_Panel->ActiveSelf());
  EXPECT_TRUE(gh->Completed_Panel->ActiveSelf());
  EXPECT_EQ(gh->How_Level_Star, 1);
  EXPECT_EQ(tw.analytics.DrainEvents(), (Events{"LevelFailed__2", "LevelFinished__2"}));
}

TEST_F(LevelEndTest, EveryLostLifeIsFelt) {
  const int before = tw.haptics.Pulses();
  // Pulses follow the calls and not the lives: 1 + 3 lives lost make two pulses.
  gh->LifeTextSpawn(1);
  gh->LifeTextSpawn(3);  // a boss at the bottom takes what is left at once: one pulse
  EXPECT_EQ(tw.haptics.Pulses(), before + 2);
}

TEST_F(LevelEndTest, TheTutorialsLevelZeroIsNamedAndLeavesLevelOneNext) {
  // Progress of a player who has won nothing yet. Winning level 0 leads to 0 + 1 = 1, which is
  // already the next level.
  inv->Campaigning_Complete_Level = 0;
  inv->Next_Game_State = 1;
  Replay(0);
  Win(10);
  EXPECT_EQ(gh->How_Level_Text->text, "Battle.Tutorial");  // the tutorial by name (this world loads no texts)
  EXPECT_EQ(inv->Next_Game_State, 1);
  EXPECT_EQ(Stored("Stars_Level0"), 3);
  EXPECT_TRUE(tw.analytics.DrainEvents().empty());
}

TEST_F(LevelEndTest, UnreportedLevelsSendNoEvent) {
  Replay(12);
  Win(10);
  gh->PlayerLife = 0;
  tw.Frame();
  // Both ends really were handled, so the empty event list below means they went unreported, not
  // that nothing happened.
  EXPECT_TRUE(gh->Level_End && gh->Energy_Lose_Bool);
  EXPECT_TRUE(tw.analytics.DrainEvents().empty());
}

TEST_F(LevelEndTest, PlainBoxCreditsItsGoldOnceAndLeaves) {
  EXPECT_EQ(gh->BoxGoldReward_Text->text, "+50");
  EXPECT_EQ(gh->BoxGoldRewardx2_Text->text, "+100");
  Win(10);
  // Set after the victory, so the sum below is exactly 100 + 50.
  inv->Gold = 100;
  gh->BoxReward_Panel_True();
  EXPECT_FALSE(gh->Completed_Panel->ActiveSelf());
  EXPECT_FALSE(gh->ConfettiObj->ActiveSelf());
  EXPECT_TRUE(gh->BoxReward_Panel->ActiveSelf());
  // At 60 frames a second 17 frames are about 0.28 s and 19 are about 0.32 s, on either side of
  // the 0.3 s delay.
  tw.Frame(17);
  EXPECT_FALSE(gh->CoinBlast->ActiveSelf());
  tw.Frame(2);
  EXPECT_TRUE(gh->CoinBlast->ActiveSelf()) << "0.3 s after the box opened";
  gh->BoxReward_Button_Gold();
  EXPECT_EQ(inv->Gold, 150);
  EXPECT_EQ(Stored("Gold"), 150);
  ExpectInventoryReadBack(*inv, tw.platform, {&InvHelper::Gold});
  EXPECT_TRUE(gh->Load_Panel->ActiveSelf());
}

TEST_F(LevelEndTest, DoubledBoxCreditsOnlyTheDoubledGold) {
  Win(10);
  inv->Gold = 100;
  gh->BoxReward_Panel_True();
  gh->BoxReward_Button_Goldx2();  // the advert's reward
  EXPECT_TRUE(gh->BoxRewardADV_Panel->ActiveSelf());
  EXPECT_FALSE(gh->Load_Panel->ActiveSelf());
  // The button before only opened the second panel; this call closes it and starts the loading.
  // The gold ends at 100 + 100 = 200, where crediting the plain 50 as well would give 250.
  gh->RewardAndLoad();
  EXPECT_FALSE(gh->BoxRewardADV_Panel->ActiveSelf());
  EXPECT_TRUE(gh->Load_Panel->ActiveSelf());
  EXPECT_EQ(inv->Gold, 200);
  EXPECT_EQ(Stored("Gold"), 200);
  ExpectInventoryReadBack(*inv, tw.platform, {&InvHelper::Gold});
}

}  // namespace
}  // namespace game
