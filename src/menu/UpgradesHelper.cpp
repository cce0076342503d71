/*
 * Sells levels, extra balls and shot charges for gold and keeps the shop's labels, pips and
 * buttons in step with the inventory. A button ends in BuyLevel, Buy_Bullet or BuyCharge: the cap
 * is tested where there is one, Pay takes the gold, the inventory is raised, and the matching
 * updater redraws from the new value. Life and mana share one path through Ladder, the three shots
 * another through two tables read with the same index. Without an InvHelper in the scene,
 * purchases do nothing.
 */
#include "menu/UpgradesHelper.h"

#include <cmath>
#include <string>

#include "menu/AchivPanel.h"
#include "menu/MenuSetting.h"
#include "menu/MultPanel.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "services/AnalyticsScript.h"

namespace game {

namespace {

// Gold and prices are whole numbers on the labels; 0 shows as 0.
std::string Whole(float v) { return engine::FormatNumber(v, "0"); }

// Without a localization service the key itself becomes the text.
std::string Tr(const engine::World& w, std::string_view key) {
  auto* l10n = w.platform().l10n;
  return l10n ? l10n->Get(key) : std::string(key);
}

// A level that is not a finite number below the cap (a damaged store) counts as capped, so
// nothing can be bought past it.
bool Capped(float owned, float cap) { return !(std::isfinite(owned) && owned < cap); }

}  // namespace

// Built afresh for each call and only borrowing from the helper. The price is a reference, so
// UpdateLevel changes Price_Life or Price_Mana itself, even through a const Ladder.
struct UpgradesHelper::Ladder {
  InvField owned;      // the inventory's level
  float& price;
  engine::Text* priceText;
  engine::Button* button;
  const std::vector<engine::Image*>& pips;
  AchivField counter;  // the achievement counter it raises
};

UpgradesHelper::Ladder UpgradesHelper::LifeLadder() {
  return {&InvHelper::Life, Price_Life, Price_Text_Life, Button_Life, Life_Img_Obj, &AchivHelper::AchivLife};
}

UpgradesHelper::Ladder UpgradesHelper::ManaLadder() {
  return {&InvHelper::Mana, Price_Mana, Price_Text_Mana, Button_Mana, Mana_Img_Obj, &AchivHelper::AchivMana};
}

namespace {

using U = UpgradesHelper;
// Row i belongs to row i of kOwnedShots: BuyCharge takes the price from here and the charge field
// from there. The entries are member pointers, resolved against the helper at each use.
const U::ShotOffer kShotOffers[] = {
    {&U::Price_Bullet_1, &U::Count_Text_Bullet_1, &U::Price_Text_Bullet_1, &U::Buy_Bullet_1,
     &AnalyticsScript::FireBulletBuy, "FireShot", "Upgrades.Fire"},
    {&U::Price_Bullet_2, &U::Count_Text_Bullet_2, &U::Price_Text_Bullet_2, &U::Buy_Bullet_2,
     &AnalyticsScript::BombBulletBuy, "BombShot", "Upgrades.Bomb"},
    {&U::Price_Bullet_3, &U::Count_Text_Bullet_3, &U::Price_Text_Bullet_3, &U::Buy_Bullet_3,
     &AnalyticsScript::x2BulletBuy, "DoubleShot", "Upgrades.Double"},
};
// Checks the number of rows only; swapped rows would still compile, and charge for one shot while
// crediting another.
static_assert(std::size(kShotOffers) == kOwnedShots.size(), "one offer per owned shot");

}  // namespace

std::span<const UpgradesHelper::ShotOffer> UpgradesHelper::ShotOffers() { return kShotOffers; }

void UpgradesHelper::Start() {
  _InvHelper = world().FindObjectOfType<InvHelper>();
  _AchivHelper = world().FindObjectOfType<AchivHelper>();
  _MultPanel = world().FindObjectOfType<MultPanel>();
  _AchivPanel = world().FindObjectOfType<AchivPanel>();
  _MenuSetting = world().FindObjectOfType<MenuSetting>();
  _analyticsScript = world().FindObjectOfType<AnalyticsScript>();
  // Runs before the ladder updaters, because it writes plain prices and would replace the
  // "Upgrades.Max" text of a capped row.
  PriceUpdater();
  Price_Updater_Life();
  Price_Updater_Mana();
  Price_Updater_Bullet();
  CountUpdater();
  // The charge prices are fixed: their labels are written once, after the scene's values.
  for (const ShotOffer& o : kShotOffers)
    if (engine::Text* label = this->*o.priceText) label->text = Whole(this->*o.price);
  shownLanguage_ = Language();
}

std::string UpgradesHelper::Language() const {
  auto* l10n = world().platform().l10n;
  return l10n ? l10n->Language() : std::string();
}

// Gold also changes on other panels (wheel, chest, shop): the label follows it, and the
// localized labels follow a change of language.
void UpgradesHelper::Update() {
  ShowGold();
  if (Language() == shownLanguage_) return;
  shownLanguage_ = Language();
  Price_Updater_Life();
  Price_Updater_Mana();
  Price_Updater_Bullet();
  CountUpdater();
}

// Without a panel to open, the purchase is still refused, just silently.
void UpgradesHelper::OpenShop() {
  if (_MultPanel && _MultPanel->ShopPanel) _MultPanel->ShopPanel->SetActive(true);
}

void UpgradesHelper::ShowGold() {
  if (Gold_Text && _InvHelper) Gold_Text->text = Whole(_InvHelper->Gold);
}

// Takes the price when the gold covers it (a damaged, non-numeric gold never does);
// otherwise opens the shop.
bool UpgradesHelper::Pay(float price) {
  // True means the gold is already gone, so callers test every other condition first and then must
  // credit the goods.
  if (!_InvHelper) return false;
  if (!(_InvHelper->Gold >= price)) {
    OpenShop();
    return false;
  }
  if (_MenuSetting) _MenuSetting->BuyEffectSound();
  _InvHelper->Gold -= price;
  _InvHelper->Save(&InvHelper::Gold);
  ShowGold();
  return true;
}

// Pip i is full when owned is above i: at level 3 of 5, pips 0 to 2 are full and 3 and 4 empty.
void UpgradesHelper::Pips(const std::vector<engine::Image*>& pips, float owned) {
  for (std::size_t i = 0; i < pips.size(); ++i)
    if (pips[i]) pips[i]->sprite = owned > static_cast<float>(i) ? Img_Full : Img_Empty;
}

void UpgradesHelper::PriceUpdater() {
  ShowGold();
  if (Price_Text_Life) Price_Text_Life->text = Whole(Price_Life);
  if (Price_Text_Mana) Price_Text_Mana->text = Whole(Price_Mana);
  if (Price_Text_Bullet) Price_Text_Bullet->text = Whole(Price_Bullet);
}

// Needs a non-null _InvHelper, which its callers check.
void UpgradesHelper::UpdateLevel(const Ladder& l) {
  const float owned = l.owned.of(*_InvHelper);
  Pips(l.pips, owned);
  // The price shown is for the next level: owning 3 asks 400 for the fourth, owning 4 asks 500 for
  // the fifth. Below 3 the price stays as it was.
  if (owned == 3) l.price = kPriceLevel3;
  if (owned == 4) l.price = kPriceLevel4;
  if (l.priceText) l.priceText->text = Whole(l.price);
  const bool capped = Capped(owned, kMaxLevel);
  if (l.button) l.button->interactable = !capped;
  // Comes after the price was written, so that the capped text replaces it.
  if (capped && l.priceText) l.priceText->text = Tr(world(), "Upgrades.Max");
}

void UpgradesHelper::Price_Updater_Life() {
  if (_InvHelper) UpdateLevel(LifeLadder());
}

void UpgradesHelper::Price_Updater_Mana() {
  if (_InvHelper) UpdateLevel(ManaLadder());
}

void UpgradesHelper::Price_Updater_Bullet() {
  if (!_InvHelper) return;
  const float bought = _InvHelper->BulletBuy, max = _InvHelper->BulletBuyMax;
  Pips(Bullet_Img_Obj, bought);
  // The first extra ball costs 1000 and the second 2000; from the third on, Price_Bullet keeps the
  // value it has.
  if (bought == 0) Price_Bullet = kPriceBall1;
  if (bought == 1) Price_Bullet = kPriceBall2;
  if (Price_Text_Bullet) Price_Text_Bullet->text = Whole(Price_Bullet);
  const bool capped = Capped(bought, max);
  if (Button_Bullet) Button_Bullet->interactable = !capped;
  if (capped) {
    if (Price_Text_Bullet) Price_Text_Bullet->text = Tr(world(), "Upgrades.Max");
    if (Count_Text_Bullet) Count_Text_Bullet->text = engine::FormatNumber(bought, "#") + engine::FormatNumber(max, "/#");
  }
}

void UpgradesHelper::UpdateCharge(std::size_t shot) {
  if (!_InvHelper) return;
  engine::Text* label = this->*kShotOffers[shot].countText;
  const float n = kOwnedShots[shot].charges.of(*_InvHelper);
  // Zero has a format of its own, since "#" prints no digit for it. Three charges end in ": 3",
  // none in ": 0".
  if (label) label->text = Tr(world(), "Upgrades.Charges") + engine::FormatNumber(n, n == 0 ? ": 0" : ": #");
}

void UpgradesHelper::CountUpdater() {
  if (!_InvHelper) return;
  for (std::size_t shot = 0; shot < kOwnedShots.size(); ++shot) UpdateCharge(shot);
  const float bought = _InvHelper->BulletBuy;
  if (Count_Text_Bullet)
    Count_Text_Bullet->text =
        engine::FormatNumber(bought, bought == 0 ? "0" : "#") + engine::FormatNumber(_InvHelper->BulletBuyMax, "/#");
}

// Owning 2 at 300, a purchase pays 300, raises the level to 3 and lets UpdateLevel set the next
// price to 400. The cap is tested before Pay, so a full ladder neither takes gold nor opens the
// shop.
void UpgradesHelper::BuyLevel(const Ladder& l) {
  // The button closes at the cap; the operation refuses too, whoever calls it.
  if (Capped(l.owned.of(*_InvHelper), kMaxLevel) || !Pay(l.price)) return;
  _InvHelper->Add(l.owned, 1);
  if (_AchivHelper) _AchivHelper->Add(l.counter, 1);
  // The counter is raised first, so the check sees this purchase.
  if (_AchivPanel) _AchivPanel->AchivProgreesCheck();
  UpdateLevel(l);
}

void UpgradesHelper::Life_Button() {
  if (_InvHelper) BuyLevel(LifeLadder());
}

void UpgradesHelper::Mana_Button() {
  if (_InvHelper) BuyLevel(ManaLadder());
}

void UpgradesHelper::Buy_Bullet() {
  if (!_InvHelper || Capped(_InvHelper->BulletBuy, _InvHelper->BulletBuyMax) || !Pay(Price_Bullet)) return;
  // BulletBuy drives the price, pips and cap, so it must rise before Price_Updater_Bullet reads
  // it; BulletCount rises with it.
  _InvHelper->Add(&InvHelper::BulletBuy, 1);
  _InvHelper->Add(&InvHelper::BulletCount, 1);
  Price_Updater_Bullet();
  if (Count_Text_Bullet)
    Count_Text_Bullet->text =
        engine::FormatNumber(_InvHelper->BulletBuy, "#") + engine::FormatNumber(_InvHelper->BulletBuyMax, "/#");
}

// Charges have no cap, so only the gold limits them. The index is not checked and must be a valid
// row, 0 to 2.
void UpgradesHelper::BuyCharge(std::size_t shot) {
  if (!_InvHelper) return;
  const ShotOffer& offer = kShotOffers[shot];
  if (!Pay(this->*offer.price)) return;
  _InvHelper->Add(kOwnedShots[shot].charges, 1);
  if (_analyticsScript) (_analyticsScript->*offer.bought)();
  // All three shots raise this one counter.
  if (_AchivHelper) _AchivHelper->Add(&AchivHelper::AchivBullet_25, 1);
  if (_AchivPanel) _AchivPanel->AchivProgreesCheck();
  UpdateCharge(shot);
}

void UpgradesHelper::Buy_Bullet_1() { BuyCharge(0); }
void UpgradesHelper::Buy_Bullet_2() { BuyCharge(1); }
void UpgradesHelper::Buy_Bullet_3() { BuyCharge(2); }

void UpgradesHelper::Describe(engine::Inspector& in) {
  // The lower bound of 0 matters: Pay subtracts the price, so a negative one would add gold.
  in.Field("Price_Life", Price_Life, {0, 1000000});
  in.Field("Price_Mana", Price_Mana, {0, 1000000});
  in.Field("Price_Bullet", Price_Bullet, {0, 1000000});
  in.Field("Price_Bullet_1", Price_Bullet_1, {0, 1000000});
  in.Field("Price_Bullet_2", Price_Bullet_2, {0, 1000000});
  in.Field("Price_Bullet_3", Price_Bullet_3, {0, 1000000});
  // The purchase operations call the same methods as the panel's buttons, so they pay and meet the
  // caps alike.
  in.Op("Life_Button", [this] { Life_Button(); });
  in.Op("Mana_Button", [this] { Mana_Button(); });
  in.Op("Buy_Bullet", [this] { Buy_Bullet(); });
  in.Op("Buy_Bullet_1", [this] { Buy_Bullet_1(); });
  in.Op("Buy_Bullet_2", [this] { Buy_Bullet_2(); });
  in.Op("Buy_Bullet_3", [this] { Buy_Bullet_3(); });
  in.Op("PriceUpdater", [this] { PriceUpdater(); });
  in.Op("Price_Updater_Life", [this] { Price_Updater_Life(); });
  in.Op("Price_Updater_Mana", [this] { Price_Updater_Mana(); });
  in.Op("Price_Updater_Bullet", [this] { Price_Updater_Bullet(); });
  in.Op("CountUpdater", [this] { CountUpdater(); });
}

}  // namespace game
