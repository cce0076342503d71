// A world with in-memory services for behaviour tests: a memory store, a manual wall
// clock, simulated adverts and analytics writing into a temporary file. Frame() runs one
// 1/60 s frame the way the application does (world, then the services) and moves the
// clock with it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/core/comfort.h"
#include "platform/services/haptics.h"
#include "platform/services/purchase_service.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"

namespace game::testing {

class TestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(nlohmann::json settings = nlohmann::json::object())
      : clock(engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0)),
        log(false),
        dir_(std::filesystem::temp_directory_path() /
             ("bs_world_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)))),
        analytics((std::filesystem::create_directories(dir_), dir_ / "analytics.jsonl"), log),
        values(engine::SceneValues::FromJson({{"scenes", nlohmann::json::object()},
                                              {"templates", nlohmann::json::object()},
                                              {"settings", std::move(settings)}})) {
    platform.store = &store;
    platform.clock = &clock;
    platform.random = &random;
    platform.log = &log;
    platform.adverts = &adverts;
    platform.purchases = &purchases;
    platform.analytics = &analytics;
    platform.values = &values;
    platform.haptics = &haptics;
    platform.comfort = &comfort;
    world = std::make_unique<engine::World>(platform);
  }
  ~TestWorld() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world->Frame(kFrame);
      adverts.Update(kFrame);
      purchases.Update(kFrame);
      analytics.Update(kFrame);
      clock.AdvanceSeconds(kFrame);
    }
  }

  // A new object carrying one behaviour (its Awake runs at once).
  template <class T>
  T& Spawn(const std::string& name) {
    return world->Create(name).Add<T>();
  }

  engine::MemoryStore store;
  engine::ManualClock clock;
  engine::Random random;
  engine::Log log;
  std::filesystem::path dir_;  // holds the analytics file
  engine::AdvertService adverts;
  engine::PurchaseService purchases;
  engine::AnalyticsService analytics;
  engine::SceneValues values;
  engine::Haptics haptics;
  engine::Comfort comfort;
  engine::Platform platform;
  std::unique_ptr<engine::World> world;
};

}  // namespace game::testing
