// Cost of one world frame (starts, two fixed steps, input, updates, routines, calls, end of
// frame) with nothing in the scene, and with 500 idle objects each carrying a trivial
// behaviour: the engine's own overhead per frame, before any game code.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"

namespace {

using namespace engine;

class Idle : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Idle)
  int frames = 0;
  void Update() override { ++frames; }
};

struct Bench {
  Log log{false};
  MemoryStore store;
  ManualClock clock{DateTime::FromCivil(2026, 1, 1, 12)};
  Random random{1};
  std::unique_ptr<AudioDevice> audio = CreateNullAudioDevice();
  Platform platform;
  std::unique_ptr<World> world;

  explicit Bench(int objects) {
    platform.store = &store;
    platform.clock = &clock;
    platform.random = &random;
    platform.log = &log;
    platform.audio = audio.get();
    world = std::make_unique<World>(platform);
    world->RegisterScene(0, "bench", [objects](World& w) {
      for (int i = 0; i < objects; ++i) w.Create("Idle").Add<Idle>();
    });
    world->LoadSceneNow(0);
    world->Frame(1.0f / 60.0f);  // start-ups out of the way
  }
};

void BM_FrameEmptyScene(benchmark::State& state) {
  Bench b(0);
  for (auto _ : state) b.world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameIdleObjects(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.world->Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameIdleObjects)->Arg(500);

}  // namespace
