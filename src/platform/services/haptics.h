// Short vibrations on the battle's moments of note, behind the player's switch. The browser
// build vibrates where the device can (a phone); the desktop rumbles a game controller when
// its window found one (SetRumble); every build counts the pulses, which is what tests read.
#pragma once

#include <functional>

namespace engine {

class Haptics {
 public:
  enum class Moment { Explosion, LifeLost, Win };

  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // One pulse for `m` when the switch is on.
  void Pulse(Moment m);
  int Pulses() const { return pulses_; }
  // Where a pulse goes besides the count: `rumble(milliseconds, strength 0..1)`; empty for
  // none. The desktop window sets it while a controller is open.
  using Rumble = std::function<void(int ms, float strength)>;
  void SetRumble(Rumble rumble) { rumble_ = std::move(rumble); }

 private:
  bool enabled_ = true;
  int pulses_ = 0;
  Rumble rumble_;
};

}  // namespace engine
