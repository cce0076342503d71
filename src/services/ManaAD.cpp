/*
 * Looks up the match's rewards at start, then refills mana before closing the offer, so play
 * resumes with mana restored.
 */
#include "services/ManaAD.h"

#include "platform/core/world.h"
#include "services/MatchRewards.h"

namespace game {

void ManaAD::FindTarget() { _gameHelper = world().FindObjectOfType<MatchRewards>(); }

void ManaAD::PayReward() {
  if (!_gameHelper) return;
  _gameHelper->ManaAdd();
  _gameHelper->ManaPanel_False();
}

}  // namespace game
