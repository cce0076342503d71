#include "battle/BattleBackKey.h"

#include "battle/GameHelper.h"
#include "platform/core/world.h"

namespace game {

namespace {

bool Up(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

}  // namespace

void BattleBackKey::Start() { _gameHelper = world().FindObjectOfType<GameHelper>(); }

void BattleBackKey::Update() {
  if (world().input().BackPressed()) Back();
}

void BattleBackKey::Back() {
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;
  // From the top down: the loading panel is on its way out and takes nothing.
  if (Up(gh.Load_Panel) || gh.Refused()) return;
  if (Up(gh.BoxRewardADV_Panel)) {
    gh.RewardAndLoad();
  } else if (Up(gh.BoxReward_Panel)) {
    gh.BoxReward_Button_Gold();
  } else if (Up(gh.Completed_Panel)) {
    if (Up(gh.ContinueButton)) gh.BoxReward_Panel_True();
  } else if (Up(gh.GameOver_Panel)) {
    gh.GameOver_Panel_Prov();
    gh.LoadPanel_ShowAndHide();
  } else if (Up(gh.ManaAds_Panel)) {
    gh.ManaPanel_False();
  } else if (Up(gh.LeaveConfirm)) {
    gh.StayInBattle();
  } else if (Up(gh.PausePanel)) {
    gh.ResumeGame();
  } else if (Up(gh.Training_1)) {
    gh.TutorialStep1();
  } else if (Up(gh.Training_2) || Up(gh.Training_3)) {
    // These prompts wait for the control they point at.
  } else if (Up(gh.PauseButton) && !gh.PauseBool && !gh.Level_End) {
    gh.PauseGame();
  }
}

void BattleBackKey::Describe(engine::Inspector& in) { in.Op("Back", [this] { Back(); }); }

}  // namespace game
