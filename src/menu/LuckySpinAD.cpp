/*
 * Passes a paid advert reward on to the scene's fortune wheel, or does nothing when none was
 * found.
 */
#include "menu/LuckySpinAD.h"

#include "menu/FortuneWheelManager.h"
#include "platform/core/world.h"

namespace game {

void LuckySpinAD::FindTarget() { _fortuneWheelManager = world().FindObjectOfType<FortuneWheelManager>(); }

void LuckySpinAD::PayReward() {
  if (_fortuneWheelManager) _fortuneWheelManager->ReclamaButton_Click();
}

}  // namespace game
