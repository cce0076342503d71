// The first battle's prompts, the pause-button rule and the loading panel's scene loader
// that sends a new player into the tutorial battle.
#include <gtest/gtest.h>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle_fixture.h"
#include "inventory_readback.h"
#include "menu/SceneLoading.h"
#include "platform/core/widgets.h"
#include "progression/InvHelper.h"
#include "test_world.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

// The controller with the prompts, pointers, control layers and pause button of a scene.
class TutorialTest : public BattleFixture {
 protected:
  // The base set-up has to run first, because the objects made here are created in its world and
  // hung on the controller it provides.
  void SetUp() override {
    BattleFixture::SetUp();
    engine::World& w = *tw.world;
    // The list holds the addresses of the controller's pointer fields, so the loop fills the
    // fields themselves. The objects start inactive, so a prompt found shown later was shown by
    // the code under test.
    for (auto* o : {&gh->Training_1, &gh->Training_2, &gh->Training_3, &gh->SkillCurs_1, &gh->BulletCurs_1}) {
      *o = &w.Create("Prompt");
      (*o)->SetActive(false);
    }
    gh->Training_Skill_1 = &w.Create("Training_Skill_1");
    // Both layers start at order 0, so the 3 and 2 expected at the third prompt must come from
    // TutorialCheck.
    gh->Training_Skill_1->Add<engine::Canvas>().sortingOrder = 0;
    gh->Training_Bullet_1 = &w.Create("Training_Bullet_1");
    gh->Training_Bullet_1->Add<engine::Canvas>().sortingOrder = 0;
    gh->PauseButton = &w.Create("PauseButton");
  }

  // Works only for the two training layers that SetUp gives a Canvas; the result of Get is used
  // without a null check.
  int Order(engine::GameObject* layer) { return layer->Get<engine::Canvas>()->sortingOrder; }
  bool Shown(engine::GameObject* o) { return o->ActiveSelf(); }
};

// TutorialCheck shows the prompt that belongs to TrainingCount, and each TutorialStep closes its
// prompt and moves the count on: 0, 1, 2, then 3, where nothing more is shown.
TEST_F(TutorialTest, ThreePromptsInOrderAndOnlyTheEndIsStored) {
  inv->TrainingCount = 0;
  gh->TutorialCheck();
  EXPECT_TRUE(Shown(gh->Training_1));
  EXPECT_FALSE(gh->PauseBool) << "the aiming prompt lets the player aim";

  gh->TutorialStep1();
  EXPECT_FALSE(Shown(gh->Training_1));
  EXPECT_EQ(inv->TrainingCount, 1);
  gh->TutorialCheck();  // the row spawn that brings wave 2
  EXPECT_TRUE(Shown(gh->Training_2) && Shown(gh->SkillCurs_1));
  EXPECT_TRUE(gh->PauseBool);

  gh->TutorialStep2();
  EXPECT_FALSE(Shown(gh->Training_2) || Shown(gh->SkillCurs_1));
  EXPECT_FALSE(gh->PauseBool);
  EXPECT_EQ(inv->TrainingCount, 2);
  EXPECT_FALSE(tw.store.HasKey("TrainingCount")) << "the middle stages live in memory only";
  gh->TutorialCheck();  // wave 5
  EXPECT_TRUE(Shown(gh->Training_3) && Shown(gh->BulletCurs_1));
  // The higher sorting order is drawn on top, so the bullet layer lies over the skill layer during
  // this prompt.
  EXPECT_EQ(Order(gh->Training_Bullet_1), 3);
  EXPECT_EQ(Order(gh->Training_Skill_1), 2);
  EXPECT_TRUE(gh->PauseBool);

  gh->TutorialStep3();
  EXPECT_FALSE(Shown(gh->Training_3) || Shown(gh->BulletCurs_1));
  EXPECT_FALSE(gh->PauseBool);
  EXPECT_EQ(tw.store.GetFloat("TrainingCount"), 3);
  ExpectInventoryReadBack(*inv, tw.platform, {&InvHelper::TrainingCount});
  gh->TutorialCheck();
  EXPECT_FALSE(Shown(gh->Training_1) || Shown(gh->Training_2) || Shown(gh->Training_3)) << "finished";
}

