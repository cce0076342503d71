// The match controller: start-up, stall and speed-up timers, pause over the time scale,
// the battle screen's texts and wave marks, the combo and the count of blocks alive.
#include <gtest/gtest.h>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle_fixture.h"
#include "blocks/FieldSetup.h"
#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "progression/AchivHelper.h"

namespace game::testing {
namespace {

// Adds one helper to the shared battle: it fires straight up and then freezes the launcher. Tests
// that need no volley work on the idle battle the fixture leaves, with the player still aiming.
class ControllerTest : public BattleFixture {
 protected:
  // Two balls in flight, as a volley leaves them.
  void Volley() {
    ReleaseAimed(0.0f);
    Seconds(0.5f);
    // With the launcher's routines stopped, whatever happens next comes from the balls already out
    // and the controller's own timers. The half second spent above counts towards both timers.
    launcher->StopAllRoutines();
  }
};

TEST_F(ControllerTest, StartUpCopiesLifeAndManaAndSpendsTheGuard) {
  // Life, mana and ball count come from the fixture's inventory (3, 2 and 3), which has to exist
  // before the controller starts.
  EXPECT_EQ(gh->PlayerLife, 3);
  EXPECT_EQ(gh->PlayerMana, 2);
  EXPECT_EQ(inv->StartGame_Bool, 1);
  EXPECT_FALSE(gh->Energy_Lose_Bool);
  EXPECT_EQ(launcher->BallsAmount, 3);
}

TEST_F(ControllerTest, StartUpReadsTheLevelsStars) {
  // The value is stored before the second controller exists because stars are read at start-up,
  // under the key for the inventory's Game_State of 4. The fixture's own controller has already
  // started.
  tw.store.SetFloat("Stars_Level4", 2);
  auto& second = tw.Spawn<GameHelper>("Second");
  tw.Frame();
  EXPECT_EQ(second.Star_This_Level, 2);
}

TEST_F(ControllerTest, StallTimerRemovesEveryBallAndEndsTheTurn) {
  engine::GameObject& poofs = tw.world->Create("Poofs");
  // Each poof moves itself under one parent, so the number of children equals the number of balls
  // removed.
  gh->BallPoofDelete = {"Poof", [&poofs](engine::GameObject& o) { o.SetParent(&poofs); }};
  // Seconds() counts frames at 60 per second, so the waits below equal game time only while the
  // scale stays 1.
  gh->SpeedBoostTimeConst = 100;  // keep the volley at time scale 1
  Volley();
  ASSERT_EQ(tw.world->CountWithTag("Ball"), 3u);
  // The volley has already used 0.5 s, so this wait ends 0.1 s short of the limit, with the balls
  // still there. The 12 frames after it (0.2 s) carry the timer past the limit.
  Seconds(gh->DeleteTimeConst - 0.6f);
  EXPECT_EQ(tw.world->CountWithTag("Ball"), 3u);
  // Stopping on the very frame the balls go lets DeleteTime be checked right after its refill,
  // before it can change again.
  for (int i = 0; i < 12 && tw.world->CountWithTag("Ball") > 0; ++i) tw.Frame();
  EXPECT_EQ(tw.world->CountWithTag("Ball"), 0u);
  EXPECT_EQ(poofs.Children().size(), 3u);
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_EQ(gh->DeleteTime, gh->DeleteTimeConst);
  EXPECT_TRUE(launcher->FirstBallCoordinate) << "removed balls fix no launch position";
  Seconds(0.55f);
  EXPECT_TRUE(gh->PlayGame);
}

TEST_F(ControllerTest, StallTimerStandsStillWhilePausedOrAiming) {
  // One second is left and each wait lasts two, so a timer that ran in either state would visibly
  // change.
  gh->DeleteTime = 1;
  Seconds(2);
  EXPECT_EQ(gh->DeleteTime, 1) << "aiming";
  gh->PlayGame = false;
  gh->PauseBool = true;
  Seconds(2);
  EXPECT_EQ(gh->DeleteTime, 1) << "paused";
}

TEST_F(ControllerTest, SpeedUpTimerDoublesTheSpeedOfALongVolleyOnce) {
  Volley();
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  // Adds up to 7.9 s with the volley's 0.5 s, just under the limit of 8. The next 0.2 s crosses it
  // at 8.1 s.
  Seconds(gh->SpeedBoostTimeConst - 0.6f);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  Seconds(0.2f);
  EXPECT_EQ(tw.world->TimeScale(), 2.0f);
  // A scale set by hand shows whether the timer fires again, since a second firing would overwrite
  // it.
  gh->SpeedGame_x05();
  Seconds(1);
  EXPECT_FLOAT_EQ(tw.world->TimeScale(), 0.1f) << "spent: the timer does nothing more";
  gh->SpeedGame_x1();
  // Returning to normal speed also refills the timer, which arms it for the next volley.
  EXPECT_EQ(gh->SpeedBoostTimer, gh->SpeedBoostTimeConst);
}

TEST_F(ControllerTest, SpeedUpTimerOnlyCountsDuringAVolley) {
  // Starts from a full timer. The wait is a second longer than the limit, but no volley is in
  // flight, so nothing may be counted.
  gh->SpeedGame_x1();
  Seconds(gh->SpeedBoostTimeConst + 1);
  EXPECT_EQ(gh->SpeedBoostTimer, gh->SpeedBoostTimeConst);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
}

TEST_F(ControllerTest, PauseAndResumeRestoreTheTimeScaleAndWaitHalfASecond) {
  engine::GameObject& panel = tw.world->Create("PausePanel");
  panel.SetActive(false);
  gh->PausePanel = &panel;
  // Pausing from double speed shows that resuming brings back the earlier scale and not simply 1.
  gh->SpeedGame_x2();
  gh->PauseGame();
  EXPECT_TRUE(gh->PauseBool);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(tw.world->TimeScale(), 0.0f);
  gh->ResumeGame();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(tw.world->TimeScale(), 2.0f);
  // At scale 2, 12 frames make 0.4 s, short of the half second. The 6 frames further down bring it
  // to 0.6 s, and only then does the flag drop, well after the panel has closed.
  Seconds(0.2f);  // 0.4 s of scaled time
  EXPECT_TRUE(gh->PauseBool);
  Seconds(0.1f);
  EXPECT_FALSE(gh->PauseBool);
}

TEST_F(ControllerTest, ResumingAPauseTakenAtTimeScaleZeroKeepsZeroAndWaits) {
  tw.world->SetTimeScale(0);  // the mana offer is up
  // The pause remembers a scale of 0 and resuming puts 0 back, so the delay cannot advance until
  // something else raises the scale.
  gh->PauseGame();
  gh->ResumeGame();
  EXPECT_EQ(tw.world->TimeScale(), 0.0f);
  Seconds(5);
  EXPECT_TRUE(gh->PauseBool) << "the delayed resume waits in scaled time";
  tw.world->SetTimeScale(1);
  Seconds(0.55f);
  EXPECT_FALSE(gh->PauseBool);
}

TEST_F(ControllerTest, BattleScreenTexts) {
  engine::Text stages, level, life, mana, skill;
  gh->Stages_Text = &stages;
  gh->Stages_Level_Text = &level;
  gh->PlayerLife_Text = &life;
  gh->ManaText = &mana;
  gh->Skill_Text_3 = &skill;
  inv->Skill_3 = 2.5f;
  struct Case {
    float stages;
    const char* text;
  };
  // Pins the top end: 9 still reads 9/10, 9.5 already reads 10/10, and 12 is held at 10/10.
  for (const Case c : {Case{1, "1/10"}, Case{9, "9/10"}, Case{9.5f, "10/10"}, Case{10, "10/10"}, Case{12, "10/10"}}) {
    gh->Stages_Count = c.stages;
    tw.Frame();
    EXPECT_EQ(stages.text, c.text) << c.stages;
  }
  EXPECT_EQ(level.text, "4");
  EXPECT_EQ(life.text, "3");
  EXPECT_EQ(mana.text, "2");
  EXPECT_EQ(skill.text, "2.5");
  // The labels are locals and die before the fixture's world, so the controller must not keep
  // pointing at them.
  gh->Stages_Text = gh->Stages_Level_Text = gh->PlayerLife_Text = gh->ManaText = gh->Skill_Text_3 = nullptr;
}

TEST_F(ControllerTest, WaveMarksArePassedCurrentAndToCome) {
  std::vector<engine::Image> marks(5);
  // The controller keeps pointers into the vector, so it must not grow after this loop. They are
  // cleared at the end, before the vector goes.
  for (auto& m : marks) gh->Progress_Img.push_back(&m);
  gh->Progress_Sprite_Gray = {"gray"};
  gh->Progress_Sprite_Green = {"green"};
  gh->Progress_Sprite_Yellow = {"yellow"};
  gh->Stages_Count = 3;
  gh->ProgressLevel();
  // With a count of 3, indexes 0 and 1 are passed, index 2 is the current wave and the last two
  // are to come.
  const char* expected[] = {"green", "green", "yellow", "gray", "gray"};
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].sprite.name, expected[i]) << i;
  gh->Progress_Img.clear();
}

