/*
 * Waits out the logo, then opens one of two panels depending on a saved flag. Start has to read
 * and normalise that flag before it begins the countdown, which branches on it at the end.
 */
#include "menu/LogoStart.h"

#include <cmath>

#include "menu/MenuPanel.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

constexpr std::string_view kLanguageOfferedKey = "LanguageFistStart";

void Show(engine::GameObject* panel, bool on) {
  if (!panel) return;
  // A panel with a MenuPanel is opened and closed through it; others are just switched on or off.
  if (auto* mp = panel->Get<MenuPanel>()) on ? mp->Open() : mp->Close();
  else panel->SetActive(on);
}

}  // namespace

void LogoStart::Start() {
  _InvHelper = world().FindObjectOfType<InvHelper>();
  auto& store = *world().platform().store;
  if (store.HasKey(kLanguageOfferedKey)) LanguageFistStart = store.GetFloat(kLanguageOfferedKey);
  // Only 0 means "not offered yet": any other stored value would leave the boot on its logo.
  if (LanguageFistStart != 0) LanguageFistStart = 1;
  if (_InvHelper) _InvHelper->StartGame_Bool = 0;
  CountdownLogo();
}

void LogoStart::CountdownLogo() { StartRoutine(Countdown()); }

engine::Routine LogoStart::Countdown() {
  const float limit = TimerLogo;
  // Waits in whole seconds, rounding up: a limit of 2 waits two, 2.5 waits three and 0 none.
  for (float counter = 0; counter < limit; counter += 1) co_await engine::Seconds{1.0f};
  if (LanguageFistStart == 1) {
    Show(LanguagePanel, false);
    LoadingPanelActive();
  } else if (LanguageFistStart == 0) {
    Show(LanguagePanel, true);
    // Set in memory as well as saved, so the countdown started by LogoCoroutine takes the other
    // branch, closing the language panel and opening the loading one.
    LanguageFistStart = 1;
    world().platform().store->SetFloat(kLanguageOfferedKey, LanguageFistStart);
  }
}

void LogoStart::ButtonTest() { Show(LanguagePanel, false); }

void LogoStart::LoadingPanelActive() { Show(LoadingPanel, true); }

void LogoStart::Describe(engine::Inspector& in) {
  in.Field("TimerLogo", TimerLogo, {0, 60});
  in.Field("LanguageFistStart", LanguageFistStart);
  in.Op("CountdownLogo", [this] { CountdownLogo(); });
  in.Op("LogoCoroutine", [this] { LogoCoroutine(); });
  in.Op("ButtonTest", [this] { ButtonTest(); });
  in.Op("LoadingPanelActive", [this] { LoadingPanelActive(); });
}

}  // namespace game
