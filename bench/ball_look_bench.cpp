// What a ball look's trail costs with 200 balls in flight in the real battle scene: one
// 60 Hz frame of the world (every trail follows its ball), and the drawing of that frame
// (540 x 960, the software painter). Arg 0 is the classic look (no trail, the ball as it
// always was), 1 the high-contrast look (a trail of three pieces behind every ball).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "battle/BattleArt.h"
#include "battle/BattleScene.h"
#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/ShotArt.h"
#include "bench_world.h"
#include "blocks/FieldSetup.h"
#include "platform/draw/art.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "ui/SceneIds.h"

namespace {

constexpr int kBalls = 200;

struct LookBattle : bench::BenchWorld {
  engine::ArtRegistry art;
  game::Ballistic* launcher = nullptr;
  game::GameHelper* gh = nullptr;

  explicit LookBattle(bool trail) : BenchWorld(7) {
    platform.art = &art;
    game::RegisterBattleArt(art);
    game::RegisterFieldArt(art);
    game::RegisterShotArt(art);
    if (trail) store.SetString("BallLook", "contrast");
    world->RegisterScene(game::kBattleScene, "battle", game::BuildBattleScene);
    world->LoadSceneNow(game::kBattleScene);
    world->Frame(1.0f / 60.0f);
    launcher = world->FindObjectOfType<game::Ballistic>();
    gh = world->FindObjectOfType<game::GameHelper>();
    gh->PlayGame = false;
    TopUp();
    for (int i = 0; i < 30; ++i) world->Frame(1.0f / 60.0f);  // trails at their full length
  }

  // Keeps kBalls in flight from the muzzle, fanned across the firing window.
  void TopUp() {
    for (int n = static_cast<int>(world->CountWithTag("Ball")); n < kBalls; ++n) {
      world->Instantiate(launcher->Default_Ball, launcher->shotDir->Position(),
                         engine::Quat::FromDegrees(random.Range(-70.0f, 70.0f)));
      launcher->Ball_Count += 1;
    }
    gh->DeleteTime = 1000;
  }
};

const char* Label(const benchmark::State& state) { return state.range(0) ? "high contrast, trails" : "classic"; }

void BM_LookVolleyFrame(benchmark::State& state) {
  LookBattle b(state.range(0) != 0);
  for (auto _ : state) {
    b.world->Frame(1.0f / 60.0f);
    state.PauseTiming();
    b.TopUp();
    state.ResumeTiming();
  }
  state.SetLabel(Label(state));
}
BENCHMARK(BM_LookVolleyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LookVolleyDraw(benchmark::State& state) {
  LookBattle b(state.range(0) != 0);
  engine::OffscreenPicture pic(540, 960);
  if (!pic.Ok()) {
    state.SkipWithError("no offscreen picture");
    return;
  }
  engine::SceneRenderer renderer;
  for (auto _ : state) {
    pic.painter().BeginFrame();
    renderer.Render(pic.painter(), *b.world);
  }
  state.SetLabel(Label(state));
}
BENCHMARK(BM_LookVolleyDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
