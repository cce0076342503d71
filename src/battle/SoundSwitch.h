// The sound switch of the pause panel: the same muting as the settings' toggle (all audio
// paused, "AudioPause" stored, the inventory's AudioBool cleared), so a player can turn the
// sound off in the middle of a battle.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class SoundSwitch : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(SoundSwitch)
  engine::Toggle* toggle = nullptr;  // on = sound on

  // Applies the switch: sound on or every sound paused; stores the choice.
  void Mute(bool soundOn);

  void Start() override;
  void Describe(engine::Inspector& in) override;
};

}  // namespace game
