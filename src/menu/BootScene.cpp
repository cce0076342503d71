#include <string>

#include "menu/LanguageChoice.h"
#include "menu/LanguagePanelLayout.h"
#include "menu/LocalizedText.h"
#include "menu/LogoStart.h"
#include "menu/MenuScene.h"
#include "menu/PanelKit.h"
#include "menu/PanelStack.h"
#include "menu/SceneLoading.h"
#include "menu/TextMesh_Script.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/draw/art.h"
#include "progression/InvHelper.h"
#include "ui/SceneIds.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
using panel::kCentre;
namespace col = panel::colour;


// The language choice: a button per shipped language (its flag, when the game draws one,
// and its own name) switches the texts at once and marks the choice; Continue goes on with
// a second countdown. The card makes room for as many languages as the data holds.
GameObject& BuildLanguagePanel(World& w, LogoStart& logo, GameObject& canvas) {
  const auto languages = ShippedLanguages();
  const auto rows = LanguagePanelLayout::For(static_cast<int>(languages.size()));
  const float s = rows.Scale();
  GameObject& p = panel::Make(w, "LanguagePanel", canvas, {.closeOnOutside = false, .closeOnBack = false});
  auto& card = panel::Card(w, p, {LanguagePanelLayout::kCardWidth, rows.cardHeight});
  panel::Title(w, card.object(), "Boot.ChooseLanguage");
  const std::string current = CurrentLanguage(w);
  auto& marker = screen::Picture(w, "Selected", &card.object(), kCentre,
                                 {rows.buttonWidth + 20.0f, rows.buttonHeight + 20.0f}, "menu_selected");
  const engine::ArtRegistry* art = w.platform().art;
  World* world = &w;
  GameObject* mark = &marker.object();
  int i = 0;
  for (const auto& language : languages) {
    const Vec2 at = kCentre + rows.Offset(i++);
    auto& look = screen::Picture(w, "LanguageButton_" + language.code, &card.object(), at,
                                 {rows.buttonWidth, rows.buttonHeight}, "menu_button", col::kNight);
    auto& b = look.object().Add<engine::Button>();
    b.size = look.size;
    // A language the game draws no flag for has its name in the middle of its button.
    const std::string flag = "flag_" + language.code;
    const bool flagged = !art || art->Has(flag);
    if (flagged)
      screen::Picture(w, "Flag", &look.object(), at + Vec2{-220.0f * s, 0.0f}, Vec2{150.0f, 100.0f} * s, flag);
    auto& name = screen::Label(w, "Name", &look.object(), at + Vec2{flagged ? 90.0f * s : 0.0f, 0.0f},
                               Vec2{flagged ? 380.0f : 600.0f, 80.0f} * s, 56.0f * s, language.name);
    if (flagged) name.align = engine::Align::Left;
    const std::string code = language.code;
    b.AddListener([world, mark, code, at] {
      if (ChooseLanguage(*world, code)) mark->SetPosition(at);
    });
    if (code == current) marker.object().SetPosition(at);
  }
  auto& go = panel::TextButton(w, "ContinueButton", &card.object(), kCentre + Vec2{0.0f, rows.continueY},
                               {480.0f, 140.0f}, "Boot.Continue", col::kGreen);
  go.AddListener([&logo] {
    logo.ButtonTest();
    logo.LogoCoroutine();
  });
  return p;
}

GameObject& BuildLoadingPanel(World& w, GameObject& canvas) {
  GameObject& p = panel::Make(w, "LoadingPanel", canvas, {.closeOnOutside = false, .closeOnBack = false, .dim = 1.0f});
  screen::Picture(w, "Logo", &p, {540.0f, 1200.0f}, {800.0f, 340.0f}, "menu_logo");
  panel::LocalLabel(w, "LoadingText", &p, {540.0f, 820.0f}, {800.0f, 80.0f}, 52.0f, "Boot.Loading", col::kPale);
  screen::Picture(w, "BarBack", &p, {540.0f, 700.0f}, {760.0f, 60.0f}, "menu_bar_back");
  // The fill is 12 units smaller than its back each way, which leaves a 6-unit border around it.
  auto& bar = screen::Picture(w, "loadingImg", &p, {540.0f, 700.0f}, {748.0f, 48.0f}, "menu_bar_fill");
  bar.fill = engine::Image::Fill::Horizontal;
  // An empty bar matches the label's initial "0%" until the loader reports progress.
  bar.fillAmount = 0.0f;
  auto& percent = screen::Label(w, "progressText", &p, {540.0f, 610.0f}, {300.0f, 70.0f}, 48.0f, "0%");
  auto& loader = p.Add<SceneLoading>();
  loader.sceneID = kMenuScene;
  loader.loadingImg = &bar;
  loader.progressText = &percent;
  return p;
}

}  // namespace

void BuildBootScene(World& w) {
  // Every load of the boot scene makes an inventory; a second one removes itself.
  w.Instantiate(InvHelper::MakeTemplate(), {});

  GameObject& bg = w.Create("Background");
  screen::SpriteAt(bg, "boot_bg", {engine::kDesignWidth / 192.0f, 10.0f}, 0);
  GameObject& tagline = w.Create("Tagline");
  tagline.SetPosition({0.0f, -0.35f});
  // The logo above already says the name: the line under it says what the game is.
  auto& text = tagline.Add<engine::TextMesh>();
  text.size = 0.32f;
  text.maxWidth = 5.2f;  // within the screen's 5.6 world units
  text.color = col::kPale;
  tagline.Add<TextMesh_Script>();
  tagline.Add<LocalizedText>().key = "Boot.Tagline";

  GameObject& canvas = screen::Layer(w, "BootCanvas", nullptr, 0);
  screen::Picture(w, "Logo", &canvas, {540.0f, 1150.0f}, {900.0f, 380.0f}, "menu_logo");
  auto& logo = w.Create("LogoStart").Add<LogoStart>();
  logo.LanguagePanel = &BuildLanguagePanel(w, logo, canvas);
  logo.LoadingPanel = &BuildLoadingPanel(w, canvas);
  panel::MakeStack(w, canvas);  // the back key closes nothing here: every panel must be answered
}

}  // namespace game
