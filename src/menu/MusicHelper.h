// The menu's music: plays a random clip of musicClips when it starts and again whenever
// its source has stopped (the same clip may come twice in a row). It draws from its own
// random numbers, seeded by the wall clock, so a visit to the menu never shifts the
// game's seeded stream (battles after it stay reproducible). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/time/random.h"

namespace game {

class MusicHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MusicHelper)
  engine::AudioSource* audioSource = nullptr;
  std::vector<std::string> musicClips;

  void PlayRandom();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Random random_{1};
};

}  // namespace game
