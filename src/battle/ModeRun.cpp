/*
 * Runs the scoring and pacing of an endless or classic battle. Start finds the other components
 * and loads the stored best; TurnEnd then picks what the spawner does for the next wave and passes
 * the wave count to Reached, which pays gold, raises the best and counts missions. GameOver closes
 * the run, after which TurnEnd does nothing. Without a FieldMode in the scene, these steps are all
 * skipped.
 */
#include "battle/ModeRun.h"

#include <algorithm>
#include <string>

#include "battle/Ballistic.h"
#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "blocks/BlockSpawner.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/text/number_format.h"
#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "services/AnalyticsScript.h"

namespace game {

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// A stored best that is no count (negative, not a number, past what a float counts) is 0.
float SaneBest(float v) { return v >= 0 && v < 16777216.0f ? v : 0.0f; }

}  // namespace

void ModeRun::Start() {
  auto& w = world();
  _FieldMode = w.FindObjectOfType<FieldMode>();
  _GameHelper = w.FindObjectOfType<GameHelper>();
  _Ballistic = w.FindObjectOfType<Ballistic>();
  _InvHelper = w.FindObjectOfType<InvHelper>();
  if (!_FieldMode) return;
  const auto& store = *w.platform().store;
  const std::string_view key = BestKey(_FieldMode->kind);
  // A stored value that is not a number must not get through: every comparison with it is false,
  // so no wave could ever beat it.
  Best = store.HasKey(key) ? SaneBest(store.GetFloat(key)) : 0.0f;
  // Stays at its starting value while Best rises, so GameOver can tell whether this run set a
  // record.
  RunBest = Best;
  if (_FieldMode->kind == FieldMode::Kind::Classic) {
    // One ball to start, whatever the upgrades; no spells and no special shots.
    if (_Ballistic) _Ballistic->BallsAmount = _FieldMode->rules.classicStartBalls;
    if (_GameHelper) {
      GameHelper& gh = *_GameHelper;
      for (engine::Button* b : {gh.BulletButton_1, gh.BulletButton_2, gh.BulletButton_3, gh.SpellButton_1,
                                gh.SpellButton_2, gh.SpellButton_3, gh.SpellButton_4})
        if (b) b->object().SetActive(false);
    }
  }
  // A battle refused for want of energy never started: it reports nothing.
  if (_GameHelper && !_GameHelper->Refused()) Report("Started");
  RefreshTexts();
}

void ModeRun::TurnEnd(BlockSpawner& spawner) {
  if (!_FieldMode || !_GameHelper || Over) return;
  GameHelper& gh = *_GameHelper;
  const FieldMode::Rules& r = _FieldMode->rules;
  // The choice looks one and two waves ahead. With a boss due at wave 10, a count of 8 gives next
  // = 9 and raises the alert; a count of 9 gives next = 10, hides it and brings the boss.
  const float next = gh.Stages_Count + 1;
  const bool endless = _FieldMode->kind == FieldMode::Kind::Endless;
  if (endless && FieldMode::BossWave(r, next)) {
    Show(gh.BossAlert_Panel, false);
    spawner.SpawnBossOfBlocks();
  } else if (endless && FieldMode::BossWave(r, next + 1)) {
    // The wave before the boss only steps down: room for the boss, and its warning.
    spawner.Block_Move_Down();
    Show(gh.BossAlert_Panel, true);
  } else {
    spawner.SpawnRowOfBlocks();
  }
  // The count is read again after the spawner has acted, instead of passing on next.
  Reached(gh.Stages_Count);
}

// Uses _FieldMode unchecked, relying on the guard in TurnEnd.
void ModeRun::Reached(float wave) {
  auto& store = *world().platform().store;
  const FieldMode::Rules& r = _FieldMode->rules;
  const bool classic = _FieldMode->kind == FieldMode::Kind::Classic;
  if (_InvHelper) {
    const float gold = classic ? r.classicGoldPerWave : r.goldPerWave;
    if (gold > 0) {
      _InvHelper->Add(&InvHelper::Gold, gold);
    }
  }
  // Equalling the best writes nothing; only a higher wave reaches the store.
  if (wave > Best) {
    Best = wave;
    store.SetFloat(BestKey(_FieldMode->kind), Best);
  }
  // Every few waves survived count as a mission won, toward the achievements.
  if (wave > 1 && engine::SaturatingCast<int>(wave - 1) % std::max(1, r.missionEvery) == 0)
    if (auto* achiv = world().FindObjectOfType<AchivHelper>()) {
      // With missionEvery at 5, waves 6, 11 and 16 count. A setting of 0 or less is raised to 1,
      // which avoids a division by zero and counts every wave from 2 on.
      achiv->Add(&AchivHelper::AchivMission, 1);
    }
  RefreshTexts();
}

void ModeRun::GameOver() {
  if (Over || !_FieldMode) return;
  // Set before reporting, so a repeated call returns early and the run is reported once.
  Over = true;
  Report("Over");
  if (Best > RunBest) Report("NewBest");
  RefreshTexts();
}

void ModeRun::RefreshTexts() {
  if (!_GameHelper) return;
  const auto& w = world();
  const std::string line = BattleText(w, "Battle.Wave") + " " + engine::FormatGeneral(_GameHelper->Stages_Count) +
                           "  ·  " + BattleText(w, "Battle.Best") + " " + engine::FormatGeneral(Best);
  if (Wave_Text) Wave_Text->text = line;
  if (Result_Text) Result_Text->text = line;
}

void ModeRun::Report(std::string_view what) {
  auto* analytics = world().FindObjectOfType<AnalyticsScript>();
  if (!analytics || !_FieldMode) return;
  const std::string prefix = _FieldMode->kind == FieldMode::Kind::Classic ? "Classic" : "Endless";
  // Event names are the mode joined to the step, such as "ClassicStarted" or "EndlessNewBest".
  analytics->Run(prefix + std::string(what));
}

void ModeRun::Describe(engine::Inspector& in) {
  in.Field("Best", Best);
  in.Field("RunBest", RunBest);
  in.Field("Over", Over);
  in.Op("GameOver", [this] { GameOver(); });
}

}  // namespace game
