/*
 * Pays the star box's plain or larger reward into the inventory and closes its panels. Both ways
 * of taking share one flag, so whichever comes first blocks the other until Update sees the panel
 * closed.
 */
#include "menu/BoxStarsHelper.h"

#include "menu/MenuSetting.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"

namespace game {

void BoxStarsHelper::Start() {
  _invHelper = world().FindObjectOfType<InvHelper>();
  _MenuSetting = world().FindObjectOfType<MenuSetting>();
  if (GoldValue_Text) GoldValue_Text->text = "+" + engine::FormatNumber(GoldReward, "#");
  if (GoldValuex2_Text) GoldValuex2_Text->text = "+" + engine::FormatNumber(GoldRewardx2, "#");
  if (ReclamaValue_Text) ReclamaValue_Text->text = "+" + engine::FormatNumber(GoldRewardx2, "#");
}

// The panel may also close by its backdrop or the back key: a closed box has no opening.
void BoxStarsHelper::Update() {
  if (!ThisPanel || !ThisPanel->ActiveInHierarchy()) paid_ = false;
}

// Looks the inventory up again if Start found none; without one it adds nothing and plays no
// sound.
void BoxStarsHelper::Pay(float amount) {
  if (!_invHelper) _invHelper = world().FindObjectOfType<InvHelper>();
  if (!_invHelper) return;
  _invHelper->Add(&InvHelper::Gold, amount);
  if (_MenuSetting) _MenuSetting->GoldRewardSound();
}

void BoxStarsHelper::TakeNagrada() {
  if (paid_) return;
  // Set before paying, so a second call during the same opening returns at the check above.
  paid_ = true;
  Pay(GoldReward);
  ClosePanel();
}

void BoxStarsHelper::TakeNagrada_Reclama() {
  if (paid_) return;
  paid_ = true;
  Pay(GoldRewardx2);
  // The box stays open under this panel, which keeps the flag set until ReclamaRewardFalse closes
  // both.
  if (ReclamaNagradaPanel) ReclamaNagradaPanel->SetActive(true);
}

void BoxStarsHelper::ReclamaRewardFalse() {
  if (ReclamaNagradaPanel) ReclamaNagradaPanel->SetActive(false);
  ClosePanel();
}

void BoxStarsHelper::ClosePanel() {
  if (ThisPanel) ThisPanel->SetActive(false);
}

void BoxStarsHelper::Describe(engine::Inspector& in) {
  in.Field("GoldReward", GoldReward, {0, 1000000});
  in.Field("GoldRewardx2", GoldRewardx2, {0, 1000000});
  in.Op("TakeNagrada", [this] { TakeNagrada(); });
  in.Op("TakeNagrada_Reclama", [this] { TakeNagrada_Reclama(); });
  in.Op("ReclamaRewardFalse", [this] { ReclamaRewardFalse(); });
  in.Op("ClosePanel", [this] { ClosePanel(); });
}

}  // namespace game
