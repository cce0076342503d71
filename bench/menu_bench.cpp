// The menu scene: building it (every panel, the map's twenty levels, the other features'
// panels) and one frame of it standing idle (the top bar's texts, the energy keeper, the
// music check, the panels' and labels' per-frame checks).
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "menu/MenuScene.h"
#include "platform/core/world.h"
#include "ui/SceneIds.h"

namespace {

using game::kMenuScene;

void Prepare(bench::BenchWorld& b) {
  b.store.SetFloat("FirstStartBool", 0);
  b.store.SetFloat("TrainingCount", 3);
  b.store.SetFloat("Campaigning_Complete_Level", 8);
  b.world->RegisterScene(kMenuScene, "menu", game::BuildMenuScene);
}

void BM_MenuSceneBuild(benchmark::State& state) {
  bench::BenchWorld b(1);
  Prepare(b);
  for (auto _ : state) {
    b.world->LoadSceneNow(kMenuScene);
    b.world->Frame(1.0f / 60.0f);  // the start-ups
  }
  state.counters["objects"] = static_cast<double>(b.world->Objects().size());
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
  bench::BenchWorld b(1);
  Prepare(b);
  b.world->LoadSceneNow(kMenuScene);
  b.world->Frame(1.0f / 60.0f);
  for (auto _ : state) {
    b.world->Frame(1.0f / 60.0f);
    b.clock.AdvanceSeconds(1.0 / 60.0);
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
