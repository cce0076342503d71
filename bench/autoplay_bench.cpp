// Cost of the autoplay bot's aim on the real battle scene with its opening rows: every
// candidate angle traced through its reflections (run once per turn).
#include <memory>

#include <benchmark/benchmark.h>

#include "battle/Ballistic.h"
#include "battle/BattleScene.h"
#include "game/AutoplayBot.h"
#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"
#include "ui/SceneIds.h"

namespace {

// Only the angle search is timed. The scene is built once, the launcher's position is read once,
// and the world is not stepped between iterations, so each search starts from the same point.
void BM_BotChooseAngle(benchmark::State& state) {
  // The platform holds bare pointers to these locals, so they are declared before the world and
  // destroyed after it.
  engine::MemoryStore store;
  engine::ManualClock clock{engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0)};
  engine::Random random{7};
  engine::Log log{false};
  engine::SceneValues values = engine::SceneValues::FromJson({{"scenes", nlohmann::json::object()},
                                                              {"templates", nlohmann::json::object()},
                                                              {"settings", nlohmann::json::object()}});
  engine::Platform platform;
  platform.store = &store;
  platform.clock = &clock;
  platform.random = &random;
  platform.log = &log;
  platform.values = &values;
  auto world = std::make_unique<engine::World>(platform);
  world->RegisterScene(game::kBattleScene, "battle", game::BuildBattleScene);
  world->LoadSceneNow(game::kBattleScene);
  // Let the scene's objects start up before the launcher is looked up and its position becomes the
  // origin of the search.
  for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60.0f);
  const engine::Vec2 from = world->FindObjectOfType<game::Ballistic>()->object().Position();
  game::AutoplayBot bot(*world, 1);
  // Without DoNotOptimize the unused angle could let the compiler drop work from the loop.
  for (auto _ : state) benchmark::DoNotOptimize(bot.ChooseAngle(from));
}
BENCHMARK(BM_BotChooseAngle)->Unit(benchmark::kMicrosecond);

}  // namespace
