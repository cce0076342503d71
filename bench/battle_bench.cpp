// Cost of one battle frame (60 Hz) of the real battle scene with a volley in flight:
// the controller, the launcher, every ball's bottom-line check and the physics steps.
#include <memory>

#include <benchmark/benchmark.h>

#include "battle/BattleScene.h"
#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "bench_world.h"
#include "ui/SceneIds.h"

namespace {

struct Battle : bench::BenchWorld {
  game::Ballistic* launcher = nullptr;
  game::GameHelper* gh = nullptr;

  Battle() : BenchWorld(7) {
    world->RegisterScene(game::kBattleScene, "battle", game::BuildBattleScene);
    world->LoadSceneNow(game::kBattleScene);
    world->Frame(1.0f / 60.0f);
    launcher = world->FindObjectOfType<game::Ballistic>();
    gh = world->FindObjectOfType<game::GameHelper>();
    gh->PlayGame = false;
  }

  // Keeps `balls` in flight from the muzzle, fanned across the firing window.
  void TopUp(int balls) {
    int n = static_cast<int>(world->CountWithTag("Ball"));
    for (; n < balls; ++n) {
      const float angle = random.Range(-70.0f, 70.0f);
      world->Instantiate(launcher->Default_Ball, launcher->shotDir->Position(), engine::Quat::FromDegrees(angle));
      launcher->Ball_Count += 1;
    }
    gh->DeleteTime = 1000;
  }
};

void BM_BattleFrame(benchmark::State& state) {
  Battle b;
  const int balls = static_cast<int>(state.range(0));
  b.TopUp(balls);
  for (auto _ : state) {
    b.world->Frame(1.0f / 60.0f);
    state.PauseTiming();
    b.TopUp(balls);
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(balls) + " balls");
}
BENCHMARK(BM_BattleFrame)->Arg(3)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
