// The menu's music: plays a random clip of musicClips when it starts and again whenever
// its source has stopped (the same clip may come twice in a row). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/behaviour.h"

namespace game {

class MusicHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MusicHelper)
  engine::AudioSource* audioSource = nullptr;
  std::vector<std::string> musicClips;

  void PlayRandom();

  void Start() override { PlayRandom(); }
  void Update() override;
  void Describe(engine::Inspector& in) override;
};

}  // namespace game
