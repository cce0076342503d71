// The whole game on a fresh data directory, drawn the way the window draws it, for tests
// that look at what the player sees: the colour cues and the flash checks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/core/world.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "progression/InvHelper.h"

namespace game::testing {

// One drawn frame, RGBA, rows top to bottom.
struct Shot {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

class GameOnScreen {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit GameOnScreen(uint64_t seed) {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("bs_screen_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(dir_);
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;  // keeps the log off the terminal
    o.dataDir = dir_.string();
    o.seed = seed;
    o.seedGiven = true;
    o.clock = "2026-03-01 12:00:00";
    app_ = std::make_unique<engine::App>(std::move(o), MakeGameHooks());
    std::string error;
    ok = app_->Init(error);
    EXPECT_TRUE(ok) << error;
  }
  ~GameOnScreen() {
    picture_.reset();
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return app_->world(); }
  engine::App& app() { return *app_; }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      app_->Frame(kFrame);
      app_->AdvanceClock(kFrame);
    }
  }

  // A campaign battle chosen in the menu by a player past the tutorial.
  void CampaignBattle(int level, int tier, int balls) {
    engine::World& w = world();
    app_->hooks().ensurePersistent(w);
    InvHelper& inv = InvHelper::Ensure(w);
    inv.TrainingCount = 3;
    inv.Game_State = static_cast<float>(level);
    inv.Level_Layout = static_cast<float>(tier);
    inv.BulletCount = static_cast<float>(balls);
    w.LoadSceneNow(w.SceneIndexOf("battle"));
    Frames();
  }

  // The current frame as the window would show it at w x h pixels.
  Shot Draw(int w, int h) {
    Shot s;
    if (!picture_ || pictureW_ != w || pictureH_ != h) {
      picture_ = std::make_unique<engine::OffscreenPicture>(w, h);
      pictureW_ = w;
      pictureH_ = h;
    } else if (picture_->Ok()) {
      picture_->painter().BeginFrame();
    }
    EXPECT_TRUE(picture_->Ok());
    if (!picture_->Ok()) return s;
    renderer_.Render(picture_->painter(), world());
    s.rgba = picture_->Pixels(s.w, s.h);
    return s;
  }

  // Where a world point lands on a w x h picture.
  engine::Vec2 ToPixels(engine::Vec2 worldPoint, int w, int h) {
    return engine::Letterbox::Fit(w, h).ToPixels(world().camera().WorldToUi(worldPoint));
  }

  bool ok = false;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::App> app_;
  engine::SceneRenderer renderer_;
  std::unique_ptr<engine::OffscreenPicture> picture_;  // kept from frame to frame, as a window keeps its own
  int pictureW_ = 0, pictureH_ = 0;
};

}  // namespace game::testing
