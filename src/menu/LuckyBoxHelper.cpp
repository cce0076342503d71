/*
 * Runs a chest that pays gold and then has to be waited for. Update calls Countdown each frame,
 * which reads the remaining time from wait_ and switches between the ready and the waiting look.
 * TakeChest pays and starts a new wait, and ready_ is the gate that ChestClick and TakeChest
 * check.
 */
#include "menu/LuckyBoxHelper.h"

#include "menu/MenuSetting.h"
#include "platform/audio/audio_source.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "platform/time/wall_clock.h"
#include "progression/InvHelper.h"

namespace game {

void LuckyBoxHelper::Start() {
  _invHelper = world().FindObjectOfType<InvHelper>();
  _MenuSetting = world().FindObjectOfType<MenuSetting>();
  auto* st = world().platform().store;
  wait_.SetLengthMs(msToWait);
  if (st) {
    if (st->HasKey("IsChest")) IsChest = st->GetInt("IsChest");
    wait_.Load(*st);
  }
  // The saved flag picks only the first look; the Countdown call below corrects it if the wait ran
  // out in the meantime.
  if (IsChest == 0) ReadyLook();
  else WaitingLook();
  if (GoldValue_Text) GoldValue_Text->text = "+" + engine::FormatNumber(GoldValue, "#");
  Countdown();
}

void LuckyBoxHelper::Update() { Countdown(); }

void LuckyBoxHelper::Countdown() {
  const auto* clock = world().platform().clock;
  // Applied again each frame, so a msToWait edited in the inspector takes effect on a running
  // wait.
  wait_.SetLengthMs(msToWait);
  secondsLeft_ = wait_.SecondsLeft(world().platform().store, clock ? clock->Now() : engine::DateTime{});
  if (TimerChestText) TimerChestText->text = CountdownText(secondsLeft_);
  // Ready means below zero: at exactly 0 the chest is still waiting.
  if (secondsLeft_ < 0) {
    IsChest = 0;
    // Looked up every frame, so the word follows a change of language at once.
    if (TimerChestText) {
      const auto* l10n = world().platform().l10n;
      TimerChestText->text = l10n ? l10n->Get("Rewards.ChestReady") : "Open";
    }
    // Comparing with ready_ switches the widgets once per change instead of every frame.
    if (!ready_) ReadyLook();
  } else if (ready_) {
    WaitingLook();
  }
  // Copied last, so the menu shows the countdown or the ready word, whichever was just written.
  // Without TimerChestText it is empty.
  if (MenuTimerText) MenuTimerText->text = TimerChestText ? TimerChestText->text : "";
}

// Mirror image of WaitingLook: a widget added to one needs its opposite in the other, or it keeps
// its old state after a switch.
void LuckyBoxHelper::ReadyLook() {
  ready_ = true;
  if (ChestButton) ChestButton->SetActive(true);
  if (ChestB) ChestB->interactable = true;
  if (ExPanel) ExPanel->SetActive(true);
  if (Light_Effect) Light_Effect->SetActive(true);
  if (OpenButton) OpenButton->SetActive(true);
  if (Timer_Panel) Timer_Panel->SetActive(false);
}

void LuckyBoxHelper::WaitingLook() {
  ready_ = false;
  if (ChestButton) ChestButton->SetActive(false);
  if (ChestB) ChestB->interactable = false;
  if (ExPanel) ExPanel->SetActive(false);
  if (Light_Effect) Light_Effect->SetActive(false);
  if (OpenButton) OpenButton->SetActive(false);
  if (Timer_Panel) Timer_Panel->SetActive(true);
}

void LuckyBoxHelper::Sound(const char* clip) {
  if (auto* src = object().Get<engine::AudioSource>()) {
    src->clip = clip;
    src->Play();
  }
}

void LuckyBoxHelper::ChestClick() {
  if (!ready_) return;  // a waiting chest cannot be opened, whatever calls this
  NagradaPanel_ShowAndHide();
  if (GoldValue_Text) GoldValue_Text->text = "+" + engine::FormatNumber(GoldValue, "#");
  // The call above toggles the panel, so a second click hides it; the sound belongs to the opening
  // only.
  if (NagradaPanel && NagradaPanel->ActiveSelf()) Sound("chest_open");
}

void LuckyBoxHelper::NagradaPanel_ShowAndHide() {
  if (NagradaPanel) NagradaPanel->SetActive(!NagradaPanel->ActiveSelf());
}

void LuckyBoxHelper::NagradaGold() {
  if (!_invHelper) return;
  _invHelper->Add(&InvHelper::Gold, GoldValue);
  if (_MenuSetting) _MenuSetting->GoldRewardSound();
}

void LuckyBoxHelper::ChestStartTimer() {
  // The 1 is saved, while Countdown's return to 0 stays in memory. The next start therefore begins
  // with the waiting look until Countdown finds the wait over.
  IsChest = 1;
  auto* st = world().platform().store;
  if (st) st->SetInt("IsChest", 1);
  WaitingLook();
  const auto* clock = world().platform().clock;
  if (st) wait_.Start(*st, clock ? clock->Now() : engine::DateTime{});
  wait_.SetLengthMs(msToWait);
  // Holds the full wait until the next Countdown works it out from the clock: 3600000 ms gives
  // 3600 seconds.
  secondsLeft_ = msToWait / 1000.0;
}

void LuckyBoxHelper::TakeChest() {
  // Taking starts the wait, so a second quick tap finds the chest waiting and pays nothing.
  if (!ready_) return;
  NagradaGold();
  ChestStartTimer();
}

void LuckyBoxHelper::NagradaPanel_False() {
  if (NagradaPanel) NagradaPanel->SetActive(false);
  if (AdvNagradaPanel) AdvNagradaPanel->SetActive(false);
  if (BoxPanel) BoxPanel->SetActive(false);
}

// Pays the same GoldValue as NagradaGold but shows the amount on its own label, then starts a new
// wait before AdvNagradaPanel appears.
void LuckyBoxHelper::ReclamaValueGold() {
  if (!_invHelper) return;
  _invHelper->Add(&InvHelper::Gold, GoldValue);
  if (GoldValueRec_Text) GoldValueRec_Text->text = "+" + engine::FormatNumber(GoldValue, "#");
  if (_MenuSetting) _MenuSetting->GoldRewardSound();
  ChestStartTimer();
  if (AdvNagradaPanel) AdvNagradaPanel->SetActive(true);
}

void LuckyBoxHelper::Describe(engine::Inspector& in) {
  in.Field("msToWait", msToWait, {0, 604800000});
  in.Field("IsChest", IsChest);
  in.Field("GoldValue", GoldValue, {0, 1000000});
  in.Op("ChestClick", [this] { ChestClick(); });
  in.Op("NagradaPanel_ShowAndHide", [this] { NagradaPanel_ShowAndHide(); });
  in.Op("NagradaGold", [this] { NagradaGold(); });
  in.Op("ChestStartTimer", [this] { ChestStartTimer(); });
  in.Op("NagradaPanel_False", [this] { NagradaPanel_False(); });
  in.Op("ReclamaValueGold", [this] { ReclamaValueGold(); });
  in.Op("TakeChest", [this] { TakeChest(); });
}

}  // namespace game
