// Start-up cost of the game's sounds: synthesis, and handing them to the mixer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_synth.h"

namespace {

void BM_SynthesizeGameClips(benchmark::State& state) {
  size_t samples = 0;
  for (auto _ : state) {
    std::vector<engine::AudioClip> clips = engine::SynthesizeGameClips(1);
    samples = 0;
    for (const auto& c : clips) samples += c.samples.size();
    benchmark::DoNotOptimize(clips.data());
  }
  state.counters["samples"] = static_cast<double>(samples);
}
// Wall time: the songs render on worker threads.
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// Converting every clip to the device format (dummy driver, so no sound card is needed).
void BM_LoadGameClipsIntoSdlMixer(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<engine::AudioClip> clips = engine::SynthesizeGameClips(1);
  auto device = engine::CreateSdlAudioDevice();
  if (!device->Available()) {
    state.SkipWithError("no SDL audio device");
    return;
  }
  for (auto _ : state) device->Load(clips);
}
BENCHMARK(BM_LoadGameClipsIntoSdlMixer)->Unit(benchmark::kMillisecond);

}  // namespace
