// One sector of the fortune wheel: its label, the number printed on it, its weight in the
// draw and what runs when a spin stops on it. The scene lists the eight sectors in wheel
// order (settings "wheel.sectors").
#pragma once

#include <functional>

#include "platform/core/widgets.h"

namespace game {

struct FortuneWheelSector {
  engine::Text* ValueTextObject = nullptr;  // shows "+" and RewardValue when present
  int RewardValue = 100;
  int Probability = 100;
  std::function<void()> RewardCallback;  // leads to FortuneWheelManager::RewardPanelActivate
};

}  // namespace game
