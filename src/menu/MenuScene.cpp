/*
 * Puts the menu scene together in a fixed order: helper objects, background, map and bars, then
 * empty panels, their contents, and last the reward note and the back-key stack. MultPanel is the
 * hub. The builders here store text, bar and panel pointers in it, and the star box and bottom row
 * buttons call its methods. Panel objects are made before any of them is filled, so the order of
 * calls in BuildMenuScene matters more than the order of the helpers above it.
 */
#include "menu/MenuScene.h"

#include <string>

#include "menu/AnimBg.h"
#include "menu/MenuPanel.h"
#include "menu/MenuPanels.h"
#include "menu/MenuSceneParts.h"
#include "menu/MultPanel.h"
#include "menu/MusicHelper.h"
#include "menu/PanelKit.h"
#include "menu/PanelStack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "progression/AchivHelper.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "services/AnalyticsScript.h"
#include "ui/RewardNote.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
using panel::kTouch;
namespace col = panel::colour;

// Centre line of the top bar's contents. The bar picture itself is placed with the literal 1835,
// so moving the row means changing both.
constexpr float kTopBarY = 1835.0f;
constexpr float kBottomRowY = 150.0f;

engine::Button& RoundButton(World& w, const std::string& name, GameObject& parent, Vec2 at, const std::string& sprite,
                            float side = kTouch) {
  auto& img = screen::Picture(w, name, &parent, at, {side, side}, sprite);
  auto& b = img.object().Add<engine::Button>();
  // The picture keeps `side`, but the touch area never shrinks below kTouch, so a small icon stays
  // easy to hit.
  b.size = {std::max(side, kTouch), std::max(side, kTouch)};
  return b;
}

// An inactive "!" in the corner of a button, for a feature to switch on while something
// is waiting to be taken.
void Badge(World& w, engine::Button& b) {
  // Positions are given in scene units even for a child, hence the button's own position is added.
  // A touch area of 150 puts the badge 51 units right of and above the centre.
  const Vec2 at = b.object().Position() + Vec2{b.size.x * 0.34f, b.size.y * 0.34f};
  screen::Picture(w, "Badge", &b.object(), at, {54.0f, 54.0f}, "menu_badge").object().SetActive(false);
}

// Besides drawing the bar, this hands MultPanel the texts and the fill image it needs. The star
// box listener keeps a reference to `m`, so the MultPanel must live as long as the button.
void BuildTopBar(World& w, MultPanel& m, GameObject& canvas) {
  screen::Picture(w, "TopBar", &canvas, {540.0f, 1835.0f}, {1080.0f, 170.0f}, "hud_bar");

  screen::Picture(w, "GoldIcon", &canvas, {70.0f, kTopBarY}, {84.0f, 84.0f}, "menu_coin");
  m.GoldText = &screen::Label(w, "GoldText", &canvas, {230.0f, kTopBarY}, {230.0f, 70.0f}, 54.0f, "0", col::kGold);
  m.GoldText->align = engine::Align::Left;
  m.GoldText->object().SetPosition({240.0f, kTopBarY});

  screen::Picture(w, "EnergyIcon", &canvas, {395.0f, kTopBarY + 14.0f}, {76.0f, 76.0f}, "icon_energy");
  m.Energy_Text = &screen::Label(w, "Energy_Text", &canvas, {515.0f, kTopBarY + 16.0f}, {150.0f, 64.0f}, 50.0f, "5/5");
  m.Timer_Text = &screen::Label(w, "Timer_Text", &canvas, {470.0f, kTopBarY - 46.0f}, {200.0f, 40.0f}, 32.0f, "",
                                col::kPale);

  auto& box = RoundButton(w, "StarBoxButton", canvas, {705.0f, kTopBarY}, "menu_starbox", 120.0f);
  box.AddListener([&m] { m.BoxForStars(); });
  screen::Picture(w, "StarBarBack", &canvas, {905.0f, kTopBarY}, {250.0f, 46.0f}, "menu_bar_back");
  // Back and fill share a centre and the fill is 8 units smaller each way, leaving a rim of 4
  // units on every side. The text is made after both so that it lies over them.
  auto& bar = screen::Picture(w, "StarBarImg", &canvas, {905.0f, kTopBarY}, {242.0f, 38.0f}, "menu_bar_fill");
  bar.fill = engine::Image::Fill::Horizontal;
  m.StarBarImg = &bar;
  m.StarText = &screen::Label(w, "StarText", &canvas, {905.0f, kTopBarY}, {240.0f, 46.0f}, 34.0f, "0/15");
}

