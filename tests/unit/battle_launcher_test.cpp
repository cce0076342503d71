// The launcher: firing window, cool-down, the volley's timing, counting out, the turn end
// and the launch line.
#include <gtest/gtest.h>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/ShotKinds.h"
#include "battle_fixture.h"
#include "platform/core/widgets.h"

namespace game::testing {
namespace {

class LauncherTest : public BattleFixture {};

TEST_F(LauncherTest, VolleyOfThreeLeavesOneBallEveryTenthOfASecond) {
  ReleaseAimed(20.0f);
  EXPECT_FALSE(gh->PlayGame);
  EXPECT_EQ(launcher->Ball_Count, 1);  // the first ball leaves in the frame of the release
  EXPECT_EQ(tw.world->CountWithTag("Ball"), 1u);
  Seconds(0.1f);
  EXPECT_EQ(launcher->Ball_Count, 2);
  Seconds(0.1f);
  EXPECT_EQ(launcher->Ball_Count, 3);
  Seconds(0.5f);
  EXPECT_EQ(launcher->Ball_Count, 3);  // three and no more
  // Every ball leaves from the muzzle with the launcher's rotation: it did not turn.
  for (auto* ball : tw.world->FindGameObjectsWithTag("Ball")) {
    EXPECT_EQ(ball->Position(), launcher->shotDir->Position());
    EXPECT_NEAR(ball->EulerZ(), player->EulerZ(), 1e-3f);
  }
}

TEST_F(LauncherTest, TurnEndsHalfASecondAfterTheLastBallIsCountedOut) {
  ReleaseAimed(0.0f);
  Seconds(0.3f);
  launcher->Calculate_Destroy_Bullet();
  launcher->Calculate_Destroy_Bullet();
  Seconds(0.6f);
  EXPECT_FALSE(gh->PlayGame) << "one ball is still in flight";
  tw.world->SetTimeScale(2.0f);
  launcher->Calculate_Destroy_Bullet();
  Seconds(0.2f);  // 0.4 s of scaled time
  EXPECT_FALSE(gh->PlayGame);
  Seconds(0.1f);  // 0.6 s
  EXPECT_TRUE(gh->PlayGame);
  EXPECT_TRUE(gh->LevelComplete);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  EXPECT_TRUE(launcher->FirstBallCoordinate);
  EXPECT_EQ(gh->DeleteTime, gh->DeleteTimeConst);
}

TEST_F(LauncherTest, AProjectileCountedTwiceEndsNoSecondTurn) {
  ReleaseAimed(0.0f);
  Seconds(0.3f);
  for (int i = 0; i < 3; ++i) launcher->Calculate_Destroy_Bullet();
  launcher->Calculate_Destroy_Bullet();  // nothing in flight any more
  Seconds(0.6f);
  ASSERT_TRUE(gh->PlayGame);
  EXPECT_EQ(launcher->Ball_Count, 0);
  gh->LevelComplete = false;
  gh->PlayGame = false;  // only a second turn end would set them again
  Seconds(1.0f);
  EXPECT_FALSE(gh->PlayGame);
  gh->PlayGame = true;
  launcher->Calculate_Destroy_Bullet();  // while aiming: no turn end either
  gh->PlayGame = false;
  Seconds(1.0f);
  EXPECT_FALSE(gh->PlayGame);
}

// Balls that come back at once (a block at the muzzle) must not end the turn while the
// volley is still going out: the field would step down under balls in flight, and no stall
// timer runs for them once the aiming phase is back.
TEST_F(LauncherTest, TurnWaitsForTheWholeVolleyWhenBallsComeBackAtOnce) {
  struct Case {
    const char* name;
    bool countOutEachAsItLeaves;  // else only the first comes back at once
  } cases[] = {{"first back at once", false}, {"every ball back at once", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gh->PlayGame = true;
    launcher->timeShot = 0;
    ReleaseAimed(0.0f);
    ASSERT_EQ(launcher->Ball_Count, 1);
    launcher->Calculate_Destroy_Bullet();
    for (int ball = 1; ball < 3; ++ball) {
      Seconds(0.1f);
      if (c.countOutEachAsItLeaves) launcher->Calculate_Destroy_Bullet();
    }
    if (!c.countOutEachAsItLeaves) {
      Seconds(0.6f);
      EXPECT_FALSE(gh->PlayGame) << "two balls are still in flight";
      EXPECT_EQ(launcher->Ball_Count, 2);
      launcher->Calculate_Destroy_Bullet();
      launcher->Calculate_Destroy_Bullet();
    }
    // Half a second after the last ball is counted out, not sooner.
    Seconds(0.4f);
    EXPECT_FALSE(gh->PlayGame);
    Seconds(0.2f);
    EXPECT_TRUE(gh->PlayGame);
    EXPECT_EQ(launcher->Ball_Count, 0);
    // Exactly one turn end: nothing sets the aiming phase again.
    gh->PlayGame = false;
    Seconds(1.0f);
    EXPECT_FALSE(gh->PlayGame);
  }
}

TEST_F(LauncherTest, NoTurnEndOnceVictoryIsHandled) {
  ReleaseAimed(0.0f);
  Seconds(0.3f);
  gh->Level_End = true;
  for (int i = 0; i < 3; ++i) launcher->Calculate_Destroy_Bullet();
  Seconds(1.0f);
  EXPECT_FALSE(gh->PlayGame);
  EXPECT_EQ(launcher->Ball_Count, 0);
}

TEST_F(LauncherTest, FiringWindowIsAboutEightySixDegreesEitherSide) {
  struct Case {
    float degrees;
    bool fires;
  };
  // 2·asin(0.68) = 85.68°.
  for (const Case c : {Case{0, true}, Case{-60, true}, Case{85.5f, true}, Case{-85.5f, true}, Case{86.0f, false},
                       Case{-86.0f, false}, Case{120, false}, Case{180, false}}) {
    SCOPED_TRACE(c.degrees);
    gh->PlayGame = true;
    launcher->Ball_Count = 0;
    launcher->timeShot = 0;
    ReleaseAimed(c.degrees);
    EXPECT_EQ(!gh->PlayGame, c.fires);
    launcher->StopAllRoutines();
  }
}

TEST_F(LauncherTest, NoShotDuringCoolDownOrOverTheInterface) {
  launcher->timeShot = 0.25f;
  ReleaseAimed(0.0f);
  EXPECT_TRUE(gh->PlayGame) << "cool-down still running";
  Seconds(0.25f);
  // A button under the finger takes the release.
  engine::GameObject& canvas = tw.world->Create("Canvas");
  canvas.Add<engine::Canvas>();
  engine::GameObject& b = tw.world->Create("Button", &canvas);
  const engine::Vec2 at = Ui({0.0f, 0.0f});
  b.SetPosition(at);
  b.Add<engine::Button>().size = {300, 300};
  tw.world->input().FeedDown(at);
  tw.world->input().FeedUp(at);
  tw.Frame();
  EXPECT_TRUE(gh->PlayGame) << "released over a button";
  ReleaseAimed(0.0f);
  EXPECT_FALSE(gh->PlayGame) << "a touch on the field deselects the button and fires";
  EXPECT_EQ(launcher->timeShot, launcher->StarTime);
}

TEST_F(LauncherTest, CoolDownRunsOnlyWhileAimingInsideTheWindow) {
  launcher->timeShot = 0.5f;
  gh->PauseBool = true;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(launcher->timeShot, 0.5f);
  gh->PauseBool = false;
  Seconds(0.25f);
  EXPECT_NEAR(launcher->timeShot, 0.25f, 1e-3f);
}

TEST_F(LauncherTest, NextLaunchPositionIsClampedToTheLaunchLine) {
  struct Case {
    engine::Vec2 ball, expected;
  };
  for (const Case c : {Case{{3.0f, -2.4f}, {1.75f, kLaunchY}}, Case{{-0.4f, -2.4f}, {-0.4f, kLaunchY}},
                       Case{{-9.0f, -3.0f}, {-1.75f, kLaunchY}}}) {
    launcher->End_Position = c.ball;
    launcher->MoveEndBallPos();
    EXPECT_EQ(launcher->End_Position, c.expected);
    EXPECT_EQ(launcher->FirstBallEndPosObj->Position(), c.expected);
  }
}

TEST_F(LauncherTest, WalksToTheNextLaunchPositionAndArrives) {
  launcher->End_Position = {1.0f, -5.0f};  // as a bomb writes it: MovePlayer clamps
  gh->LevelComplete = true;
  Seconds(0.05f);
  EXPECT_GT(player->Position().x, 0.0f);
  EXPECT_LT(player->Position().x, 1.0f);
  Seconds(0.2f);
  EXPECT_EQ(player->Position(), (engine::Vec2{1.0f, kLaunchY}));
  gh->LevelComplete = false;
  tw.Frame();
  EXPECT_TRUE(gh->LevelComplete) << "arrival sets it again";
}

TEST_F(LauncherTest, ArmedShotRows) {
  struct Case {
    bool GameHelper::*flag;
    float damage;
    float balls;
  };
  for (const Case c : {Case{&GameHelper::Bool_Bullet_1, 20, 1}, Case{&GameHelper::Bool_Bullet_2, 0, 1},
                       Case{&GameHelper::Bool_Bullet_3, 1, 6}}) {
    gh->PlayGame = true;
    gh->Bool_Default_Bullet = false;
    gh->*c.flag = true;
    launcher->Ball_Count = 0;
    launcher->timeShot = 0;
    // The count beside the launcher tells what it is about to fire.
    EXPECT_EQ(VolleyBalls(ArmedShot(*gh), static_cast<int>(launcher->BallsAmount)), c.balls);
    ReleaseAimed(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(gh->Bullet_Damage, c.damage);
    EXPECT_EQ(launcher->Ball_Count, c.balls);
    EXPECT_FALSE(gh->*c.flag);
    EXPECT_TRUE(gh->Bool_Default_Bullet);
  }
}

TEST_F(LauncherTest, AShotsHitDamageIsTheLaunchersSetting) {
  launcher->Ball_1_Damage = 35;
  gh->Bool_Default_Bullet = false;
  gh->Bool_Bullet_1 = true;
  ReleaseAimed(0.0f);
  EXPECT_EQ(gh->Bullet_Damage, 35);
}

TEST_F(LauncherTest, FiringResetsComboAndTimersAndLocksTheControls) {
  engine::Button spell;
  gh->SpellButton_2 = &spell;
  gh->Combo_Count = 12;
  gh->Combo_Text_Bool = false;
  gh->DeleteTime = 1;
  tw.world->SetTimeScale(2.0f);
  ReleaseAimed(10.0f);
  EXPECT_EQ(gh->Combo_Count, 0);
  EXPECT_TRUE(gh->Combo_Text_Bool);
  EXPECT_EQ(gh->DeleteTime, gh->DeleteTimeConst);
  EXPECT_EQ(gh->SpeedBoostTimer, gh->SpeedBoostTimeConst);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  EXPECT_FALSE(spell.interactable);
  launcher->ButtonsOn();
  EXPECT_TRUE(spell.interactable);
  gh->SpellButton_2 = nullptr;
}

}  // namespace
}  // namespace game::testing
