/*
 * Builds a set of the menu's pop-up panels and two side buttons in code and wires them to
 * MultPanel. BuildMenuDialogs is the entry: each builder makes a panel on the canvas, all but the
 * quit question store it in a MultPanel pointer, and the buttons' listeners call MultPanel or the
 * panel's own behaviours. Listeners hold plain references and pointers to `m`, the world and the
 * panels, so these have to live as long as the buttons can be tapped. Positions are canvas
 * coordinates even for nested objects, not offsets from the parent.
 */
#include <string>

#include "menu/EnergyOffer.h"
#include "menu/MenuPanel.h"
#include "menu/MenuPanels.h"
#include "menu/MenuSceneParts.h"
#include "menu/MultPanel.h"
#include "menu/PanelKit.h"
#include "menu/SceneLoading.h"
#include "platform/core/describe.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/services/system_links.h"
#include "services/AnalyticsScript.h"
#include "ui/SceneIds.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
using panel::kCentre;
using panel::kTouch;
namespace col = panel::colour;

// Runs the operation `op` of the first active behaviour named `type`; false when there
// is none. Lets a button of this scene call a feature that another file builds.
bool CallOperation(World& w, std::string_view type, std::string_view op) {
  // An operation is found through the behaviour's own Describe list, so only what it lists there
  // can be called. A behaviour of the right type without `op` does not end the search. Returning
  // straight after the call keeps it to one run and leaves the loops before they could walk lists
  // the operation has changed.
  for (GameObject* o : w.Objects()) {
    if (o->Destroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& b : o->Behaviours()) {
      if (type != b->TypeName()) continue;
      engine::FieldList list;
      b->Describe(list);
      if (const auto* entry = list.FindOp(op)) {
        entry->op({});
        return true;
      }
    }
  }
  return false;
}

engine::Text& Line(World& w, const std::string& name, GameObject& card, Vec2 at, const std::string& key,
                   float size = 46.0f) {
  return panel::LocalLabel(w, name, &card, at, {720.0f, 140.0f}, size, key, col::kPale);
}

void BuildEnergyAdvert(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "EnergyADS", canvas);
  m.EnergyADS = &p;
  auto& card = panel::TitledCard(w, p, {860.0f, 900.0f}, "Menu.NoEnergy");
  screen::Picture(w, "EnergyPicture", &card.object(), kCentre + Vec2{0.0f, 190.0f}, {170.0f, 170.0f}, "icon_energy");
  Line(w, "EnergyAdvertText", card.object(), kCentre + Vec2{0.0f, 30.0f}, "Menu.EnergyAdvert");
  // The offer sits on the panel and is given pointers to the two labels and the gold button as
  // they are built below.
  auto& offer = p.Add<EnergyOffer>();
  offer.NextEnergyText = &screen::Label(w, "NextEnergyText", &card.object(), kCentre + Vec2{0.0f, -90.0f},
                                        {720.0f, 60.0f}, 40.0f, "", col::kGold);
  // The EnergyAD placement is attached to this button by the advert feature.
  panel::TextButton(w, "WatchButton", &card.object(), kCentre + Vec2{-210.0f, -270.0f}, {360.0f, 150.0f},
                    "Menu.Watch", col::kGreen);
  // A point for gold beside the video, its price under the word.
  const Vec2 at = kCentre + Vec2{210.0f, -270.0f};
  auto& gold = panel::TextButton(w, "GoldEnergyButton", &card.object(), at, {360.0f, 150.0f}, "Menu.BuyEnergy",
                                 col::kGold);
  GameObject* caption = gold.object().Child("Caption");
  if (auto* t = caption ? caption->Get<engine::Text>() : nullptr) {
    // The caption moves up and shrinks to make room for the price. On the 150 high button it now
    // spans -5 to 61 around the centre and the price -59 to -9, so the two lines do not meet.
    caption->SetPosition(at + Vec2{0.0f, 28.0f});
    t->size = {330.0f, 66.0f};
    t->fontSize = 44.0f;
  }
  screen::Picture(w, "Coin", &gold.object(), at + Vec2{-60.0f, -34.0f}, {48.0f, 48.0f}, "menu_coin");
  offer.PriceText = &screen::Label(w, "PriceText", &gold.object(), at + Vec2{30.0f, -34.0f}, {140.0f, 50.0f}, 40.0f);
  gold.AddListener([&offer] { offer.BuyWithGold(); });
  offer.GoldButton = &gold;
}

