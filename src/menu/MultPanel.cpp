/*
 * Start finds the scene's InvHelper and EnergyManagerHelper once, and Update then copies their
 * numbers into the text widgets frame by frame. The star bar is different: it moves only when
 * StarBoxSlider is called, which happens in Start and after a box is opened. Start must load the
 * counter, count this visit and only then ask LikeProver, because the prompt depends on the new
 * count. Widgets, panels and both helpers may be null, and the code that needs one skips its work
 * when it is absent. Panels are opened and closed through Show and Flip, which let a MenuPanel
 * handle the change where there is one.
 */
#include "menu/MultPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/MenuPanel.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/services/system_links.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "platform/time/wall_clock.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

constexpr std::string_view kMenuCounterKey = "MenuCounter";
// Past 2^24 a float no longer counts up by one: such a counter is damaged.
constexpr float kMaxMenuCounter = 16777216.0f;

}  // namespace

void MultPanel::Start() {
  auto& w = world();
  _invHelper = w.FindObjectOfType<InvHelper>();
  _EnergyManagerHelper = w.FindObjectOfType<EnergyManagerHelper>();
  // The settings do this too; a menu reached from a paused battle must never stand still.
  w.SetTimeScale(1.0f);
  if (_invHelper && _invHelper->StartGame_Bool == 0) Show(StartGamePanel, true);
  auto& store = *w.platform().store;
  if (store.HasKey(kMenuCounterKey)) MenuCounter = store.GetFloat(kMenuCounterKey);
  // NaN fails both comparisons, so isfinite has to catch it. At 16777216 adding 1 gives 16777216
  // again, so the count would stick there; starting over from 0 keeps it moving.
  if (!std::isfinite(MenuCounter) || MenuCounter < 0 || MenuCounter >= kMaxMenuCounter) MenuCounter = 0;
  // Counting comes before LikeProver. A stored 9 becomes 10 and can bring up the prompt on this
  // visit, while a fresh or reset counter is already 1, so the 0 that would also pass the test for
  // tens is not seen.
  SaveMenuCounter();
  StarBoxSlider();
  LikeProver();
}

void MultPanel::Update() {
  GoldUpdater();
  UpdateEnergy();
  StarUpdater();
}

void MultPanel::SaveMenuCounter() {
  MenuCounter += 1;
  world().platform().store->SetFloat(kMenuCounterKey, MenuCounter);
}

void MultPanel::GoldUpdater() {
  if (!GoldText || !_invHelper) return;
  const float gold = _invHelper->Gold;
  // The "#" format prints no digit for zero, so an empty purse needs the "0" format to show
  // anything.
  if (gold == 0) GoldText->text = engine::FormatNumber(gold, "0");
  else if (gold > 0) GoldText->text = engine::FormatNumber(gold, "#");
  // A negative amount leaves the text as it was.
}

void MultPanel::UpdateEnergy() {
  if (!_EnergyManagerHelper) return;
  const auto& e = *_EnergyManagerHelper;
  // The maximum shown is always 5, whatever Max_Energy holds.
  if (Energy_Text) Energy_Text->text = std::to_string(e.Total_Energy) + "/5";
  if (Timer_Text) Timer_Text->text = EnergyCountdown(e, world().platform().clock->Now());
}

std::string MultPanel::EnergyCountdown(const EnergyManagerHelper& e, engine::DateTime now) {
  // The test is >= because EnergyADSActive adds points without looking at Max_Energy, so the total
  // can be above it.
  if (e.Total_Energy >= e.Max_Energy) return {};
  engine::TimeSpan left = e.Next_Energy_Time - now;
  // Between a due time passing and the keeper's next step the span is briefly negative.
  if (left.ticks < 0) left.ticks = 0;
  // The total minutes are used so that hours are not lost: a wait of 1 h 15 min shows 75 minutes.
  // With 247 seconds left, 4.12 is cut to 4 and the seconds part is 7, which gives "04:07".
  const double minutes = std::trunc(left.TotalMinutes());
  return engine::FormatNumbers("{0:D2}:{1:D2}", {minutes, static_cast<double>(left.Seconds())});
}

void MultPanel::StarUpdater() {
  if (!StarText || !_invHelper) return;
  const float s = _invHelper->StarForBox;
  const float m = Max_Star_Box;
  if (s < m) {
    // The slash in "/#" is printed as it stands, so 7 stars of 15 read "7/15". Zero again takes
    // the "0" format, and a negative count leaves the old text.
    if (s == 0) StarText->text = engine::FormatNumber(s, "0") + engine::FormatNumber(m, "/#");
    else if (s > 0) StarText->text = engine::FormatNumber(s, "#") + engine::FormatNumber(m, "/#");
  } else if (s >= m) {
    const auto* l10n = world().platform().l10n;
    StarText->text = l10n ? l10n->Get("Rewards.StarBoxFull") : "Take!!!";
  }
}

// Code that changes StarForBox while the menu is open has to call this as well, since the text
// follows by itself but the bar does not.
void MultPanel::StarBoxSlider() {
  if (!StarBarImg || !_invHelper) return;
  const float k = Max_Star_Box > 0 ? _invHelper->StarForBox / Max_Star_Box : 0.0f;
  // clamp would let NaN through, so that case is turned into an empty bar first. With 20 stars of
  // 15 the share is 1.33 and the bar stays at 1.
  StarBarImg->fillAmount = std::isfinite(k) ? std::clamp(k, 0.0f, 1.0f) : 0.0f;
}

