#include "menu/RewardWobble.h"

#include <cmath>

#include "platform/core/world.h"

namespace game {

void RewardWobble::Update() {
  const double t = std::fmod(world().time().unscaledTime, static_cast<double>(period));
  constexpr double kBurst = 0.5;
  const double k = t < kBurst ? std::sin(t / kBurst * 3.14159265 * 4.0) * (1.0 - t / kBurst) : 0.0;
  object().SetLocalEulerZ(static_cast<float>(k) * degrees);
}

}  // namespace game
