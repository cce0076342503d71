// The whole application for tests, headless on a data directory of its own: a Game is one
// start of it, and every Game made on the same DataDir starts again on the same saved state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/GameScenes.h"
#include "menu/MenuPanel.h"
#include "platform/app/app.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace game::testing {

namespace fs = std::filesystem;
inline constexpr float kFrame = 1.0f / 60.0f;

// A data directory for one test, removed at the end; every Game made on it is a new start
// of the application on the same saved state.
class DataDir {
 public:
  DataDir() {
    static int serial = 0;
    path_ = fs::temp_directory_path() / ("bs_menu_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(path_);
  }
  ~DataDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

class Game {
 public:
  explicit Game(const DataDir& dir, std::string lang = "") {
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;  // keeps the log off the terminal
    o.dataDir = dir.str();
    o.seed = 1;
    o.seedGiven = true;
    o.clock = "2026-01-01 12:00:00";
    o.lang = std::move(lang);
    app_ = std::make_unique<engine::App>(std::move(o), MakeGameHooks());
    std::string error;
    ok = app_->Init(error);
    EXPECT_TRUE(ok) << error;
  }

  engine::World& world() { return app_->world(); }
  engine::KeyValueStore& store() { return *world().platform().store; }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      app_->Frame(kFrame);
      app_->AdvanceClock(kFrame);
    }
  }
  void Scene(const char* name) {
    app_->hooks().ensurePersistent(world());
    world().LoadSceneNow(world().SceneIndexOf(name));
    Frames();
  }
  // A returning player who has finished the tutorial.
  void Returning() {
    store().SetFloat("FirstStartBool", 0);
    store().SetFloat("TrainingCount", 3);
  }
  // A press and release at a point of the screen, as a finger does.
  void TapAt(engine::Vec2 ui) {
    world().input().FeedDown(ui);
    Frames();
    world().input().FeedUp(ui);
    Frames();
  }
  MenuPanel& Panel(const char* name) {
    engine::GameObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->Get<MenuPanel>();
  }

  bool ok = false;

 private:
  std::unique_ptr<engine::App> app_;
};

}  // namespace game::testing
