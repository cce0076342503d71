// What the battle's advert placements pay into the match: the mana refill and the doubled
// gold box. The match controller implements it; a placement finds it with
// World::FindObjectOfType<MatchRewards>() when it starts (null outside a battle: the
// reward is then dropped). Called from the advert service's reward notification, which
// arrives on the main thread.
#pragma once

namespace game {

class MatchRewards {
 public:
  // Refills the match's mana from the inventory.
  virtual void ManaAdd() = 0;
  // Closes the mana offer and resumes the match.
  virtual void ManaPanel_False() = 0;
  // Takes the doubled gold box.
  virtual void BoxReward_Button_Goldx2() = 0;

 protected:
  MatchRewards() = default;
  MatchRewards(const MatchRewards&) = default;
  MatchRewards& operator=(const MatchRewards&) = default;
  // Not deleted through this interface: the controller is a behaviour owned by its object.
  virtual ~MatchRewards() = default;
};

}  // namespace game
