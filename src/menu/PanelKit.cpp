/*
 * Builds the common pieces of menu panels in code, for callers to fill with their own content.
 * Make comes first and gives the root with its backdrop and MenuPanel; Card hangs a card on it,
 * and the title and close button take their places from that card's position and size. Positions
 * are points on the whole design screen, not offsets from the parent, so a child in the middle of
 * its parent gets the parent's own point. Closing goes back to the MenuPanel, which Of finds by
 * walking up the parents.
 */
#include "menu/PanelKit.h"

#include "ui/MotionOnly.h"
#include "ui/ScreenKit.h"
#include "menu/LocalizedText.h"
#include "menu/MenuPanel.h"
#include "menu/PanelStack.h"

namespace game::panel {

using engine::GameObject;
using engine::Vec2;

GameObject& Make(engine::World& w, const std::string& name, GameObject& parent, Options o) {
  GameObject& p = w.Create(name, &parent);
  p.SetPosition(kCentre);
  p.SetActive(false);
  auto& canvas = p.Add<engine::Canvas>();
  canvas.sortingOrder = MenuPanel::kBaseOrder;
  GameObject& back = w.Create("Backdrop", &p);
  back.SetPosition(kCentre);
  auto& dim = back.Add<engine::Image>();
  dim.size = {engine::kDesignWidth, engine::kDesignHeight};
  dim.color = colour::kInk.WithAlpha(o.dim);
  // The backdrop takes touches over the whole design area even when closeOnOutside is off, so the
  // screen behind an open panel cannot be pressed.
  dim.raycastTarget = true;
  auto& backdrop = back.Add<engine::Button>();
  backdrop.size = dim.size;
  auto& mp = p.Add<MenuPanel>();
  mp.closeOnOutside = o.closeOnOutside;
  mp.closeOnBack = o.closeOnBack;
  mp.drawingOnly = o.drawingOnly;
  // The flag is read at the press, not when the panel is built, so a caller may still change
  // closeOnOutside afterwards.
  backdrop.AddListener([&mp] {
    if (mp.closeOnOutside) mp.Dismiss();
  });
  // Such a panel is hidden by its canvas while the object stays active, so its active flag does
  // not tell whether it can be seen.
  if (o.drawingOnly) {
    canvas.SetEnabled(false);
    p.SetActive(true);
  }
  return p;
}

engine::Image& Card(engine::World& w, GameObject& panel, Vec2 size, Vec2 at) {
  auto& card = screen::Picture(w, "Card", &panel, at, size, "menu_card");
  card.raycastTarget = true;  // a touch on the card never reaches the backdrop
  // The MenuPanel remembers one card, so a second call for the same panel replaces the first.
  if (auto* mp = panel.Get<MenuPanel>()) mp->card = &card.object();
  return card;
}

engine::Text& Title(engine::World& w, GameObject& card, const std::string& key) {
  const auto* img = card.Get<engine::Image>();
  const Vec2 size = img ? img->size : Vec2{900.0f, 1000.0f};
  const Vec2 at = card.Position() + Vec2{0.0f, size.y * 0.5f - 80.0f};
  // The room for a close button is taken off on both sides, not just the right, so the title stays
  // centred and long text keeps clear of the button. On a card 1000 high the title's centre is 420
  // above the card's.
  return LocalLabel(w, "Title", &card, at, {size.x - 2.0f * kTouch - 40.0f, 110.0f}, 56.0f, key, colour::kGold);
}

engine::Button& CloseButton(engine::World& w, GameObject& card, std::function<void()> onClose) {
  const auto* img = card.Get<engine::Image>();
  const Vec2 size = img ? img->size : Vec2{900.0f, 1000.0f};
  const Vec2 at = card.Position() + Vec2{size.x * 0.5f - 86.0f, size.y * 0.5f - 80.0f};
  auto& look = screen::Picture(w, "CloseButton", &card, at, {104.0f, 104.0f}, "menu_close");
  auto& b = look.object().Add<engine::Button>();
  // The touch area is set by kTouch and not by the 104-unit picture, so the two can be changed
  // separately.
  b.size = {kTouch, kTouch};
  GameObject* cardObj = &card;
  // A given onClose replaces the usual dismissal, so it has to close the panel itself. Otherwise
  // the panel is looked up at the press, and nothing happens if no parent has a MenuPanel.
  b.AddListener([onClose = std::move(onClose), cardObj] {
    if (onClose) onClose();
    else if (MenuPanel* mp = Of(cardObj)) mp->Dismiss();
  });
  return b;
}

engine::Image& TitledCard(engine::World& w, GameObject& panel, Vec2 size, const std::string& titleKey, Vec2 at) {
  auto& card = Card(w, panel, size, at);
  Title(w, card.object(), titleKey);
  CloseButton(w, card.object());
  return card;
}

// Built from back to front: veil, rays, card. The layer is not hidden here and has no MenuPanel or
// close button, so showing and closing it is up to the caller.
RewardLayer RewardCard(engine::World& w, GameObject& parent, const std::string& name, float raysY, Vec2 cardSize,
                       float cardY) {
  GameObject& layer = screen::Node(w, name, &parent, kCentre);
  screen::Veil(w, "Veil", &layer, {0, 0, engine::kDesignWidth, engine::kDesignHeight}, 0.65f);
  screen::Picture(w, "Rays", &layer, {540, raysY}, {1000, 1000}, "reward_rays").object().Add<MotionOnly>();
  auto& card = screen::Picture(w, "RewardCard", &layer, {540, cardY}, cardSize, "menu_card");
  card.raycastTarget = true;
  return {layer, card};
}

engine::Text& LocalLabel(engine::World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                         float fontSize, const std::string& key, engine::Color c) {
  auto& t = screen::Label(w, name, parent, at, size, fontSize, "", c);
  // The label is made empty and carries only the key; its words come from LocalizedText.
  t.object().Add<LocalizedText>().key = key;
  return t;
}

engine::Button& TextButton(engine::World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                           const std::string& key, engine::Color colour) {
  auto& look = screen::Picture(w, name, parent, at, size, "menu_button", colour);
  auto& b = look.object().Add<engine::Button>();
  // A small button still gets a touch area of at least kTouch in both directions, so neighbours
  // need that much room even if their pictures are smaller.
  b.size = {std::max(size.x, kTouch), std::max(size.y, kTouch)};
  // The caption's size is 0.38 of the height but at most 52: a button 100 high gets 38, and one
  // 160 high gets 52 instead of 60.8.
  LocalLabel(w, "Caption", &look.object(), at, size - Vec2{24.0f, 8.0f}, std::min(52.0f, size.y * 0.38f), key);
  return b;
}

engine::Image& ComingSoon(engine::World& w, GameObject& panel, const std::string& titleKey) {
  auto& card = TitledCard(w, panel, {860.0f, 620.0f}, titleKey);
  LocalLabel(w, "ComingText", &card.object(), kCentre + Vec2{0.0f, -40.0f}, {760.0f, 200.0f}, 52.0f, "Menu.Coming",
             colour::kPale);
  return card;
}

// The search begins with the object itself and stops at the nearest MenuPanel above it. A null
// object or a chain without one gives null, so callers must check.
MenuPanel* Of(GameObject* o) {
  for (; o; o = o->Parent())
    if (auto* mp = o->Get<MenuPanel>()) return mp;
  return nullptr;
}

PanelStack& MakeStack(engine::World& w, GameObject& canvas) {
  GameObject& fade = w.Create("PanelFade", &canvas);
  fade.SetPosition(kCentre);
  fade.Add<engine::Canvas>().sortingOrder = MenuPanel::kBaseOrder;
  auto& img = fade.Add<engine::Image>();
  img.size = {engine::kDesignWidth, engine::kDesignHeight};
  img.color = colour::kInk.WithAlpha(0.72f);
  fade.SetActive(false);
  // The stack sits on an object of its own with no parent, so hiding the canvas hides the fade but
  // leaves the stack active. It keeps a plain pointer to the fade, which must live as long as the
  // stack uses it.
  auto& stack = w.Create("Panels").Add<PanelStack>();
  stack.fade = &fade;
  return stack;
}

}  // namespace game::panel