TEST_F(ControllerTest, AlertPanelFollowsTheFlag) {
  engine::GameObject& alert = tw.world->Create("Alert_Panel");
  gh->Alert_Panel = &alert;
  tw.Frame();
  EXPECT_FALSE(alert.ActiveSelf());
  gh->AlertBool = true;
  tw.Frame();
  EXPECT_TRUE(alert.ActiveSelf());
}

TEST_F(ControllerTest, FloatingNumbersAppearNearTheirSource) {
  const EffectTemplates fx = MakeEffectTemplates();
  gh->DamageTextObj = fx.damageText;
  gh->LifeTextObj = fx.lifeText;
  engine::GameObject& girl = tw.world->Create("Girl_Obj");
  auto& anim = girl.Add<engine::Animator>();
  gh->Girl_Obj = &girl;
  gh->Life_GUI = &tw.world->Create("Life_GUI");
  gh->Life_GUI->SetPosition({-2.0f, -3.5f});

  // Keeps the last live match in the world's list, because numbers from earlier rounds may still
  // be on screen.
  auto newest = [&](const std::string& name) {
    engine::GameObject* found = nullptr;
    for (auto* o : tw.world->Objects())
      if (o->Name() == name && !o->Destroyed()) found = o;
    return found;
  };
  // Repeated to probe the sideways spread: an ordinary number stays within 0.1 either side and
  // exactly 0.3 above, a boss number lands 0 to 0.5 to the right.
  for (int i = 0; i < 20; ++i) {
    gh->DamageTextSpawner({1.0f, 2.0f});
    const engine::Vec2 p = newest("DamageTextObj")->Position();
    EXPECT_NEAR(p.x, 1.0f, 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 2.3f);
    gh->BossDamageTextSpawner({1.0f, 2.0f});
    const engine::Vec2 q = newest("DamageTextObj")->Position();
    EXPECT_GE(q.x, 1.0f - 1e-5f);
    EXPECT_LE(q.x, 1.5f + 1e-5f);
  }
  gh->LifeTextSpawn(4);
  EXPECT_EQ(anim.LastTrigger(), "Girl_Hit");
  engine::GameObject* life = newest("LifeTextObj");
  ASSERT_NE(life, nullptr);
  // The life number is an interface text (over the bottom bar): its place in design units.
  const engine::Camera& camera = tw.world->camera();
  // The expected centre is 0.15 to the right of Life_GUI's x of -2. The height may vary by 0.15
  // world units, which the camera scale turns into design units.
  const engine::Vec2 at = camera.WorldToUi({-1.85f, -3.5f});
  EXPECT_NEAR(life->Position().x, at.x, 1e-3f);
  EXPECT_NEAR(life->Position().y, at.y, 0.15f * camera.Scale() + 1e-3f);
  const auto* shown = life->GetInChildren<engine::Text>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "- 4");
}