void BuildRatingPrompt(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "LikePanel", canvas);
  m.LikePanel = &p;
  // Routes a dismissal to MultPanel, so LikePanel_Close runs also when the player leaves without
  // rating.
  p.Get<MenuPanel>()->onDismiss = [&m] { m.LikePanel_Close(); };
  auto& card = panel::TitledCard(w, p, {860.0f, 720.0f}, "Menu.LikeTitle");
  screen::Picture(w, "LikeStars", &card.object(), kCentre + Vec2{0.0f, 100.0f}, {420.0f, 140.0f}, "level_star3");
  Line(w, "LikeText", card.object(), kCentre + Vec2{0.0f, -60.0f}, "Menu.LikeText");
  auto& rate = panel::TextButton(w, "RateButton", &card.object(), kCentre + Vec2{0.0f, -230.0f}, {460.0f, 130.0f},
                                 "Menu.Rate", col::kGold);
  rate.AddListener([&m] { m.GoogleLike(); });
}

void BuildTitle(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "StartGamePanel", canvas, {.dim = 0.88f});
  m.StartGamePanel = &p;
  // Dismissing and the start button below both call StartGamePanelProv, so the title is left the
  // same way whichever the player uses.
  p.Get<MenuPanel>()->onDismiss = [&m] { m.StartGamePanelProv(); };
  GameObject& card = w.Create("Card", &p);  // no sheet: the title stands on the dimmed menu
  card.SetPosition(kCentre);
  // The card is made by hand here and not by a panel helper, so MenuPanel has to be told of it.
  p.Get<MenuPanel>()->card = &card;
  screen::Picture(w, "Logo", &card, {540.0f, 1380.0f}, {900.0f, 380.0f}, "menu_logo");
  screen::Picture(w, "Figure", &card, {540.0f, 930.0f}, {260.0f, 300.0f}, "girl");
  auto& play = panel::TextButton(w, "StartButton", &card, {540.0f, 520.0f}, {520.0f, 160.0f}, "Menu.TapToPlay",
                                 col::kGreen);
  play.AddListener([&m] { m.StartGamePanelProv(); });
}

// Neither a tap outside nor the back button closes this panel, and a dim of 1 hides the menu
// behind it while the battle scene loads.
void BuildBattleLoading(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "LoadingGamePanel", canvas,
                              {.closeOnOutside = false, .closeOnBack = false, .dim = 1.0f});
  m.LoadingGamePanel = &p;
  screen::Picture(w, "Logo", &p, {540.0f, 1200.0f}, {800.0f, 340.0f}, "menu_logo");
  panel::LocalLabel(w, "LoadingText", &p, {540.0f, 820.0f}, {800.0f, 80.0f}, 52.0f, "Menu.Loading", col::kPale);
  screen::Picture(w, "BarBack", &p, {540.0f, 700.0f}, {760.0f, 60.0f}, "menu_bar_back");
  // The fill is 12 smaller than its back in both directions, which leaves a border of 6 around it.
  // It starts at 0 to agree with the "0%" label.
  auto& bar = screen::Picture(w, "loadingImg", &p, {540.0f, 700.0f}, {748.0f, 48.0f}, "menu_bar_fill");
  bar.fill = engine::Image::Fill::Horizontal;
  bar.fillAmount = 0.0f;
  auto& percent = screen::Label(w, "progressText", &p, {540.0f, 610.0f}, {300.0f, 70.0f}, 48.0f, "0%");
  auto& loader = p.Add<SceneLoading>();
  loader.sceneID = kBattleScene;
  loader.loadingImg = &bar;
  loader.progressText = &percent;
}

// Only the empty panel is made here; BuildSkinPanel fills it.
void BuildSkins(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "SkinPanel", canvas);
  m.SkinPanel = &p;
  BuildSkinPanel(w, p);
}

