// The upgrades panel: gold on top, the three ladders (life, mana, extra balls) as rows with
// their pips and a buy button each, then the three special shots as cards. The shop's
// behaviour, UpgradesHelper, sits on its own object outside the panel so that it runs
// while the panel is closed (the pack shop refreshes its counts).
#include <algorithm>
#include <string>

#include "menu/MenuPanels.h"
#include "menu/PanelArt.h"
#include "menu/PanelKit.h"
#include "menu/UpgradesHelper.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

// The three ladder rows are placed 220 apart, which leaves a gap of 20 between them at this
// height.
constexpr float kRowW = 900.0f, kRowH = 200.0f;
// Upper limit for the extra-ball row. LadderRow narrows the pips so that this many still end
// before the button.
constexpr int kMostPips = 10;

// A buy button: a coin and the price on a green button; the price text is returned.
engine::Text& PriceButton(World& w, const std::string& name, GameObject& parent, Vec2 at, Vec2 size,
                          engine::Button*& button) {
  auto& look = screen::Picture(w, name, &parent, at, size, "menu_button", col::kGreen);
  auto& b = look.object().Add<engine::Button>();
  // The touch area is at least kTouch on both sides, even when the picture is smaller.
  b.size = {std::max(size.x, panel::kTouch), std::max(size.y, panel::kTouch)};
  button = &b;
  // Offsets scale with the width: on a button 250 wide the coin sits 82.5 left of the centre and
  // the price 25 right of it.
  screen::Picture(w, "Coin", &look.object(), at + Vec2{-size.x * 0.33f, 0.0f}, {54.0f, 54.0f}, "coin");
  auto& price = screen::Label(w, "Price", &look.object(), at + Vec2{size.x * 0.1f, 0.0f}, {size.x * 0.68f, 60.0f},
                              44.0f, "0");
  return price;
}

// The names and keys that tell one ladder row from the next. It holds no state and is used only
// while the panel is built.
struct Ladder {
  const char* rowName;
  const char* icon;
  const char* titleKey;
  const char* buttonName;
  const char* priceName;
};

// One ladder row; the pips are returned in order.
std::vector<engine::Image*> LadderRow(World& w, GameObject& card, const Ladder& l, float y, int pips,
                                      engine::Text*& priceText, engine::Button*& button) {
  GameObject& row = screen::Picture(w, l.rowName, &card, {540.0f, y}, {kRowW, kRowH}, "panel_row").object();
  screen::Picture(w, "Icon", &row, {165.0f, y}, {112.0f, 112.0f}, l.icon);
  auto& title = panel::LocalLabel(w, "Name", &row, {420.0f, y + 46.0f}, {380.0f, 60.0f}, 44.0f, l.titleKey);
  title.align = engine::Align::Left;
  auto& look = PriceButton(w, l.buttonName, row, {805.0f, y}, {250.0f, 144.0f}, button);
  look.object().SetName(l.priceName);
  priceText = &look;
  std::vector<engine::Image*> out;
  // The pips end well before the buy button, leaving room for a count after them.
  const float spacing = pips > 1 ? std::min(62.0f, 300.0f / static_cast<float>(pips - 1)) : 62.0f;
  const float side = std::min(52.0f, spacing - 8.0f);
  for (int i = 0; i < pips; ++i)
    out.push_back(&screen::Picture(w, "Pip", &row, {256.0f + spacing * static_cast<float>(i), y - 44.0f},
                                   {side, side}, "upg_pip_empty"));
  return out;
}

struct Shot {
  const char* cardName;
  const char* icon;
  const char* titleKey;
  std::string buttonName;
  std::string countName;
  std::string priceName;
};
constexpr float kShotsLeft = 232.0f, kShotsRight = 848.0f;  // the outer cards' centres

