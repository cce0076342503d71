// Short vibrations on the battle's moments of note, behind the player's switch. The browser
// build vibrates where the device can (a phone); the desktop has nothing to shake and only
// counts, which is what tests read.
#pragma once

namespace engine {

class Haptics {
 public:
  enum class Moment { Explosion, LifeLost, Win };

  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // One pulse for `m` when the switch is on.
  void Pulse(Moment m);
  int Pulses() const { return pulses_; }

 private:
  bool enabled_ = true;
  int pulses_ = 0;
};

}  // namespace engine
