// An endless or classic battle from the match's side: what happens between turns (the next
// row, the boss of every tenth endless wave with its alert the wave before), what each wave
// reached pays (gold, the best wave or score stored at once, a mission every few waves for
// the achievements), the classic launcher's single ball (its pick-ups add more), and the
// run's end. The best is stored as it grows, so leaving a run keeps it too.
#pragma once

#include <string_view>

#include "blocks/FieldMode.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "progression/StoreKeys.h"

namespace game {

class GameHelper;
class Ballistic;
class BlockSpawner;
class InvHelper;

class ModeRun : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ModeRun)

  static std::string_view BestKey(FieldMode::Kind k) {
    return k == FieldMode::Kind::Classic ? kClassicBestKey : kEndlessBestKey;
  }

  float Best = 0;          // the stored best, raised while the run goes on
  float RunBest = 0;       // the best when the run began
  bool Over = false;
  engine::Text* Wave_Text = nullptr;    // "Wave 12 · Best 15" on the bar
  engine::Text* Result_Text = nullptr;  // the same on the defeat panel

  // The between-turn step: the row, the boss or the step before it, then the wave's pay.
  void TurnEnd(BlockSpawner& spawner);
  // The match lost its last life.
  void GameOver();

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Reached(float wave);
  void RefreshTexts();
  void Report(std::string_view what);

  FieldMode* _FieldMode = nullptr;
  GameHelper* _GameHelper = nullptr;
  Ballistic* _Ballistic = nullptr;
  InvHelper* _InvHelper = nullptr;
};

}  // namespace game
