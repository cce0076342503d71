// An audio source: one voice of the audio device with its current clip. Play restarts the
// clip from the beginning; IsPlaying tells whether it is still sounding (paused audio
// counts as not playing on). Clips are named (audio_synth.h). Without a sound device the
// source still keeps time, silently. Main thread only.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(AudioSource)
  std::string clip;
  bool loop = false;
  float volume = 1.0f;
  bool music = false;  // plays under the music volume, else under the effects volume

  void Play();
  void Stop();
  bool IsPlaying() const;
  // The clip played most recently and how many times Play ran, for tests and the driver.
  const std::string& LastPlayed() const { return lastPlayed_; }
  int PlayCount() const { return playCount_; }

  void Awake() override;
  void OnDestroy() override;
  void Describe(Inspector& in) override;

 private:
  int voice_ = -1;
  std::string lastPlayed_;
  int playCount_ = 0;
  bool playingView_ = false;
};

}  // namespace engine