// The round buttons along the bottom, each with its label; `open` runs on a tap.
void BuildBottomRow(World& w, MultPanel& m, GameObject& canvas) {
  screen::Picture(w, "BottomBar", &canvas, {540.0f, 135.0f}, {1080.0f, 270.0f}, "hud_bar");
  // One row of the table describes one button. The member pointer lets a single loop bind a
  // different MultPanel method to each.
  struct Entry {
    const char* name;
    const char* sprite;
    const char* key;
    void (MultPanel::*open)();
  };
  const Entry row[] = {
      {"UpgradesButton", "menu_icon_upgrades", "Menu.Upgrades", &MultPanel::UpgradesPanelProv},
      {"AchivButton", "menu_icon_achievements", "Menu.Achievements", &MultPanel::AchivCanvasTrue},
      {"SpinButton", "menu_icon_wheel", "Menu.Wheel", &MultPanel::SpinPanelProv},
      {"BoxButton", "menu_icon_chest", "Menu.Chest", &MultPanel::BoxPanelProv},
      {"ShopButton", "menu_icon_shop", "Menu.Shop", &MultPanel::ShopPanelProv},
      {"SettingButton", "menu_icon_settings", "Menu.Settings", &MultPanel::SettingPanelProv},
  };
  const float pitch = 174.0f;  // six round buttons across the screen
  for (std::size_t i = 0; i < std::size(row); ++i) {
    // Subtracting 2.5 centres six buttons on x = 540: the first sits at 540 - 435 = 105 and the
    // last at 975. At 150 wide they reach from 30 to 1050. Another number of entries needs a new
    // offset and probably a new pitch.
    const Vec2 at{540.0f + (static_cast<float>(i) - 2.5f) * pitch, kBottomRowY + 18.0f};
    auto& b = RoundButton(w, row[i].name, canvas, at, row[i].sprite, 150.0f);
    // `open` is copied into the listener because `row` is gone once this function returns.
    b.AddListener([&m, open = row[i].open] { (m.*open)(); });
    Badge(w, b);
    // The label is a child of the button yet placed in scene units. Its width of 170 against a
    // pitch of 174 keeps neighbouring labels 4 units apart.
    panel::LocalLabel(w, "Label", &b.object(), {at.x, 42.0f}, {pitch - 4.0f, 40.0f}, 25.0f, row[i].key);
  }
}

void BuildBackground(World& w, GameObject& canvas) {
  screen::Picture(w, "Background", &canvas, {540.0f, 960.0f}, {1080.0f, 1920.0f}, "menu_bg");
  auto& rays = screen::Picture(w, "AnimBg", &canvas, {540.0f, 1100.0f}, {1900.0f, 1900.0f}, "menu_rays");
  rays.turnAsOne = true;  // one turned texture instead of a dozen large wedges each frame
  rays.object().Add<AnimBg>();
}

void BuildMusic(World& w) {
  GameObject& o = w.Create("MusicHelper");
  auto& music = o.Add<MusicHelper>();
  // Nothing is started here: the helper only receives its source and the names of two clips.
  music.audioSource = &w.Create("MenuMusicSource", &o).Add<engine::AudioSource>();
  music.audioSource->volume = 0.5f;
  music.audioSource->music = true;
  music.musicClips = {"music_menu_1", "music_menu_2"};
}

}  // namespace

void BuildMenuScene(World& w) {
  // InvHelper is obtained through Ensure, while the other helpers below are created anew on every
  // build.
  InvHelper::Ensure(w);
  w.Create("EnergyManagerHelper").Add<EnergyManagerHelper>();
  w.Create("AchivHelper").Add<AchivHelper>();
  w.Create("AnalyticsScript").Add<AnalyticsScript>();
  auto& menu = w.Create("MultPanel").Add<MultPanel>();
  BuildMusic(w);

  GameObject& canvas = screen::Layer(w, "MenuCanvas", nullptr, 0);
  BuildBackground(w, canvas);
  BuildLevelMap(w, canvas);
  // The bars come after the map: its scrolled buttons pass under them and take no touch there.
  BuildTopBar(w, menu, canvas);
  BuildBottomRow(w, menu, canvas);

  // The panels of the other features, made first so each builder finds every panel.
  GameObject& upgrades = panel::Make(w, "UpgradesPanel", canvas);
  // This panel's object stays active and only its drawing is switched, which is why MultPanel is
  // given its canvas further down and the plain objects of the others.
  GameObject& achiv = panel::Make(w, "AchivPanel", canvas, {.drawingOnly = true});
  GameObject& settings = panel::Make(w, "SettingPanel", canvas);
  GameObject& spin = panel::Make(w, "SpinPanel", canvas);
  GameObject& box = panel::Make(w, "BoxPanel", canvas);
  GameObject& starBox = panel::Make(w, "BoxForStarsPanel", canvas);
  GameObject& shop = panel::Make(w, "ShopPanel", canvas);
  menu.UpgradesPanel = &upgrades;
  menu.AchivPanel = achiv.Get<engine::Canvas>();
  menu.SettingPanel = &settings;
  menu.SpinPanel = &spin;
  menu.BoxPanel = &box;
  menu.BoxForStarsPanel = &starBox;
  menu.ShopPanel = &shop;
  // Has to come before the search for "QuitPanel" below, since the quit question is one of the
  // dialogs made here.
  BuildMenuDialogs(w, menu, canvas);

  BuildUpgradesPanel(w, upgrades);
  BuildAchivPanel(w, achiv);
  BuildSettingPanel(w, settings);
  BuildSpinPanel(w, spin);
  BuildBoxPanel(w, box);
  BuildBoxForStarsPanel(w, starBox);
  BuildShopPanel(w, shop);

  // What a reward gave, above every panel.
  RewardNote::Build(w, &canvas, 1560.0f);
  PanelStack& stack = panel::MakeStack(w, canvas);
  GameObject* quit = w.Find("QuitPanel");
  // The object is looked up once, at build time, but its MenuPanel is asked for on each call. If
  // there is none, the call does nothing.
  stack.onBackAtRoot = [quit] {
    if (auto* mp = panel::Of(quit)) mp->Open();
  };
}

}  // namespace game
