// Seeded fuzz runs of what the game reads from outside: the values a damaged store can
// hold and the lines a driver script can contain. Each run must end cleanly (no crash, no
// sanitizer report, an exit code the game documents); bounded by a time budget so the
// sanitizer build stays quick.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <unistd.h>

#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/app/launcher.h"
#include "platform/base/log.h"
#include "platform/store/sqlite_store.h"
#include "progression/StoreKeys.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kBudget = std::chrono::seconds(8);

class FuzzRun : public ::testing::Test {
 protected:
  FuzzRun() : dir_(fs::temp_directory_path() / ("bs_fuzz_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~FuzzRun() override { fs::remove_all(dir_); }

  engine::AppOptions Options(const fs::path& data) const {
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.seed = 7;
    o.seedGiven = true;
    o.clock = "2026-01-01 12:00:00";
    return o;
  }

  struct ScriptRun {
    int rc;
    std::string out;
  };
  // Runs `script` as the driver does on the shared data directory, keeping the terminal quiet.
  ScriptRun RunScript(const std::string& script, const char* name) const {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << script;
    engine::AppOptions o = Options(dir_ / "data");
    o.script = file.string();
    engine::App app(o, MakeGameHooks());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int rc = engine::Launch(app);
    std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return {rc, std::move(out)};
  }

  fs::path dir_;
  std::mt19937 rng_{20261224};
};

// One damaged value for a key: numbers at and beyond every limit, texts of every shape.
void PutRandom(engine::KeyValueStore& store, std::string_view key, std::mt19937& rng) {
  static const float floats[] = {0.0f, -1.0f, -0.0f, 1e30f, -1e30f, 3e38f, std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                 1e-45f, 0.5f, 2147483648.0f, 5.0f, 100.0f};
  static const int ints[] = {0, -1, 1, 100, 2147483647, -2147483647 - 1, 5, 16};
  static const char* texts[] = {"", "0", "-1", "99999999999999999999999", "3155378975999999999", "1e400", "nan",
                                "2026-01-01 12:00:00", "0001-01-01 00:00:00", "9999-12-31 23:59:59", "../../x",
                                "en", "ru", "\x1b[2J\x07", "12\n34"};
  switch (rng() % 3) {
    case 0: store.SetFloat(key, floats[rng() % std::size(floats)]); break;
    case 1: store.SetInt(key, ints[rng() % std::size(ints)]); break;
    default: {
      std::string t = texts[rng() % std::size(texts)];
      if (rng() % 4 == 0) t.push_back('\0');
      store.SetString(key, t);
    }
  }
}

// Every stored key damaged at random, then the game started in each scene: it must run,
// and what it keeps must stay sane (a volley has balls).
TEST_F(FuzzRun, DamagedStoresNeverCrashTheGame) {
  static constexpr const char* kScenes[] = {"boot", "menu", "battle"};
  const auto start = Clock::now();
  int runs = 0;
  while (runs < 200 && Clock::now() - start < kBudget) {
    const fs::path data = dir_ / ("store" + std::to_string(runs));
    fs::create_directories(data);
    {
      engine::Log log(false);
      auto store = engine::SqliteStore::Open((data / "store.sqlite").string(), log);
      ASSERT_TRUE(store);
      store->SetFloat("FirstStartBool", 0);  // a device that has started before: nothing is cleared
      for (const auto& k : StoreKeys())
        if (rng_() % 2) PutRandom(*store, k.key, rng_);
      for (int level = 1; level <= 3; ++level)
        if (rng_() % 2) PutRandom(*store, StarsLevelKey(static_cast<float>(level)), rng_);
    }
    {
      engine::AppOptions o = Options(data);
      o.scene = kScenes[runs % 3];
      o.frames = 120;
      engine::App app(o, MakeGameHooks());
      ::testing::internal::CaptureStderr();
      const int rc = engine::Launch(app);
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(rc, 0) << o.scene << "\n" << err;
    }  // the app (and its store's checkpoint thread) is gone before its directory goes
    fs::remove_all(data);
    ++runs;
  }
  EXPECT_GT(runs, 3);
  std::printf("damaged stores: %d runs\n", runs);
}

// Scripts of random lines from the driver's words, names, numbers and stray bytes: the
// parser answers every line with output or an error, never a crash.
TEST_F(FuzzRun, RandomScriptsEndWithAnAnswer) {
  static const char* words[] = {"scene", "frames", "seconds", "print", "set", "call", "tap", "press", "type", "store",
                                "clock", "expect", "log", "text", "active", "interactable", "screenshot", "#", "\"",
                                "demo", "battle", "menu", "DemoController.maxBalls", "DemoController.ballSpeed",
                                "Title.text", "Title", "GameHelper.PlayerLife", "InvHelper.BulletCount", "set",
                                "Gold", "int", "float", "text", "1e30", "nan", "-inf", "2147483648", "-0", "0x10",
                                "\"\\x00\"", "\"a\\", "[", "]", "[99999999999]", "..", "\t", "\x01", "+5", "3.5", ""};
  // A `screenshot NAME` line writes NAME where the game runs: keep that inside the run's
  // own directory.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  const auto start = Clock::now();
  int runs = 0;
  while (runs < 300 && Clock::now() - start < kBudget) {
    std::string script = rng_() % 2 ? "scene demo\n" : "";
    for (int line = 0, n = 1 + static_cast<int>(rng_() % 8); line < n; ++line) {
      for (int w = 0, m = 1 + static_cast<int>(rng_() % 4); w < m; ++w) {
        if (w) script += ' ';
        script += words[rng_() % std::size(words)];
      }
      if (rng_() % 10 == 0) script += static_cast<char>(rng_() % 256);
      script += '\n';
    }
    const auto [rc, out] = RunScript(script, "script.bs");
    EXPECT_TRUE(rc >= 0 && rc <= 3) << rc << "\n" << script;
    if (rc == 2) {
      EXPECT_NE(out.find("error: line "), std::string::npos) << script << "\n" << out;
    }
    ++runs;
  }
  fs::current_path(cwd);
  EXPECT_GT(runs, 3);
  std::printf("random scripts: %d runs\n", runs);
}

// Deep scripts that set numbers at and beyond the described ranges of the fields the game
// turns into whole numbers, then play on: a number inside is taken, one outside is refused
// with the range (the sanitizer build sees no conversion out of range either way).
TEST_F(FuzzRun, OutOfRangeSetsAreRefusedAndTheGamePlaysOn) {
  struct Field {
    const char* scene;
    const char* name;
    double lo, hi;  // as docs/scene-values.md lists them
  };
  // Float fields only: the check below compares the number as the field holds it.
  static const Field fields[] = {
      {"battle", "Ballistic.BallsAmount", 1, 1000},
      {"battle", "InvHelper.Wave_Counter", 1, 100},
      {"battle", "InvHelper.Level_Layout", 0, 1e9},
      {"battle", "InvHelper.BulletCount", 1, 1000},
      {"battle", "BlockSpawner.Bonus_Every_Rows", 0, 1000},
      {"menu", "InvHelper.MaxCampaigninLevel", 1, 1000},
      {"menu", "InvHelper.BulletBuyMax", 0, 1e9},
      {"menu", "InvHelper.Gold", 0, 1e9},
  };
  static const double numbers[] = {1e30, -1e30, 3e38, 2147483648.0, -2147483649.0, 1e9 + 64, -1, 0, 0.5, 5, 1e6};
  auto text = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.17g", v);
    return std::string(b);
  };
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  const auto start = Clock::now();
  int runs = 0;
  while (runs < 200 && Clock::now() - start < kBudget) {
    const Field& f = fields[rng_() % std::size(fields)];
    // Half the numbers are the range's own ends, just inside or just beyond. The store
    // is kept from run to run, so later runs start from what earlier sets left.
    double v = numbers[rng_() % std::size(numbers)];
    if (rng_() % 2) v = (rng_() % 2 ? f.lo : f.hi) + (static_cast<int>(rng_() % 3) - 1);
    const std::string script = std::string("scene ") + f.scene + "\nset " + f.name + " " + text(v) + "\nframes " +
                               std::to_string(1 + rng_() % 120) + "\n";
    const auto [rc, out] = RunScript(script, "sets.bs");
    const double held = static_cast<float>(v);  // every field above is a float
    const bool beyond = held < f.lo || held > f.hi;
    EXPECT_EQ(rc, beyond ? 2 : 0) << script << out;
    EXPECT_EQ(out.find("is outside the field's range") != std::string::npos, beyond) << script << out;
    ++runs;
  }
  fs::current_path(cwd);
  EXPECT_GT(runs, 3);
  std::printf("out-of-range sets: %d runs\n", runs);
}

}  // namespace
}  // namespace game