// Gives the controller a combo label, a flame and a firework parent, then arms the combo as a new
// firing does. Fireworks are counted as children of that parent.
class ComboTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::GameObject& text = tw.world->Create("Combo_Count_Text");
    comboText = &text.Add<engine::Text>();
    comboAnim = &text.Add<engine::Animator>();
    gh->Combo_Count_Text = comboText;
    flame = &tw.world->Create("Combo_Flame_Anim");
    flame->SetActive(false);
    gh->Combo_Flame_Anim = flame;
    fireworks = &tw.world->Create("Fireworks");
    gh->Firework_SpawnPosition = fireworks;
    gh->FireworkYellowCluster = {"Yellow", [this](engine::GameObject& o) { o.SetParent(fireworks); }};
    gh->FireworkCluster = {"Cluster", [this](engine::GameObject& o) { o.SetParent(fireworks); }};
    // Low thresholds let a test reach both with a few direct calls: the label's flame at 10 and
    // the separate flame object at 20.
    gh->Combo_FlameTrigger = 10;
    gh->Combo_FlameTriggerx2 = 20;
    tw.Frame();
    gh->Combo_Count = 0;
    gh->ComboBoolTrue();
  }
  engine::Text* comboText = nullptr;
  engine::Animator* comboAnim = nullptr;
  engine::GameObject* flame = nullptr;
  engine::GameObject* fireworks = nullptr;
};

