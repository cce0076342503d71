// The pack shop's panel: the premium pack with its timed offer (ribbon, countdown, the
// regular price between offers, the bought marker), the bonus bullet pack and three gold
// packs as cards; every pack is paid through the store's purchase sheet and credited only
// once the store reports it paid. Prices and product ids are settings ("shop.packs").
// Also here: the offer's button on the menu, and the menu's other advert objects (the
// energy advert and the preloader).
#include <functional>
#include <string>

#include "menu/DonatShop.h"
#include "menu/EnergyAD.h"
#include "menu/MenuPanel.h"
#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"
#include "menu/SaleTimer.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "services/ADpreloader.h"
#include "services/StorePurchase.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

struct Listing {
  std::string product, title, price;
};

// The store listing of a pack button, from the settings.
Listing ListingOf(World& w, const std::string& button) {
  Listing l{button, button, ""};
  const auto* values = w.platform().values;
  if (!values) return l;
  // Checked readers: a listing of the wrong kind is reported with its place, never thrown.
  const std::string at = "shop.packs." + button;
  l.product = values->SettingText(at + ".product", button);
  l.title = values->SettingText(at + ".title", button);
  l.price = values->SettingText(at + ".price", "");
  return l;
}

// The name the purchase sheet shows: the game's own name of the pack in the player's
// language ("Rewards.Listing.<button>"), else the listing's title from the settings.
std::string SheetTitle(World& w, const std::string& button, const std::string& fallback) {
  const auto* l10n = w.platform().l10n;
  const std::string key = "Rewards.Listing." + button;
  return l10n && l10n->Has(key) ? l10n->Get(key) : fallback;
}

// A buy button showing its price; a tap opens the purchase sheet and `credit` runs once the
// store reports the pack paid. A pack with a `restore` is permanent: the store keeps it.
engine::Button& BuyButton(World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                          engine::Color colour, StorePurchase& store, std::function<void()> credit,
                          std::function<void()> restore = nullptr) {
  const Listing l = ListingOf(w, name);
  store.Offer(l.product, std::move(credit), std::move(restore));
  auto& look = screen::Picture(w, name, parent, at, size, "menu_button", colour);
  auto& b = look.object().Add<engine::Button>();
  b.size = {std::max(size.x, panel::kTouch), std::max(size.y, panel::kTouch)};
  screen::Label(w, "Price", &look.object(), at, size - Vec2{20, 10}, std::min(54.0f, size.y * 0.42f), l.price);
  // The name is looked up at the tap, in the language of that moment.
  b.AddListener([&store, name, l] { store.Buy(l.product, SheetTitle(store.world(), name, l.title), l.price); });
  return b;
}

GameObject& PackCard(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                     const std::string& titleKey, const std::string& picture) {
  auto& card = screen::Picture(w, name, &parent, at, size, "", engine::Color::RGB(0x2E3B63));
  card.cornerRadius = 36;
  card.raycastTarget = true;
  const float top = at.y + size.y * 0.5f;
  panel::LocalLabel(w, "PackTitle", &card.object(), {at.x, top - 50}, {size.x - 40, 60}, 44.0f, titleKey, col::kGold);
  if (!picture.empty()) screen::Picture(w, "PackPicture", &card.object(), {at.x, top - 150}, {130, 130}, picture);
  return card.object();
}

GameObject& BoughtMarker(World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  auto& m = screen::Picture(w, name, parent, at, size, "", col::kGreen.WithAlpha(0.95f));
  m.cornerRadius = size.y * 0.5f;
  m.raycastTarget = true;  // the pack's buy button under it takes no touch
  panel::LocalLabel(w, "Caption", &m.object(), at, size - Vec2{20, 10}, std::min(50.0f, size.y * 0.42f),
                    "Rewards.Bought", col::kWhite);
  return m.object();
}

void BuildMenuAdverts(World& w, GameObject& canvas) {
  screen::Node(w, "ADpreloader", &canvas, panel::kCentre).Add<ADpreloader>();
  auto& energy = screen::Node(w, "EnergyAD", &canvas, panel::kCentre).Add<EnergyAD>();
  if (GameObject* watch = w.Find("EnergyADS/Card/WatchButton"))
    if (auto* b = watch->Get<engine::Button>()) b->AddListener([&energy] { energy.UserChoseToWatchAd(); });
}

}  // namespace

