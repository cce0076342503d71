#include "menu/RewardWobble.h"

#include <cmath>

#include "platform/core/world.h"
#include "progression/ComfortSettings.h"

namespace game {

void RewardWobble::Update() {
  // Less motion: the chest stands still (its light still says "take me").
  if (ComfortSettings::ReducedMotion(world().platform())) {
    object().SetLocalEulerZ(0.0f);
    return;
  }
  const double t = std::fmod(world().time().unscaledTime, static_cast<double>(period));
  constexpr double kBurst = 0.5;
  const double k = t < kBurst ? std::sin(t / kBurst * 3.14159265 * 4.0) * (1.0 - t / kBurst) : 0.0;
  object().SetLocalEulerZ(static_cast<float>(k) * degrees);
}

}  // namespace game