TEST_F(ComboTest, ThresholdsFireOncePerVolley) {
  for (int hit = 1; hit <= 9; ++hit) gh->ComboCountAdd();
  EXPECT_FALSE(comboAnim->GetBool("ComboFlame"));
  gh->ComboCountAdd();
  EXPECT_TRUE(comboAnim->GetBool("ComboFlame"));
  EXPECT_EQ(comboText->text, "x 10");
  for (int hit = 11; hit <= 19; ++hit) gh->ComboCountAdd();
  EXPECT_FALSE(flame->ActiveSelf());
  gh->ComboCountAdd();
  EXPECT_TRUE(flame->ActiveSelf());
  EXPECT_EQ(fireworks->Children().size(), 1u);
  // Ten more hits past the second threshold must add no firework, while the best combo follows the
  // count up to 30.
  for (int hit = 21; hit <= 30; ++hit) gh->ComboCountAdd();
  EXPECT_EQ(fireworks->Children().size(), 1u);
  EXPECT_EQ(achiv->AchivCombo_Max, 30);
  EXPECT_EQ(tw.store.GetFloat("AchivCombo_Max"), 30);

  gh->Combo_Count = 0;
  gh->ComboBoolTrue();  // the next firing re-arms everything
  EXPECT_FALSE(comboAnim->GetBool("ComboFlame"));
  EXPECT_FALSE(flame->ActiveSelf());
  EXPECT_EQ(comboText->text, "");
  gh->ComboCountAdd();
  EXPECT_EQ(achiv->AchivCombo_Max, 30) << "a smaller combo keeps the best";
}

TEST_F(ComboTest, ClearingTheFieldCelebratesOnceAndNotAfterTheBoss) {
  // Two blocks alive: the first call leaves one and clears the alert, the second leaves none and
  // celebrates.
  gh->Box_Count = 2;
  gh->AlertBool = true;
  gh->BoxCountManager();
  EXPECT_FALSE(gh->AlertBool);
  gh->BoxCountManager();
  EXPECT_EQ(fireworks->Children().size(), 1u);
  // The field empties a second time without re-arming, so no firework is added, yet the block
  // still counts as the third in Achiv_Mob.
  gh->Box_Count = 1;  // a new block entered in the same volley
  gh->BoxCountManager();
  EXPECT_EQ(fireworks->Children().size(), 1u);
  EXPECT_EQ(achiv->Achiv_Mob, 3);
  EXPECT_EQ(tw.store.GetFloat("Achiv_Mob"), 3);

  gh->ComboBoolTrue();
  // Re-armed, but with the boss killed: emptying the field uses up the flag without a firework.
  gh->Kill_Boss = true;
  gh->Box_Count = 1;
  gh->BoxCountManager();
  EXPECT_EQ(fireworks->Children().size(), 1u);
  EXPECT_FALSE(gh->Combo_Box_Bool);
}

TEST_F(ComboTest, EveryHitRefillsTheStallTimer) {
  gh->DeleteTime = 0.5f;
  gh->ComboCountAdd();
  EXPECT_EQ(gh->DeleteTime, gh->DeleteTimeConst);
}

}  // namespace
}  // namespace game::testing
