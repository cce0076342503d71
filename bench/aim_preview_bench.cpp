// Cost of the aim preview in the real battle scene while the finger is held: one frame's
// casts, reflections and the legs and markers, with one and with three reflections.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "battle/BattleScene.h"
#include "battle/TestRay.h"
#include "bench_world.h"
#include "ui/SceneIds.h"

namespace {

struct Aiming : bench::BenchWorld {
  game::TestRay* ray = nullptr;

  Aiming() : BenchWorld(7) {
    world->RegisterScene(game::kBattleScene, "battle", game::BuildBattleScene);
    world->LoadSceneNow(game::kBattleScene);
    world->Frame(1.0f / 60.0f);
    ray = world->FindObjectOfType<game::TestRay>();
    world->input().FeedDown(world->camera().WorldToUi({-1.2f, -0.6f}), true);
    world->Frame(1.0f / 60.0f);
  }
};

void BM_AimPreviewUpdate(benchmark::State& state) {
  Aiming a;
  a.ray->maximumReflectionCount = static_cast<float>(state.range(0));
  for (auto _ : state) {
    a.ray->Update();
    benchmark::DoNotOptimize(a.ray->Lr_positionCount);
  }
  state.counters["points"] = static_cast<double>(a.ray->Lr_positionCount);
}
BENCHMARK(BM_AimPreviewUpdate)->Arg(1)->Arg(3);

}  // namespace
