// The first battle's three prompts (aim and fire, cast a spell, arm a special shot) and
// the rule that keeps the pause button away until a level has been won. Only the last
// step is stored: a restart mid-way begins the tutorial again.
#include "battle/GameHelper.h"
#include "platform/core/widgets.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetOrder(engine::GameObject* o, int order) {
  if (!o) return;
  if (auto* canvas = o->Get<engine::Canvas>()) canvas->sortingOrder = order;
}

}  // namespace

void GameHelper::TutorialCheck() {
  if (!_InvHelper) return;
  const float stage = _InvHelper->TrainingCount;
  if (stage == 2) {
    Show(Training_3, true);
    Show(BulletCurs_1, true);
    // The shot controls rise above the prompt's veil, the spells sink under it.
    SetOrder(Training_Bullet_1, 3);
    SetOrder(Training_Skill_1, 2);
    PauseBool = true;
  }
  if (stage == 1) {
    Show(Training_2, true);
    Show(SkillCurs_1, true);
    PauseBool = true;
  }
  if (stage == 0) Show(Training_1, true);
}

void GameHelper::TutorialStep1() {
  Show(Training_1, false);
  if (_InvHelper) _InvHelper->TrainingCount = 1;
}

void GameHelper::TutorialStep2() {
  Show(Training_2, false);
  Show(SkillCurs_1, false);
  if (_InvHelper) _InvHelper->TrainingCount = 2;
  PauseBool = false;
}

void GameHelper::TutorialStep3() {
  Show(Training_3, false);
  Show(BulletCurs_1, false);
  PauseBool = false;
  if (_InvHelper) {
    _InvHelper->TrainingCount = 3;
    _InvHelper->Save(&InvHelper::TrainingCount);
  }
}

void GameHelper::PauseLock() {
  if (_InvHelper && _InvHelper->Campaigning_Complete_Level < 1) Show(PauseButton, false);
}

void GameHelper::DescribeTutorial(engine::Inspector& in) {
  in.Op("TutorialCheck", [this] { TutorialCheck(); });
  in.Op("TutorialStep1", [this] { TutorialStep1(); });
  in.Op("TutorialStep2", [this] { TutorialStep2(); });
  in.Op("TutorialStep3", [this] { TutorialStep3(); });
  in.Op("PauseLock", [this] { PauseLock(); });
}

}  // namespace game
