// A save locked by another program past the start's wait: the game plays on start values,
// and once the lock goes it takes the player's values back, the surviving inventory
// included, instead of writing what it played on over them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/store/sqlite_store.h"
#include "progression/InvHelper.h"
#include "store_fixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

using engine::testing::HoldLock;

TEST(LateStoreTest, TheGameTakesThePlayersValuesOnceTheLockGoes) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("late-store-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "store.sqlite").string();
  {
    engine::Log log(false);
    auto s = engine::SqliteStore::Open(path, log);
    s->SetFloat("FirstStartBool", 0);
    s->SetFloat("TrainingCount", 3);
    s->SetFloat("Gold", 5000);
  }
  const pid_t holder = HoldLock(path, 4000);  // past the start's 3 s wait
  ASSERT_GT(holder, 0);

  engine::AppOptions o;
  o.headless = true;
  o.autoplay = true;  // keeps the log off the terminal
  o.dataDir = dir.string();
  o.seed = 1;
  o.seedGiven = true;
  o.clock = "2026-01-01 12:00:00";
  auto app = std::make_unique<engine::App>(std::move(o), MakeGameHooks());
  std::string error;
  ASSERT_TRUE(app->Init(error)) << error;
  engine::World& world = app->world();
  engine::KeyValueStore& store = *world.platform().store;
  EXPECT_TRUE(store.CannotSave());
  world.LoadSceneNow(world.SceneIndexOf("boot"));
  auto* inv = world.FindObjectOfType<InvHelper>();
  ASSERT_NE(inv, nullptr);
  inv->Gold += 50;  // earned on the start values
  inv->Save(&InvHelper::Gold);

  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  for (int i = 0; i < 200 && store.CannotSave(); ++i) {
    app->Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(milliseconds(10));
  }
  EXPECT_FALSE(store.CannotSave());
  inv = world.FindObjectOfType<InvHelper>();
  ASSERT_NE(inv, nullptr);
  EXPECT_EQ(inv->Gold, 5000.0f) << "the inventory reads the player's values again";
  EXPECT_EQ(store.GetFloat("Gold"), 5000.0f);
  app.reset();

  engine::Log log(false);
  EXPECT_EQ(engine::SqliteStore::Open(path, log)->GetFloat("Gold"), 5000.0f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
