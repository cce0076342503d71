// The menu scene's stand-in until the full menu is built: the title, the player's gold and
// energy, the next campaign level and a Play button. Play stores the level and its layout
// tier in the inventory and, while energy is above 0, loads the battle scene.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace engine {
class World;
}

namespace game {

class InvHelper;
class EnergyManagerHelper;

class StartMenu : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(StartMenu)

  engine::Text* Gold_Text = nullptr;
  engine::Text* Energy_Text = nullptr;
  engine::Text* Level_Text = nullptr;
  engine::Button* PlayButton = nullptr;

  // Starts the next campaign level (as a level chosen in the level list would).
  void Play();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float NextLevel() const;
  InvHelper* _InvHelper = nullptr;
  EnergyManagerHelper* _EnergyManagerHelper = nullptr;
  bool loading_ = false;
};

// Builds the menu scene.
void BuildStartMenu(engine::World& w);

}  // namespace game