void MultPanel::BoxForStars() {
  // A box of no stars would open for ever.
  if (!_invHelper || !(Max_Star_Box > 0)) return;
  // Written as a negated >= so that a NaN star count also returns here instead of opening a box.
  if (!(_invHelper->StarForBox >= Max_Star_Box)) return;
  _invHelper->StarForBox -= Max_Star_Box;  // the surplus stays for the next box
  // The price is taken and saved before the panel appears, so closing the game while the box is on
  // screen does not bring the spent stars back. From 18 stars with a box of 15, 3 remain and the
  // bar drops to 0.2.
  _invHelper->Save(&InvHelper::StarForBox);
  StarBoxSlider();
  Show(BoxForStarsPanel, true);
}

void MultPanel::LikeProver() {
  if (!_invHelper) return;
  // With the default LikeActivator the prompt needs 5 finished levels and a visit numbered 10, 20,
  // 30 and so on. LikeProverka stays 0 until GoogleLike sets it, so a player who merely closes the
  // panel is asked again ten visits later.
  if (_invHelper->Campaigning_Complete_Level >= LikeActivator && std::fmod(MenuCounter, 10.0f) == 0 &&
      _invHelper->LikeProverka == 0)
    Show(LikePanel, true);
}

void MultPanel::GoogleLike() {
  if (_invHelper) {
    // The mark records the press, not a finished rating. It is saved before the link opens, so the
    // prompt stays off even if the game is ended while the player is away.
    _invHelper->LikeProverka = 1;
    _invHelper->Save(&InvHelper::LikeProverka);
  }
  Show(LikePanel, false);
  const engine::Platform& p = world().platform();
  const std::string address = p.values ? p.values->SettingText("links.SkerrowDash") : "";
  if (p.links) p.links->Open(address);  // a refusal is logged there; the game goes on
}

void MultPanel::LikePanel_Close() { Show(LikePanel, false); }

void MultPanel::AchivCanvasTrue() {
  if (AchivPanel) Show(&AchivPanel->object(), true);
}

void MultPanel::AchivCanvasFalse() {
  if (AchivPanel) Show(&AchivPanel->object(), false);
}

void MultPanel::EnergyADSActive() {
  if (_EnergyManagerHelper) _EnergyManagerHelper->Total_Energy += 1;
  Show(EnergyADS, false);
}

// This checks the energy but does not spend it, and of the load itself it only brings up the
// loading panel. Without an energy helper the energy counts as 0, so the advert is offered.
void MultPanel::LoadingCampaningLevel() {
  const int energy = _EnergyManagerHelper ? _EnergyManagerHelper->Total_Energy : 0;
  if (energy > 0) {
    // A second press while the load runs must not hide the loading screen.
    if (LoadingGamePanel && !LoadingGamePanel->ActiveSelf()) LoadingGamePanelProv();
  } else {
    Show(EnergyADS, true);
  }
}

void MultPanel::Flip(engine::GameObject* panel) {
  if (!panel) return;
  // A MenuPanel decides for itself whether it is open. A plain object goes by its own active flag,
  // whatever its parents' state.
  if (auto* mp = panel->Get<MenuPanel>()) mp->Flip();
  else panel->SetActive(!panel->ActiveSelf());
}

// Unlike Flip this sets a given state, so repeated calls with the same value ask for the same
// result. A null panel is ignored, which lets callers pass unassigned fields.
void MultPanel::Show(engine::GameObject* panel, bool on) {
  if (!panel) return;
  if (auto* mp = panel->Get<MenuPanel>()) on ? mp->Open() : mp->Close();
  else panel->SetActive(on);
}

// The lambdas hold this, so they must not be called once the panel is gone.
void MultPanel::Describe(engine::Inspector& in) {
  in.Field("LikeActivator", LikeActivator, {0, 1000});
  in.Field("Max_Star_Box", Max_Star_Box, {1, 1000});
  in.Field("MenuCounter", MenuCounter);
  in.Op("SaveMenuCounter", [this] { SaveMenuCounter(); });
  in.Op("GoldUpdater", [this] { GoldUpdater(); });
  in.Op("UpdateEnergy", [this] { UpdateEnergy(); });
  in.Op("StarUpdater", [this] { StarUpdater(); });
  in.Op("StarBoxSlider", [this] { StarBoxSlider(); });
  in.Op("BoxForStars", [this] { BoxForStars(); });
  in.Op("LikeProver", [this] { LikeProver(); });
  in.Op("GoogleLike", [this] { GoogleLike(); });
  in.Op("LikePanel_Close", [this] { LikePanel_Close(); });
  in.Op("SettingPanelProv", [this] { SettingPanelProv(); });
  in.Op("ShopPanelProv", [this] { ShopPanelProv(); });
  in.Op("UpgradesPanelProv", [this] { UpgradesPanelProv(); });
  in.Op("SkinPanelProv", [this] { SkinPanelProv(); });
  in.Op("OtherGamesPanelProv", [this] { OtherGamesPanelProv(); });
  in.Op("BoxPanelProv", [this] { BoxPanelProv(); });
  in.Op("SpinPanelProv", [this] { SpinPanelProv(); });
  in.Op("EnergyADSPanelProv", [this] { EnergyADSPanelProv(); });
  in.Op("StartGamePanelProv", [this] { StartGamePanelProv(); });
  in.Op("LoadingGamePanelProv", [this] { LoadingGamePanelProv(); });
  in.Op("AchivCanvasTrue", [this] { AchivCanvasTrue(); });
  in.Op("AchivCanvasFalse", [this] { AchivCanvasFalse(); });
  in.Op("EnergyADSActive", [this] { EnergyADSActive(); });
  in.Op("LoadingCampaningLevel", [this] { LoadingCampaningLevel(); });
}

}  // namespace game
