// The back key in a battle (Escape, the phone's back button). It closes the panel on top:
// the pause panel resumes, the mana offer closes as its close button does, the aiming
// prompt is dismissed as its OK button does; on a result panel it presses that panel's
// main button; with nothing open it pauses, where the pause button is shown. The prompts
// that wait for a control, and the 2 s before the victory panel can be left, ignore it.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class GameHelper;

class BattleBackKey : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BattleBackKey)

  // What the back key does now; called by Update when the key was pressed.
  void Back();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  GameHelper* _gameHelper = nullptr;
};

}  // namespace game