// One row per game: its picture, its name and a button that opens its store page. The
// settings report the link to analytics and open it; without them the row does the same.
void BuildOtherGames(World& w, MultPanel& m, GameObject& canvas) {
  GameObject& p = panel::Make(w, "OtherGamesPanel", canvas);
  m.OtherGamesPanel = &p;
  auto& card = panel::TitledCard(w, p, {900.0f, 1000.0f}, "Menu.OtherGames");
  struct Game {
    const char* name;      // shown as it is: a game's name is never translated
    const char* sprite;
    const char* link;      // MenuSetting's operation and the analytics one
    const char* setting;   // the address, a setting
  };
  const Game games[] = {
      {"SkerrowDash", "game_skerrow", "SkerrowLink", "links.SkerrowDash"},
      {"MorvelAfloat", "game_morvel", "MorvelLink", "links.MorvelAfloat"},
      {"Wombat", "game_wombat", "WombatLink", "links.Wombat"},
  };
  // Three rows 220 apart put the middle one on the centre. A fourth would sit 440 below it, too
  // low for a card 1000 high.
  float y = kCentre.y + 220.0f;
  for (const Game& g : games) {
    GameObject& row = w.Create(std::string(g.name) + "Row", &card.object());
    row.SetPosition({540.0f, y});
    screen::Picture(w, "Picture", &row, {200.0f, y}, {150.0f, 150.0f}, g.sprite);
    auto& name = screen::Label(w, "Name", &row, {440.0f, y}, {290.0f, 70.0f}, 42.0f, g.name);
    name.align = engine::Align::Left;
    auto& open = panel::TextButton(w, std::string(g.link) + "Button", &row, {800.0f, y}, {230.0f, 110.0f},
                                   "Menu.Open", col::kBlue);
    World* world = &w;
    // `g` is copied because `games` is gone by the time of a tap; its pointers stay good as they
    // point at string literals.
    open.AddListener([world, g] {
      // Returning here keeps a tap from being handled twice. The fallback also runs when
      // MenuSetting exists but is inactive, and it opens nothing if the platform has no links or
      // no values.
      if (CallOperation(*world, "MenuSetting", g.link)) return;
      if (auto* analytics = world->FindObjectOfType<AnalyticsScript>()) analytics->Run(g.link);
      const engine::Platform& pf = world->platform();
      if (pf.links && pf.values) pf.links->Open(pf.values->SettingText(g.setting));
    });
    y -= 220.0f;
  }
}

// No MultPanel pointer is kept for this panel, which is why the function takes no `m`.
void BuildQuitQuestion(World& w, GameObject& canvas) {
  GameObject& p = panel::Make(w, "QuitPanel", canvas);
  auto& card = panel::Card(w, p, {820.0f, 560.0f});
  panel::Title(w, card.object(), "Menu.QuitQuestion");
  World* world = &w;
  auto& quit = panel::TextButton(w, "QuitButton", &card.object(), kCentre + Vec2{-190.0f, -80.0f}, {320.0f, 130.0f},
                                 "Menu.Quit", col::kRed);
  quit.AddListener([world] {
    // Without system links the tap does nothing and the question stays open.
    if (world->platform().links) world->platform().links->RequestQuit();
  });
  auto& stay = panel::TextButton(w, "StayButton", &card.object(), kCentre + Vec2{190.0f, -80.0f}, {320.0f, 130.0f},
                                 "Menu.Stay", col::kGreen);
  GameObject* pp = &p;
  stay.AddListener([pp] { pp->Get<MenuPanel>()->Dismiss(); });
}

// Picture and button get the same kTouch square, so the tap area matches the picture's size. The
// caller adds the listener.
engine::Button& SideButton(World& w, const std::string& name, GameObject& canvas, Vec2 at, const std::string& sprite,
                           const std::string& key) {
  auto& img = screen::Picture(w, name, &canvas, at, {kTouch, kTouch}, sprite);
  auto& b = img.object().Add<engine::Button>();
  b.size = {kTouch, kTouch};
  panel::LocalLabel(w, "Label", &img.object(), at + Vec2{0.0f, -92.0f}, {200.0f, 36.0f}, 26.0f, key);
  return b;
}

}  // namespace

// The side buttons can be wired before the panels exist, as their listeners use `m` only on a tap,
// after the builders below have filled its pointers.
void BuildMenuDialogs(World& w, MultPanel& m, GameObject& canvas) {
  auto& skins = SideButton(w, "SkinButton", canvas, {110.0f, 420.0f}, "menu_icon_skins", "Menu.Skins");
  skins.AddListener([&m] { m.SkinPanelProv(); });
  auto& games = SideButton(w, "OtherGamesButton", canvas, {970.0f, 420.0f}, "menu_icon_games", "Menu.OtherGamesShort");
  games.AddListener([&m] { m.OtherGamesPanelProv(); });

  BuildEnergyAdvert(w, m, canvas);
  BuildRatingPrompt(w, m, canvas);
  BuildSkins(w, m, canvas);
  BuildOtherGames(w, m, canvas);
  BuildQuitQuestion(w, canvas);
  // Last of the menu's own: over everything but the loading screen.
  BuildTitle(w, m, canvas);
  BuildBattleLoading(w, m, canvas);
}

}  // namespace game
