// The Looks panel's shop of ball looks. Each look's card shows a buy button with its price
// (dimmed while the gold is short), a choose button once the look is owned, or the mark of
// the look in use; the top of the panel shows the chosen ball with its trail and its name.
// Buying takes the price through the inventory's gold (never below 0), keeps the look and
// puts it on; choosing puts on a look already owned. Both store their key at once
// (BallLooks). Lives on the panel: it refreshes while the panel is open.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;
class MenuSetting;

class BallLookShop : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BallLookShop)

  struct Card {
    engine::Button* buy = nullptr;
    engine::Text* price = nullptr;
    engine::Button* choose = nullptr;
    engine::GameObject* chosenMark = nullptr;
  };
  std::vector<Card> cards;  // one per look, in the order of BallLooks::All()
  engine::Image* Preview = nullptr;
  engine::Text* PreviewName = nullptr;
  engine::Text* Gold_Text = nullptr;

  // False, with nothing changed, for an unknown or owned look or gold that does not cover it.
  bool Buy(std::string_view id);
  // False for an unknown look or one the player does not own.
  bool Choose(std::string_view id);
  void Refresh();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  InvHelper* inv_ = nullptr;
  MenuSetting* setting_ = nullptr;
  // What the cards were last drawn from: gold, the store's revision (0: it keeps none) and
  // the language table's.
  struct Seen {
    float gold;
    uint64_t store, language;
    bool operator==(const Seen&) const = default;
  };
  Seen Now() const;
  Seen shown_{};
};

}  // namespace game
