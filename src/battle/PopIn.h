// Makes a picture pop into view a moment after its object is shown, so that a row of
// them (the stars of a victory) appears one by one. Only the drawing waits: the object is
// active at once, as the game sees it. Waits in scaled time.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class PopIn : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(PopIn)

  float delay = 0;  // seconds after the object is shown

  void OnEnable() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Routine Appear();
  void SetDrawn(bool on);
};

}  // namespace game
