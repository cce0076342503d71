// The boot scene's logo: counts down TimerLogo seconds of game time, then on the very
// first start offers the language panel (and remembers it has, "LanguageFistStart"), on
// every later start shows the loading panel, whose loader goes on to the menu (or to the
// tutorial battle while the tutorial is not finished). Leaving the boot scene means the
// menu shows its title panel on its next entry (StartGame_Bool 0). Main thread only.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class InvHelper;

class LogoStart : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LogoStart)

  engine::GameObject* LoadingPanel = nullptr;
  engine::GameObject* LanguagePanel = nullptr;
  float TimerLogo = 2;

  void CountdownLogo();
  // A second countdown, run by the language panel's button.
  void LogoCoroutine() { CountdownLogo(); }
  void ButtonTest();
  void LoadingPanelActive();

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Routine Countdown();
  InvHelper* _InvHelper = nullptr;
  float LanguageFistStart = 0;
};

}  // namespace game