// The references count and price are bound to the helper's own pointers, so the new labels are
// stored there directly. The method pointer buy lets one function serve all three cards.
void ShotCard(World& w, GameObject& card, const Shot& s, float x, float y, engine::Text*& count, engine::Text*& price,
              UpgradesHelper& u, void (UpgradesHelper::*buy)()) {
  GameObject& plate = screen::Picture(w, s.cardName, &card, {x, y}, {282.0f, 420.0f}, "panel_row").object();
  screen::Picture(w, "Icon", &plate, {x, y + 128.0f}, {120.0f, 120.0f}, s.icon);
  panel::LocalLabel(w, "Name", &plate, {x, y + 30.0f}, {262.0f, 92.0f}, 38.0f, s.titleKey);
  count = &screen::Label(w, s.countName, &plate, {x, y - 48.0f}, {262.0f, 50.0f}, 34.0f, "", col::kPale);
  // The button stays local because charges have no cap and the helper does not disable it.
  engine::Button* button = nullptr;
  price = &PriceButton(w, s.buttonName, plate, {x, y - 140.0f}, {244.0f, 144.0f}, button);
  price->object().SetName(s.priceName);
  // The helper is captured by reference, so it must live as long as the button can be pressed.
  button->AddListener([&u, buy] { (u.*buy)(); });
}

}  // namespace

void BuildUpgradesPanel(World& w, GameObject& panel) {
  if (auto* art = w.platform().art) RegisterPanelArt(*art);
  auto& card = panel::TitledCard(w, panel, panel::kTallCard, "Menu.Upgrades").object();

  auto& u = w.Create("UpgradesHelper").Add<UpgradesHelper>();
  u.Img_Full = {"upg_pip_full"};
  u.Img_Empty = {"upg_pip_empty"};

  screen::Picture(w, "GoldIcon", &card, {455.0f, 1530.0f}, {72.0f, 72.0f}, "coin");
  u.Gold_Text = &screen::Label(w, "Gold_Text", &card, {650.0f, 1530.0f}, {300.0f, 70.0f}, 56.0f, "0", col::kGold);
  u.Gold_Text->align = engine::Align::Left;

  const Ladder life{"LifeRow", "icon_heart", "Upgrades.Life", "Button_Life", "Price_Text_Life"};
  const Ladder mana{"ManaRow", "icon_mana", "Upgrades.Mana", "Button_Mana", "Price_Text_Mana"};
  const Ladder ball{"BallRow", "ball", "Upgrades.Ball", "Button_Bullet", "Price_Text_Bullet"};
  const InvHelper* inv = w.FindObjectOfType<InvHelper>();
  const int ballPips = inv ? std::clamp(engine::SaturatingCast<int>(inv->BulletBuyMax), 0, kMostPips) : 0;
  u.Life_Img_Obj = LadderRow(w, card, life, 1355.0f, engine::SaturatingCast<int>(UpgradesHelper::kMaxLevel), u.Price_Text_Life,
                             u.Button_Life);
  u.Mana_Img_Obj = LadderRow(w, card, mana, 1135.0f, engine::SaturatingCast<int>(UpgradesHelper::kMaxLevel), u.Price_Text_Mana,
                             u.Button_Mana);
  u.Bullet_Img_Obj = LadderRow(w, card, ball, 915.0f, ballPips, u.Price_Text_Bullet, u.Button_Bullet);
  // The extra-ball count ("2/7") ends the row of pips, clear of the name, however long it is.
  u.Count_Text_Bullet = &screen::Label(w, "Count_Text_Bullet", w.Find("BallRow"), {610.0f, 915.0f - 44.0f},
                                       {120.0f, 50.0f}, 36.0f, "", col::kPale);
  u.Count_Text_Bullet->align = engine::Align::Right;
  u.Button_Life->AddListener([&u] { u.Life_Button(); });
  u.Button_Mana->AddListener([&u] { u.Mana_Button(); });
  u.Button_Bullet->AddListener([&u] { u.Buy_Bullet(); });

  panel::LocalLabel(w, "ShotsTitle", &card, {540.0f, 755.0f}, {860.0f, 60.0f}, 44.0f, "Upgrades.Shots", col::kGold);
  // One card per special shot, spread over the card's width.
  const auto offers = UpgradesHelper::ShotOffers();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const UpgradesHelper::ShotOffer& o = offers[i];
    const std::string k = std::to_string(i + 1);
    const Shot shot{o.cardName, kOwnedShots[i].art, o.titleKey, "Button_Bullet_" + k, "Count_Text_Bullet_" + k,
                    "Price_Text_Bullet_" + k};
    const float x = kShotsLeft + (kShotsRight - kShotsLeft) * static_cast<float>(i) /
                                     static_cast<float>(offers.size() > 1 ? offers.size() - 1 : 1);
    ShotCard(w, card, shot, x, 470.0f, u.*o.countText, u.*o.priceText, u, o.buy);
  }
}

}  // namespace game
