// The Looks panel: gold on top, the chosen ball with its trail and its name, then a card
// for every ball look in two columns (its picture, its name, and a buy button, a choose
// button or the mark of the look in use). The shop's behaviour, BallLookShop, is on the
// panel.
#include <string>

#include "menu/BallLookShop.h"
#include "menu/MenuPanels.h"
#include "menu/PanelArt.h"
#include "menu/PanelKit.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "progression/BallLooks.h"
#include "ui/RewardNote.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

// Two columns of cards under the preview, every button a full touch target with room
// between them (the rows stand 245 apart, the buttons 144 high).
constexpr float kColumns[] = {297.0f, 783.0f};
constexpr float kTopRow = 1065.0f, kRowPitch = 245.0f;
constexpr Vec2 kCardSize{466.0f, 230.0f};
constexpr Vec2 kButtonSize{280.0f, 144.0f};

// One look's card: its picture and name, and in one place the three things only one of
// which shows: the buy button (a coin and the price on green, as the upgrades have it), the
// choose button and the mark of the look in use.
BallLookShop::Card LookCard(World& w, GameObject& parent, const BallLook& look, Vec2 at) {
  const std::string id(look.id);
  GameObject& card = screen::Picture(w, "Look_" + id, &parent, at, kCardSize, "panel_row").object();
  screen::Picture(w, "Picture", &card, at + Vec2{-145.0f, 0.0f}, {160.0f, 130.0f}, std::string(BallLooks::Preview(look)));
  panel::LocalLabel(w, "Name", &card, at + Vec2{80.0f, 68.0f}, {290.0f, 72.0f}, 34.0f, std::string(look.nameKey));
  const Vec2 button = at + Vec2{80.0f, -42.0f};

  BallLookShop::Card c;
  auto& buyLook = screen::Picture(w, "BuyButton_" + id, &card, button, kButtonSize, "menu_button", col::kGreen);
  c.buy = &buyLook.object().Add<engine::Button>();
  c.buy->size = kButtonSize;
  screen::Picture(w, "Coin", &buyLook.object(), button + Vec2{-84.0f, 0.0f}, {54.0f, 54.0f}, "coin");
  c.price = &screen::Label(w, "Price", &buyLook.object(), button + Vec2{28.0f, 0.0f}, {180.0f, 60.0f}, 44.0f, "0");
  c.choose = &panel::TextButton(w, "ChooseButton_" + id, &card, button, kButtonSize, "Looks.Choose", col::kBlue);
  if (GameObject* caption = c.choose->object().Child("Caption"))
    if (auto* t = caption->Get<engine::Text>()) t->fontSize = 42.0f;  // the longest word fits in every language
  c.chosenMark = &panel::LocalLabel(w, "ChosenMark_" + id, &card, button, {kButtonSize.x, 70.0f}, 40.0f, "Looks.Chosen",
                                    col::kGold)
                      .object();
  return c;
}

}  // namespace

void BuildSkinPanel(World& w, GameObject& panel) {
  if (auto* art = w.platform().art) RegisterPanelArt(*art);
  auto& card = panel::TitledCard(w, panel, panel::kTallCard, "Menu.Skins").object();
  auto& shop = panel.Add<BallLookShop>();

  screen::Picture(w, "LooksGoldIcon", &card, {455.0f, 1530.0f}, {72.0f, 72.0f}, "coin");
  shop.Gold_Text = &screen::Label(w, "LooksGold_Text", &card, {650.0f, 1530.0f}, {300.0f, 70.0f}, 56.0f, "0", col::kGold);
  shop.Gold_Text->align = engine::Align::Left;

  GameObject& chosen = screen::Picture(w, "ChosenRow", &card, {540.0f, 1330.0f}, {900.0f, 250.0f}, "panel_row").object();
  shop.Preview = &screen::Picture(w, "LookPreview", &chosen, {330.0f, 1330.0f}, {360.0f, 210.0f},
                                  std::string(BallLooks::Preview(BallLooks::Default())));
  panel::LocalLabel(w, "Wearing", &chosen, {740.0f, 1380.0f}, {400.0f, 56.0f}, 38.0f, "Looks.Wearing", col::kPale);
  shop.PreviewName = &screen::Label(w, "ChosenName", &chosen, {740.0f, 1300.0f}, {400.0f, 72.0f}, 50.0f, "", col::kGold);

  const auto looks = BallLooks::All();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Vec2 at{kColumns[i % 2], kTopRow - kRowPitch * static_cast<float>(i / 2)};
    shop.cards.push_back(LookCard(w, card, looks[i], at));
  }
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const std::string id(looks[i].id);
    BallLookShop* s = &shop;
    shop.cards[i].buy->AddListener([s, id] { s->Buy(id); });
    // Dimmed while the gold is short: a tap then says so.
    shop.cards[i].buy->onRefused = [&w] {
      if (auto* note = RewardNote::Of(w)) note->Tell("coin", "Note.GoldShort");
    };
    shop.cards[i].choose->AddListener([s, id] { s->Choose(id); });
  }
}

}  // namespace game
