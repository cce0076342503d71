// A sound held in memory: mono signed 16-bit samples at `sampleRate`. Clips are made
// once at start-up by the synthesizer (audio_synth.h) on the main thread, handed to an
// AudioDevice which converts them to its own format, and may be dropped afterwards.
// Plain value type: no SDL, no thread affinity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono

  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace engine
