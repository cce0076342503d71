/*
 * Draws the look cards from the gold and the store, and lets the player buy or put on a look.
 * Start finds the inventory and the settings, then draws; after that Update compares a snapshot of
 * gold, store revision and language revision with the one last drawn and calls Refresh when they
 * differ. Buy and Choose go through BallLooks and refresh at once, without waiting for the next
 * Update.
 */
#include "menu/BallLookShop.h"

#include <string>

#include "menu/MenuSetting.h"
#include "platform/core/describe.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/BallLooks.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

void BallLookShop::Start() {
  inv_ = world().FindObjectOfType<InvHelper>();
  setting_ = world().FindObjectOfType<MenuSetting>();
  Refresh();
}

// Gold changes on other panels too, and the language in the settings: the cards follow,
// drawn again only when one of them (or the store) has changed.
void BallLookShop::Update() {
  const Seen now = Now();
  // A store revision of 0 cannot reveal a change, so the cards are then redrawn every frame.
  if (now.store == 0 || !(now == shown_)) Refresh();
}

BallLookShop::Seen BallLookShop::Now() const {
  const engine::Platform& pf = world().platform();
  return {inv_ ? inv_->Gold : 0.0f, pf.store->Revision(), pf.l10n ? pf.l10n->Revision() : 0};
}

bool BallLookShop::Buy(std::string_view id) {
  const BallLook* look = BallLooks::Find(id);
  engine::KeyValueStore& store = *world().platform().store;
  if (!look || !inv_ || BallLooks::Owned(store, *look)) return false;
  const float price = BallLooks::Price(world().platform().values, *look);
  // Equal is enough: 250 gold covers a price of 250, while 249 is refused before anything changes.
  if (!(inv_->Gold >= price)) return false;  // also a gold that is not a number
  if (setting_) setting_->BuyEffectSound();
  if (price > 0) inv_->Add(&InvHelper::Gold, -price);
  BallLooks::AddOwned(store, *look);
  BallLooks::Choose(store, *look);
  Refresh();
  return true;
}

bool BallLookShop::Choose(std::string_view id) {
  const BallLook* look = BallLooks::Find(id);
  if (!look || !BallLooks::Choose(*world().platform().store, *look)) return false;
  Refresh();
  return true;
}

void BallLookShop::Refresh() {
  const engine::KeyValueStore& store = *world().platform().store;
  const engine::Platform& pf = world().platform();
  const float gold = inv_ ? inv_->Gold : 0.0f;
  const BallLook& chosen = BallLooks::Chosen(store);
  const auto looks = BallLooks::All();
  // Stops at the shorter list, so a look without a card is skipped.
  for (std::size_t i = 0; i < looks.size() && i < cards.size(); ++i) {
    const BallLook& look = looks[i];
    const Card& c = cards[i];
    const bool owned = BallLooks::Owned(store, look);
    const float price = BallLooks::Price(pf.values, look);
    if (c.buy) {
      Show(&c.buy->object(), !owned);
      c.buy->interactable = gold >= price;
    }
    if (c.price) c.price->text = engine::FormatNumber(price, "0");
    // Compared by address, so Chosen must return an element of the table behind All(), not a copy.
    if (c.choose) Show(&c.choose->object(), owned && &look != &chosen);
    Show(c.chosenMark, &look == &chosen);
  }
  if (Preview) Preview->sprite = {std::string(BallLooks::Preview(chosen))};
  if (PreviewName) PreviewName->text = pf.l10n ? pf.l10n->Get(chosen.nameKey) : std::string(chosen.nameKey);
  if (Gold_Text) Gold_Text->text = engine::FormatNumber(gold, "0");
  // Taken after drawing, so store changes made by Buy or Choose count as shown and the next Update
  // does not draw them again.
  shown_ = Now();
}

void BallLookShop::Describe(engine::Inspector& in) {
  in.Op("Buy", [this](engine::OpArgs args) {
    if (args.size() == 1) Buy(args[0]);
  });
  in.Op("Choose", [this](engine::OpArgs args) {
    if (args.size() == 1) Choose(args[0]);
  });
  in.Op("Refresh", [this] { Refresh(); });
}

}  // namespace game
