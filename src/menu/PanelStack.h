// The panels of a scene as one stack: the back key (Escape on a desktop) dismisses the
// panel on top, or, with no panel open, runs `onBackAtRoot` (the menu asks whether to quit;
// the boot scene ignores it). Also draws the fade of a panel that has just closed.
// One per scene that has panels; main thread only.
#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace game {

class PanelStack : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(PanelStack)

  static constexpr float kFadeSeconds = 0.16f;

  // A full-screen dimming without pointer input, drawn where a closed panel was.
  engine::GameObject* fade = nullptr;
  std::function<void()> onBackAtRoot;

  // What the back key does, also callable directly.
  void Back();
  // The dimming of a panel closed at canvas order `order` fades out.
  void FadeOut(int order);

  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float fadeLeft_ = 0.0f;
  float fadeAlpha_ = 0.0f;  // the dimming's own alpha, restored when the fade ends
};

}  // namespace game
