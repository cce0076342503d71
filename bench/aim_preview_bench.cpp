// Cost of the aim preview in the real battle scene while the finger is held: one frame's
// casts, reflections and the legs and markers, with one and with three reflections.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "battle/BattleScene.h"
#include "battle/TestRay.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/scene_values.h"
#include "platform/store.h"
#include "platform/wall_clock.h"
#include "platform/world.h"

namespace {

struct Aiming {
  engine::MemoryStore store;
  engine::ManualClock clock{engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0)};
  engine::Random random{7};
  engine::Log log{false};
  std::string error;
  engine::SceneValues values = *engine::SceneValues::Load(std::string(BRICKSPELL_DATA_DIR) + "/scene_values.json", error);
  engine::Platform platform;
  std::unique_ptr<engine::World> world;
  game::TestRay* ray = nullptr;

  Aiming() {
    platform.store = &store;
    platform.clock = &clock;
    platform.random = &random;
    platform.log = &log;
    platform.values = &values;
    world = std::make_unique<engine::World>(platform);
    world->SetValuesHook([this](engine::World& w, std::string_view scope, engine::GameObject* root) {
      values.Apply(w, scope, root);
    });
    world->RegisterScene(2, "battle", game::BuildBattleScene);
    world->LoadSceneNow(2);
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