void BuildShopPanel(World& w, GameObject& panelObj) {
  GameObject* canvas = panelObj.Parent();
  GameObject& c = panel::TitledCard(w, panelObj, {1000.0f, 1540.0f}, "Menu.Shop", {540.0f, 1010.0f}).object();

  // The shop's behaviours run from the menu's start: the offer opens the shop by itself.
  GameObject& shopObj = screen::Node(w, "DonatShop", canvas, panel::kCentre);
  auto& shop = shopObj.Add<DonatShop>();
  auto& store = shopObj.Add<StorePurchase>();
  auto& sale = screen::Node(w, "SaleTimer", canvas, panel::kCentre).Add<SaleTimer>();
  sale.ShopPanel = &panelObj;

  // The premium (starter) pack.
  GameObject& premium = PackCard(w, c, "PremiumPack", {540, 1370}, {920, 420}, "Rewards.StarterPack", "");
  screen::Picture(w, "Charges", &premium, {170, 1330}, {190, 120}, "shop_charges");
  screen::Picture(w, "NoAds", &premium, {170, 1220}, {100, 100}, "shop_noads");
  panel::LocalLabel(w, "PackContents", &premium, {450, 1270}, {340, 230}, 32.0f, "Rewards.StarterContents",
                    col::kWhite);
  auto& offer = BuyButton(
      w, "SaleButton", &premium, {790, 1230}, {300, 130}, col::kRed, store,
      [&shop, &sale] {
        shop.BuyStarterPack_1();
        sale.DonatPremiumSale();
      },
      [&shop] { shop.RestoreNoAds(); });
  auto& ribbon = screen::Picture(w, "Ribbon", &offer.object(), {790, 1330}, {320, 70}, "shop_ribbon");
  panel::LocalLabel(w, "RibbonText", &ribbon.object(), {790, 1340}, {300, 40}, 30.0f, "Rewards.Sale", col::kWhite);
  sale.SaleTimeText = &screen::Label(w, "SaleTimeText", &offer.object(), {790, 1430}, {300, 50}, 36.0f, "", col::kGold);
  sale.SaleButton = &offer.object();
  // No offer before the first one starts: the pack shows its regular price until then.
  offer.object().SetActive(false);
  auto& regular = BuyButton(
      w, "NotSaleButton", &premium, {790, 1230}, {300, 130}, col::kBlue, store,
      [&shop, &sale] {
        shop.BuyStarterPack_1();
        sale.DonatPremiumNoSale();
      },
      [&shop] { shop.RestoreNoAds(); });
  sale.NotSaleText = &screen::Label(w, "NotSaleText", &regular.object(), {790, 1330}, {300, 46}, 30.0f, "", col::kPale);
  sale.NotSaleButton = &regular.object();
  sale.BoughtButton = &BoughtMarker(w, "BoughtButton", &premium, {790, 1230}, {300, 130});
  sale.BoughtButton->SetActive(false);
  sale.ExclamSaleImage = w.Find("ShopButton/Badge");

  // The bonus bullet pack, once.
  GameObject& big = PackCard(w, c, "BigPack", {540, 950}, {920, 360}, "Rewards.BigPack", "");
  screen::Picture(w, "BigPackPicture", &big, {150, 910}, {150, 150}, "prize_ball");
  panel::LocalLabel(w, "PackContents", &big, {430, 910}, {400, 200}, 32.0f, "Rewards.BigContents", col::kWhite);
  auto& bigBuy = BuyButton(w, "BigPackButton", &big, {790, 910}, {300, 130}, col::kGreen, store,
                           [&shop] { shop.BuyBonusBulletPack(); }, [&shop] { shop.RestoreBonusBulletPack(); });
  shop.BigPackButton = &bigBuy.object();
  shop.BigPackBought_Button = &BoughtMarker(w, "BigPackBought_Button", &big, {790, 910}, {300, 130});
  shop.BigPackBought_Button->SetActive(false);

  // Three gold packs.
  const struct {
    const char* name;
    const char* title;
    void (DonatShop::*buy)();
  } gold[] = {{"GoldButton_1", "Rewards.Gold1", &DonatShop::BuyGold_1},
              {"GoldButton_2", "Rewards.Gold2", &DonatShop::BuyGold_2},
              {"GoldButton_3", "Rewards.Gold3", &DonatShop::BuyGold_3}};
  for (int i = 0; i < 3; ++i) {
    const float x = 240.0f + 300.0f * static_cast<float>(i);
    GameObject& pack = PackCard(w, c, std::string("GoldPack_") + std::to_string(i + 1), {x, 530}, {280, 460},
                                gold[i].title, "shop_gold");
    shop.GoldPackTexts[i] = &screen::Label(w, "GoldAmount", &pack, {x, 490}, {250, 60}, 46.0f, "", col::kGold);
    BuyButton(w, gold[i].name, &pack, {x, 390}, {230, 120}, col::kGreen, store,
              [&shop, buy = gold[i].buy] { (shop.*buy)(); });
  }

  // The offer on the menu: a ribboned button with the countdown, opening the shop.
  auto& menuOffer = screen::Picture(w, "SaleOffer", canvas, {985, 1020}, {150, 150}, "menu_button", col::kRed);
  auto& menuOfferButton = menuOffer.object().Add<engine::Button>();
  menuOfferButton.size = {panel::kTouch + 6, panel::kTouch + 6};
  screen::Picture(w, "OfferPicture", &menuOffer.object(), {985, 1040}, {100, 100}, "shop_charges");
  screen::Picture(w, "OfferRibbon", &menuOffer.object(), {985, 1105}, {170, 46}, "shop_ribbon");
  panel::LocalLabel(w, "OfferRibbonText", &menuOffer.object(), {985, 1112}, {150, 30}, 24.0f, "Rewards.Sale", col::kWhite);
  sale.MenuSaleTimeText = &screen::Label(w, "MenuSaleTimeText", &menuOffer.object(), {985, 930}, {190, 50}, 32.0f, "");
  GameObject* shopPanel = &panelObj;
  menuOfferButton.AddListener([shopPanel] {
    if (auto* mp = panel::Of(shopPanel)) mp->Open();
  });
  menuOffer.object().SetActive(false);
  sale.MenuOffer = &menuOffer.object();

  BuildMenuAdverts(w, *canvas);
}

}  // namespace game