TEST_F(TutorialTest, EnteringMidTutorialShowsTheSpellPromptAndBlocksAimingAtOnce) {
  // The count is set before the second controller exists because its start-up reads it. No
  // TutorialCheck is called here: start-up alone must show the prompt and set PauseBool.
  inv->TrainingCount = 1;
  auto& second = tw.Spawn<GameHelper>("SecondBattle");
  second.Training_2 = gh->Training_2;
  second.SkillCurs_1 = gh->SkillCurs_1;
  tw.Frame();  // its start-up
  EXPECT_TRUE(Shown(gh->Training_2));
  EXPECT_TRUE(second.PauseBool) << "aiming waits for the spell";
}

TEST_F(TutorialTest, NoPauseButtonBeforeTheFirstWin) {
  inv->Campaigning_Complete_Level = 0;
  gh->PauseLock();
  EXPECT_FALSE(Shown(gh->PauseButton));
  // Switched back on by hand, so the second half checks that PauseLock leaves the button alone
  // after a win, not that it brings it back.
  gh->PauseButton->SetActive(true);
  inv->Campaigning_Complete_Level = 1;
  gh->PauseLock();
  EXPECT_TRUE(Shown(gh->PauseButton));
}

// A loading panel with its bar and percentage over three registered scenes.
class SceneLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World& w = *tw.world;
    for (int i = 0; i < 3; ++i) w.RegisterScene(i, "scene" + std::to_string(i), [](engine::World&) {});
    engine::GameObject& invObj = w.Create("InvHelper");
    invObj.SetTag("InvHelper");
    inv = &invObj.Add<InvHelper>();
    // The inventory must outlive the scene switch that the loader causes.
    w.DontDestroyOnLoad(&invObj);
    panel = &w.Create("Load_Panel");
    // The panel is inactive before the loader is added, so a test can still set TrainingCount and
    // the loader's fields before it starts to work.
    panel->SetActive(false);
    loader = &panel->Add<SceneLoading>();
    loader->sceneID = kMenuScene;
    loader->loadingImg = &w.Create("Bar").Add<engine::Image>();
    loader->loadingImg->fillAmount = 0;
    loader->progressText = &w.Create("Percent").Add<engine::Text>();
  }

  // Shows the panel and runs frames until the scene has switched; returns that scene.
  int LoadedScene() {
    panel->SetActive(true);
    // A negative ActiveScene means that no scene has been loaded yet. The limit of 600 frames
    // turns a loader that never switches into a failed comparison instead of an endless loop.
    for (int i = 0; i < 600 && tw.world->ActiveScene() < 0; ++i) tw.Frame();
    return tw.world->ActiveScene();
  }

  TestWorld tw;
  InvHelper* inv = nullptr;
  engine::GameObject* panel = nullptr;
  SceneLoading* loader = nullptr;
};

TEST_F(SceneLoadingTest, GoesToItsSceneOnceTheTutorialIsDone) {
  inv->TrainingCount = 3;
  panel->SetActive(true);
  tw.Frame(2);
  EXPECT_GT(loader->loadingImg->fillAmount, 0.0f);
  EXPECT_FALSE(loader->progressText->text.empty());
  EXPECT_EQ(loader->progressText->text.back(), '%');
  EXPECT_EQ(LoadedScene(), 1);
}

TEST_F(SceneLoadingTest, EveryLoaderGoesToTheBattleBeforeTheTutorial) {
  inv->TrainingCount = 0;
  // The loader's sceneID is still the menu from SetUp, so arriving in the battle shows that the
  // unfinished tutorial overrides it.
  EXPECT_EQ(LoadedScene(), kBattleScene);
}

}  // namespace
}  // namespace game::testing
