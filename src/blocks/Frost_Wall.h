// The frost wall of the first spell: a solid bar of ice across the field just below the
// muzzle, so balls falling back bounce up again. It takes three ball contacts and is
// switched off 0.1 s (scaled) after the third; each time it is switched on it starts at
// full strength. Its count is shown on the wall.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class Frost_Wall : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Frost_Wall)

  static constexpr float kFullStrength = 3;
  static constexpr float kOffDelay = 0.1f;

  float Life_Wall = kFullStrength;
  // The contacts a fresh wall takes. Only a values file changes it (the window benchmark's
  // wall that never melts, so that a whole volley stays in flight).
  float Full_Strength = kFullStrength;
  engine::TextMesh* LifeWallText = nullptr;

  void gameObjFalse();
  // Back to full strength, as when switched on (a cast while the wall still stands).
  void FullStrength();

  void OnEnable() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void Describe(engine::Inspector& in) override;

 private:
  void ShowLife();
};

}  // namespace game
