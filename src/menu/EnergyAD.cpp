/*
 * Hands the advert's reward to the world's MultPanel; without one, PayReward does nothing.
 */
#include "menu/EnergyAD.h"

#include "menu/MultPanel.h"
#include "platform/core/world.h"

namespace game {

void EnergyAD::FindTarget() { _multPanel = world().FindObjectOfType<MultPanel>(); }

void EnergyAD::PayReward() {
  if (_multPanel) _multPanel->EnergyADSActive();
}

}  // namespace game
