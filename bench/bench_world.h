// A world with in-memory services and the game's own scene values, for benchmarks that
// build a scene or parts of one without the whole application. The members outlive the
// world, which is made last and dropped first.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"

namespace bench {

struct BenchWorld {
  explicit BenchWorld(uint64_t seed) : random(seed) {
    std::string error;
    values = engine::SceneValues::Load(std::string(BRICKSPELL_DATA_DIR) + "/scene_values.json", error);
    platform.store = &store;
    platform.clock = &clock;
    platform.random = &random;
    platform.log = &log;
    platform.values = values ? &*values : nullptr;
    world = std::make_unique<engine::World>(platform);
    world->SetValuesHook([this](engine::World& w, std::string_view scope, engine::GameObject* root) {
      if (values) values->Apply(w, scope, root);
    });
  }
  ~BenchWorld() { world.reset(); }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  engine::MemoryStore store;
  engine::ManualClock clock{engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0)};
  engine::Random random;
  engine::Log log{false};
  std::optional<engine::SceneValues> values;
  engine::Platform platform;
  std::unique_ptr<engine::World> world;
};

}  // namespace bench
