// Builders for the menu's panels and their parts, in design units (1080 x 1920, origin
// lower left). Scene building only; main thread.
//
//   GameObject& panel = panel::Make(w, "ShopPanel", canvas);     // inactive, dim backdrop
//   GameObject& card = panel::Card(w, panel, {900, 1200}).object();
//   panel::Title(w, card, "Menu.Shop");                          // "ShopPanel/Card/Title"
//   panel::CloseButton(w, card);                                 // dismisses the panel
//
// or, for the usual card with its title and close button, in that order:
//   GameObject& card = panel::TitledCard(w, panel, {900, 1200}, "Menu.Shop").object();
//
// A panel is a full-screen object with its own canvas and a MenuPanel (MenuPanel.h says
// how it opens and closes). Its backdrop (child "Backdrop", made first) takes every
// touch that misses the card, and a tap on it dismisses the panel (unless the options say
// otherwise). The card takes the touches on it, so a tap on the card's empty area does
// nothing. Children are named plainly ("Card", "Title", "CloseButton"); driver scripts
// reach them as "ShopPanel/CloseButton".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

class MenuPanel;
class PanelStack;

namespace panel {

// Every touch target of the menu is at least this wide and high (48 dp on the smallest phone).
inline constexpr float kTouch = screen::kTouch;
inline constexpr engine::Vec2 kCentre{540.0f, 960.0f};
// The card of the panels that take the whole screen (upgrades, achievements, settings).
inline constexpr engine::Vec2 kTallCard{980.0f, 1560.0f};

// The menu's colours: the game's palette, by the names the panels know them by.
namespace colour {
using pal::kBlue;
using pal::kGold;
using pal::kGreen;
using pal::kInk;
using pal::kOrange;
using pal::kPale;
using pal::kRed;
using pal::kViolet;
using pal::kWhite;
inline constexpr engine::Color kNight = pal::kField;
}  // namespace colour

struct Options {
  bool closeOnOutside = true;
  bool closeOnBack = true;
  bool drawingOnly = false;  // opened by its canvas; the object stays active
  float dim = 0.72f;         // the backdrop's opacity; 1 for a screen of its own
};

engine::GameObject& Make(engine::World& w, const std::string& name, engine::GameObject& parent, Options o = {});
// The card "Card" centred at `at`, a child of the panel; the opening's pop plays on it.
engine::Image& Card(engine::World& w, engine::GameObject& panel, engine::Vec2 size, engine::Vec2 at = kCentre);
// The title "Title" in the card's top band, localized by `key`.
engine::Text& Title(engine::World& w, engine::GameObject& card, const std::string& key);
// A round close button "CloseButton" in the card's top right corner: runs `onClose`, or
// dismisses the panel the card belongs to.
engine::Button& CloseButton(engine::World& w, engine::GameObject& card, std::function<void()> onClose = {});
// Card, Title and CloseButton (which dismisses the panel), made in that order; the card.
engine::Image& TitledCard(engine::World& w, engine::GameObject& panel, engine::Vec2 size, const std::string& titleKey,
                          engine::Vec2 at = kCentre);
// A reward layer `name` over the panel `parent` (still active; the caller switches it off):
// the veil "Veil", the rays "Rays" behind the card at height `raysY`, and the card
// "RewardCard" centred at (540, cardY), which takes the touches on it.
struct RewardLayer {
  engine::GameObject& layer;
  engine::Image& card;
};
RewardLayer RewardCard(engine::World& w, engine::GameObject& parent, const std::string& name, float raysY,
                       engine::Vec2 cardSize, float cardY);
// A label localized by `key` that follows the language (LocalizedText).
engine::Text& LocalLabel(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                         engine::Vec2 size, float fontSize, const std::string& key,
                         engine::Color c = colour::kWhite);
// A rounded button in `colour` with a localized caption "Caption" (sprite "menu_button").
engine::Button& TextButton(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& key, engine::Color colour);
// A stand-in content: a card with the title `titleKey`, a close button and the line
// "Menu.Coming" ("Coming soon").
engine::Image& ComingSoon(engine::World& w, engine::GameObject& panel, const std::string& titleKey);
// The MenuPanel of a panel object (or of the panel it lies in), or null.
MenuPanel* Of(engine::GameObject* o);
// The scene's PanelStack with its closing fade, on an object "Panels".
PanelStack& MakeStack(engine::World& w, engine::GameObject& canvas);

}  // namespace panel
}  // namespace game
