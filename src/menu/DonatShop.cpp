/*
 * Credits bought packs to the inventory and tells the player what they gave. A purchase adds its
 * contents, saves the flags it sets, refreshes the upgrade counts where charges or balls changed,
 * and shows a note. The restores give back only lasting parts and show no note. BigPackActivate,
 * mirrored in the store, marks the bullet pack as owned for both the button and the restore.
 */
#include "menu/DonatShop.h"

#include "menu/UpgradesHelper.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "ui/RewardNote.h"

namespace game {

void DonatShop::Start() {
  _InvHelper = world().FindObjectOfType<InvHelper>();
  _UpgradesHelper = world().FindObjectOfType<UpgradesHelper>();
  // Without a stored key the member keeps its default of 0, meaning not bought.
  if (auto* st = world().platform().store; st && st->HasKey("BigPackActivate"))
    BigPackActivate = st->GetFloat("BigPackActivate");
  BigPackActiv();
  const float amounts[3] = {ValueGold_1, ValueGold_2, ValueGold_3};
  for (int i = 0; i < 3; ++i)
    if (GoldPackTexts[i]) GoldPackTexts[i]->text = "+" + engine::FormatNumber(amounts[i], "#");
}

void DonatShop::BigPackActiv() {
  if (BigPackBought_Button) BigPackBought_Button->SetActive(BigPackActivate == 1);
}

// Adds the amount to every kind in kOwnedShots, so 10 means ten charges of each. Callers check
// _InvHelper first; this doesn't.
void DonatShop::AddCharges(float amount) {
  for (const OwnedShot& shot : kOwnedShots) _InvHelper->Add(shot.charges, amount);
}

void DonatShop::Refresh() {
  if (_UpgradesHelper) _UpgradesHelper->CountUpdater();
}

void DonatShop::BuyStarterPack_1() {
  if (!_InvHelper) return;
  _InvHelper->Add(&InvHelper::Gold, ValueStarterPack_1);
  AddCharges(10);
  _InvHelper->NoAdsShop = 1;
  // The flag is assigned directly rather than through Add, so it needs its own save.
  _InvHelper->Save(&InvHelper::NoAdsShop);
  Refresh();
  Tell("prize_gold", {{ValueStarterPack_1, "Note.Gold"}, {10, "Note.Charges"}});
}

void DonatShop::BuyBonusBulletPack() {
  if (!_InvHelper) return;
  _InvHelper->Add(&InvHelper::BulletCount, 1);
  AddCharges(3);
  _InvHelper->NoAdsShop = 1;
  _InvHelper->Save(&InvHelper::NoAdsShop);
  Refresh();
  BigPackActivate = 1;
  // The marker is stored along with the member; Start reads it back, and a later restore then
  // knows not to add the ball again.
  if (auto* st = world().platform().store) st->SetFloat("BigPackActivate", BigPackActivate);
  BigPackActiv();
  Tell("prize_ball", {{1, "Note.Ball"}, {3, "Note.Charges"}});
}

void DonatShop::RestoreNoAds() {
  if (!_InvHelper || _InvHelper->NoAdsShop == 1) return;
  _InvHelper->NoAdsShop = 1;
  _InvHelper->Save(&InvHelper::NoAdsShop);
}

void DonatShop::RestoreBonusBulletPack() {
  // Runs before the marker check, so a save that has the pack but lost the no-adverts flag still
  // gets the flag back.
  RestoreNoAds();
  if (!_InvHelper || BigPackActivate == 1) return;
  // The save lost the pack, and with it the ball it added; its charges were spent or lost.
  _InvHelper->Add(&InvHelper::BulletCount, 1);
  Refresh();
  // Setting the marker makes a repeated restore stop at the check above: two restores in a row add
  // one ball, not two.
  BigPackActivate = 1;
  if (auto* st = world().platform().store) st->SetFloat("BigPackActivate", BigPackActivate);
  BigPackActiv();
}

void DonatShop::BuyGold_1() { BuyGold(ValueGold_1); }
void DonatShop::BuyGold_2() { BuyGold(ValueGold_2); }
void DonatShop::BuyGold_3() { BuyGold(ValueGold_3); }

// Gold packs add gold alone: they leave the no-adverts flag untouched.
void DonatShop::BuyGold(float amount) {
  if (!_InvHelper) return;
  _InvHelper->Add(&InvHelper::Gold, amount);
  Tell("prize_gold", {{amount, "Note.Gold"}});
}

void DonatShop::Tell(const std::string& sprite, std::initializer_list<RewardNote::Gain> gains) {
  // A scene without a note skips the message; the goods are already credited by then.
  if (auto* note = RewardNote::Of(world())) note->Show(sprite, gains);
}

void DonatShop::Describe(engine::Inspector& in) {
  in.Field("ValueStarterPack_1", ValueStarterPack_1, {0, 1000000});
  in.Field("ValueGold_1", ValueGold_1, {0, 1000000});
  in.Field("ValueGold_2", ValueGold_2, {0, 1000000});
  in.Field("ValueGold_3", ValueGold_3, {0, 1000000});
  in.Op("BigPackActiv", [this] { BigPackActiv(); });
  in.Op("BuyStarterPack_1", [this] { BuyStarterPack_1(); });
  in.Op("BuyBonusBulletPack", [this] { BuyBonusBulletPack(); });
  in.Op("BuyGold_1", [this] { BuyGold_1(); });
  in.Op("BuyGold_2", [this] { BuyGold_2(); });
  in.Op("BuyGold_3", [this] { BuyGold_3(); });
}

}  // namespace game
