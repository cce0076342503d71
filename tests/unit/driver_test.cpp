// The driver's ways of ending that scripts cannot show on their own (a scene-values error,
// the game quitting itself) and its line rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/app/app.h"
#include "platform/app/driver_session.h"
#include "platform/app/launcher.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/services/system_links.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int quitCalls = 0;

// Asks the application to close as soon as it starts, as an exit button would.
class Closer : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Closer)
  void Start() override { world().platform().links->RequestQuit(); }
  void OnApplicationQuit() override { ++quitCalls; }
};

// Fields with and without a described range, for `set`.
class Ranged : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Ranged)
  int count = 5;
  float speed = 1;
  Vec2 spot{0, 0};
  int free = 0;
  void Describe(Inspector& in) override {
    in.Field("count", count, {1, 10});
    in.Field("speed", speed, {0.5, 2});
    in.Field("spot", spot, {-1, 1});
    in.Field("free", free);
  }
};

class DriverRun : public ::testing::Test {
 protected:
  DriverRun() : dir_(fs::temp_directory_path() / ("bs_driver_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A values file naming an object the scene "broken" does not have.
    Write("values.json", R"({"scenes": {"broken": {"Nobody": {"Text": {"text": "x"}}}}, "settings": {}})");
    quitCalls = 0;
  }
  ~DriverRun() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  // Runs `script` headless; returns the exit code and leaves standard output in `out`.
  int Run(const std::string& script) {
    Write("script.bs", script);
    AppOptions o;
    o.headless = true;
    o.script = (dir_ / "script.bs").string();
    o.dataDir = (dir_ / "data").string();
    o.valuesPath = (dir_ / "values.json").string();
    o.clock = "2026-01-01 12:00:00";
    GameHooks hooks;
    hooks.registerScenes = [](World& w) {
      w.RegisterScene(0, "broken", [](World&) {});
      w.RegisterScene(1, "closing", [](World& w) { w.Create("Exit").Add<Closer>(); });
      w.RegisterScene(2, "plain", [](World& w) { w.Create("Exit").Add<Closer>().SetEnabled(false); });
      w.RegisterScene(3, "ranged", [](World& w) { w.Create("R").Add<Ranged>(); });
    };
    App app(o, hooks);
    ::testing::internal::CaptureStdout();
    int rc = engine::Launch(app);
    out = ::testing::internal::GetCapturedStdout();
    return rc;
  }

  std::string out;

 private:
  fs::path dir_;
};

TEST_F(DriverRun, ASceneValuesErrorEndsTheRunWithCode3) {
  EXPECT_EQ(Run("print timescale\nscene broken\nprint timescale\n"), 3);
  EXPECT_EQ(out, "timescale = 1\n");
}

// `set` holds a field to its described range as the values file does: a number beyond it
// is refused with the range and leaves the field as it was (the next line never runs).
TEST_F(DriverRun, SetRefusesNumbersOutsideTheFieldsRange) {
  struct Case {
    const char* line;
    const char* out;  // the whole output
    int rc;
  };
  const Case cases[] = {
      {"set Ranged.count 10", "Ranged.count = 10\n", 0},
      {"set Ranged.count 1", "Ranged.count = 1\n", 0},
      {"set Ranged.count 11", "error: line 2: set Ranged.count: '11' is outside the field's range (1 to 10)\n", 2},
      {"set Ranged.count 0.5", "error: line 2: set Ranged.count: '0.5' is outside the field's range (1 to 10)\n", 2},
      {"set Ranged.count -2147483648",
       "error: line 2: set Ranged.count: '-2147483648' is outside the field's range (1 to 10)\n", 2},
      {"set Ranged.speed 2", "Ranged.speed = 2\n", 0},
      {"set Ranged.speed 2.001", "error: line 2: set Ranged.speed: '2.001' is outside the field's range (0.5 to 2)\n", 2},
      {"set Ranged.speed 1e30", "error: line 2: set Ranged.speed: '1e30' is outside the field's range (0.5 to 2)\n", 2},
      {"set Ranged.spot (1, -1)", "Ranged.spot = (1, -1)\n", 0},
      {"set Ranged.spot (0, 1.5)", "error: line 2: set Ranged.spot: '(0, 1.5)' is outside the field's range (-1 to 1)\n", 2},
      {"set Ranged.free 2000000000", "Ranged.free = 2000000000\n", 0},
      {"set R.layer 31", "R.layer = 31\n", 0},
      {"set R.layer 32", "error: line 2: set R.layer: '32' is outside the field's range (0 to 31)\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line(c.line);
    const std::string field = line.substr(4, line.find(' ', 4) - 4);
    EXPECT_EQ(Run("scene ranged\n" + line + "\nprint " + field + "\n"), c.rc);
    EXPECT_EQ(out, c.out);
  }
}

TEST_F(DriverRun, TheGameQuittingEndsTheScriptAfterItsQuitCallbacks) {
  EXPECT_EQ(Run("scene closing\nprint timescale\n"), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(quitCalls, 1);
}

TEST_F(DriverRun, QuitRunsTheQuitCallbacksOnce) {
  EXPECT_EQ(Run("scene plain\nquit\nprint timescale\n"), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(quitCalls, 1);
}

TEST(DriverLine, CommentsQuotesAndRest) {
  struct Case {
    const char* raw;
    bool command;
    std::vector<std::string> words;
    std::string restFrom2;  // Rest(2, unquote)
  };
  const Case cases[] = {
      {"", false, {}, ""},
      {"   # only a comment", false, {}, ""},
      {"frames 3 # trailing", true, {"frames", "3"}, ""},
      {"type Field Ada  Lovelace \r", true, {"type", "Field", "Ada", "Lovelace"}, "Ada  Lovelace"},
      {"type Field \"  #1 \"", true, {"type", "Field", "\"", "#1", "\""}, "  #1 "},
      {"set T.text \"say \\\"hi\\\"\\nnow\"", true, {"set", "T.text", "\"say", "\\\"hi\\\"\\nnow\""}, "say \"hi\"\nnow"},
      {"store set K text a#b", true, {"store", "set", "K", "text", "a#b"}, "K text a#b"},
  };
  for (const Case& c : cases) {
    driver::Line line;
    ASSERT_EQ(driver::ParseLine(c.raw, 7, line), c.command) << c.raw;
    if (!c.command) continue;
    EXPECT_EQ(line.words, c.words) << c.raw;
    EXPECT_EQ(line.Rest(2, true), c.restFrom2) << c.raw;
  }
  EXPECT_EQ(driver::Quote("a \"b\" \\ c\nd"), "\"a \\\"b\\\" \\\\ c\\nd\"");
}

}  // namespace
}  // namespace engine
