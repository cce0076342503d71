/*
 * Sells one energy point for gold and shows the wait for the next one. Start looks up both
 * keepers, Update redraws the texts and the button from them, and BuyWithGold makes the exchange.
 */
#include "menu/EnergyOffer.h"

#include "menu/MenuPanel.h"
#include "menu/MultPanel.h"
#include "platform/core/describe.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "ui/RewardNote.h"

namespace game {

void EnergyOffer::Start() {
  energy_ = world().FindObjectOfType<EnergyManagerHelper>();
  inv_ = world().FindObjectOfType<InvHelper>();
}

void EnergyOffer::Update() {
  if (NextEnergyText && energy_) {
    const std::string left = MultPanel::EnergyCountdown(*energy_, world().platform().clock->Now());
    const auto* l10n = world().platform().l10n;
    // An empty countdown stays empty, with no label before it; without localization the bare time
    // is shown.
    NextEnergyText->text = left.empty() || !l10n ? left : l10n->Get("Menu.NextEnergy") + " " + left;
  }
  if (GoldButton) {
    const bool offered = EnergyGoldPrice > 0;
    if (GoldButton->object().ActiveSelf() != offered) GoldButton->object().SetActive(offered);
    GoldButton->interactable = offered && inv_ && inv_->Gold >= EnergyGoldPrice;
  }
  if (PriceText) PriceText->text = engine::FormatNumber(EnergyGoldPrice, "#");
}

void EnergyOffer::BuyWithGold() {
  // Checked again here because the inspector's operation bypasses the button. Both keepers must
  // exist before gold is taken, and the negated comparisons also refuse a NaN. A price of 50
  // passes with exactly 50 gold.
  if (!(EnergyGoldPrice > 0) || !inv_ || !energy_ || !(inv_->Gold >= EnergyGoldPrice)) return;
  inv_->Add(&InvHelper::Gold, -EnergyGoldPrice);
  energy_->Total_Energy += 1;
  if (auto* mp = object().Get<MenuPanel>()) mp->Close();
  if (auto* note = RewardNote::Of(world())) note->Show("icon_energy", {{1, "Note.Energy"}});
}

void EnergyOffer::Describe(engine::Inspector& in) {
  in.Field("EnergyGoldPrice", EnergyGoldPrice, {0, 1e6});
  in.Op("BuyWithGold", [this] { BuyWithGold(); });
}

}  // namespace game
