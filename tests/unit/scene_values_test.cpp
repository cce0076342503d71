// The scene-values file as the game reads it: every wrong kind, out-of-range or
// non-finite number and every nesting too deep is reported as "path: place: reason" with
// exit code 3, never an abort. A seeded fuzz run keeps it so for damaged files in general.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "battle/BattleEntry.h"
#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/app/launcher.h"
#include "platform/core/scene_values.h"
#include "progression/InvHelper.h"
#include "test_world.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keeps the shipped values in two forms, as text for damage that no parsed value can carry and as
// a tree for swapping single values. Run writes either to a file and plays the game on it.
class SceneValuesFile : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's files, and
  // clearing the directory first removes what a crashed run with the same id left.
  SceneValuesFile() : dir_(fs::temp_directory_path() / ("bs_values_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ifstream in(std::string(BRICKSPELL_DATA_DIR) + "/scene_values.json");
    std::stringstream ss;
    ss << in.rdbuf();
    shipped_ = ss.str();
    // Parsing throws if the shipped file is broken, so each test of this fixture then fails here,
    // before its body.
    game_ = json::parse(shipped_);
  }
  ~SceneValuesFile() override { fs::remove_all(dir_); }

  // Runs the game headless on `text` for a few battle frames; the exit code, with the
  // error in `error`.
  int Run(const std::string& text, std::string& error, int frames = 5, const char* scene = "battle") {
    const fs::path file = dir_ / "values.json";
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the game opens it. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
    engine::AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.scene = scene;
    // A fixed seed and clock make the outcome depend on the values file and not on chance or the
    // time of day.
    o.seed = 1;
    o.seedGiven = true;
    // Shared by the runs of one test: what an earlier run saved there is present in the next.
    o.dataDir = (dir_ / "data").string();
    o.valuesPath = file.string();
    o.clock = "2026-01-01 12:00:00";
    engine::App app(o, MakeGameHooks());
    ::testing::internal::CaptureStderr();
    const int rc = engine::Launch(app);
    // Ends the capture begun just before the launch and takes the text. It must run once per
    // capture, or later tests would write into a stream that is still redirected.
    error = ::testing::internal::GetCapturedStderr();
    return rc;
  }

  fs::path dir_;
  std::string shipped_;
  json game_;
};

// The baseline for the tests below: an exit code of 3 there counts only because the unchanged file
// gives 0.
TEST_F(SceneValuesFile, ShippedFileRuns) {
  std::string error;
  EXPECT_EQ(Run(shipped_, error), 0) << error;
}

TEST_F(SceneValuesFile, WrongKindsAndRangesAreReportedWithTheirPlace) {
  struct Case {
    // In a JSON pointer ~1 stands for a slash inside a key, so Player_Obj_Position~1TestRay names
    // the single key Player_Obj_Position/TestRay and not two levels.
    const char* pointer;  // JSON pointer into the game's file
    json value;
    const char* place;    // expected in the message
    // A value is checked when something reads it, so a case about the wheel or the campaign levels
    // has to run the menu; in battle its damage could pass unseen.
    const char* scene = "battle";  // one that reads the value
  };
  // Expected texts are the beginnings of messages, and several stop before the full range. Numbers
  // sit just outside a limit where that matters: 4294967296 is 2 to the 32nd, one more than 32
  // bits hold, and 60 is one past the last minute.
  const Case cases[] = {
      {"/settings/field/pitch", "x", "settings.field.pitch: expected a number from 0.1 to 2"},
      {"/settings/field/cellSize", 1e30, "settings.field.cellSize: expected a number"},
      {"/settings/field/origin", json::array({"a", 1}), "settings.field.origin: expected a pair"},
      {"/settings/field/blockLayer", 2.5, "settings.field.blockLayer: expected a whole number"},
      {"/settings/field/layerMask", 4294967296.0, "settings.field.layerMask: expected a whole number"},
      {"/settings/field/rows", 5, "settings.field.rows: expected a list"},
      {"/settings/field/rows/0/kind", 5, "settings.field.rows.0.kind: expected one of Block, Block_Common"},
      {"/settings/field/rows/3/kind", "Block_Glass", "settings.field.rows.3.kind: expected one of Block, "},
      {"/settings/field/bosses/0/shape", "hexagon", "settings.field.bosses.0.shape: expected one of square, "},
      {"/settings/field/rows/2", "Row02", "settings.field.rows: expected a list of objects"},
      {"/settings/tutorial/waves", 0.5, "settings.tutorial.waves: expected a number from 1 to 100"},
      {"/settings/campaign/levelsPerTier", 0, "settings.campaign.levelsPerTier: expected a whole number from 1", "menu"},
      {"/settings/wheel/sectors/6/RewardValue", "twenty",
       "settings.wheel.sectors.6.RewardValue: expected a whole number from 0 to 1000000", "menu"},
      {"/settings/wheel/sectors/0/Probability", 1e9, "settings.wheel.sectors.0.Probability: expected a whole", "menu"},
      {"/settings/wheel/sectors/3", 20, "settings.wheel.sectors: expected a list of objects", "menu"},
      {"/settings/campaign/levels/1", json::array({2, 1, 1}), "settings.campaign.levels: expected a list of objects", "menu"},
      {"/settings/field/bosses/1/template", json::object(), "settings.field.bosses.1.template: expected a text"},
      {"/settings/links/allowed", json::array({1}), "settings.links.allowed: expected a list of texts"},
      {"/templates/InvHelper/./InvHelper/Wave_Counter", 2147483648u, "InvHelper.Wave_Counter: expected a number from 1 to 100"},
      {"/templates/InvHelper/./InvHelper/Wave_Counter", 1e7, "InvHelper.Wave_Counter: expected a number from 1 to 100"},
      {"/templates/InvHelper/./InvHelper/BulletCount", 0, "InvHelper.BulletCount: expected a number from 1"},
      {"/scenes/battle/Player_Obj_Position~1TestRay/TestRay/maximumRayCastDistance", 1e-45,
       "TestRay.maximumRayCastDistance: expected a number from 0.1 to 100"},
      {"/scenes/battle/ResultCanvas~1Load_Panel/SceneLoading/sceneID", 1e10, "SceneLoading.sceneID: expected a whole number"},
      {"/scenes/battle/ResultCanvas~1Load_Panel/SceneLoading/sceneID", 3,
       "SceneLoading.sceneID: expected a whole number from 0 to 2"},
      {"/scenes/menu/MultPanel/MultPanel/Max_Star_Box", 0, "MultPanel.Max_Star_Box: expected a number from 1 to 1000", "menu"},
      {"/scenes/menu/FortuneWheelManager/FortuneWheelManager/TimerMaxMinutes", 60,
       "FortuneWheelManager.TimerMaxMinutes: expected a whole number from 0 to 59", "menu"},
      {"/scenes/menu/LuckyBoxHelper/LuckyBoxHelper/msToWait", -1, "LuckyBoxHelper.msToWait: expected a number from 0", "menu"},
      {"/scenes/battle/Player_Obj_Position/Ballistic/End_Position", json::array({0, 1e9}), "Ballistic.End_Position: expected a pair"},
      {"/scenes", json::array(), "values.json: scenes: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    // Each case damages a new copy, so one message cannot come from the damage of the case before.
    json j = game_;
    // Assigning through a pointer creates a missing key rather than failing. A misspelt path would
    // therefore damage nothing, and the checks on exit code and place are what reveal it.
    j[json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_EQ(Run(j.dump(), error, 5, c.scene), 3);
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find("values.json: "), std::string::npos) << error;
  }
}

// A wave count below one never ends a match and a huge one never ends a level: the battle
// takes 1 to 100 from either entry, and anything else is the values' error.
TEST(BattleWaves, AreReadWithinOneToAHundred) {
  struct Case {
    const char* section;
    double waves;
    // A refused count leaves the inventory's earlier 10 in place, so the error cases expect 10
    // whatever they ask for.
    float played;  // the inventory's count after entry
    bool error;
  };
  // Both ends, 1 and 100, are accepted; 0.5 and 100.5 fall just outside them.
  const Case cases[] = {
      {"campaign", 1, 1, false},     {"campaign", 100, 100, false}, {"campaign", 0.5, 10, true},
      {"campaign", 1e6, 10, true},   {"campaign", 1e9, 10, true},   {"tutorial", 0, 10, true},
      {"tutorial", 100.5, 10, true}, {"tutorial", 6, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + ".waves = " + std::to_string(c.waves));
    game::testing::TestWorld tw;
    auto& inv = tw.Spawn<InvHelper>("InvHelper");
    inv.Wave_Counter = 10;
    const bool tutorial = std::string_view(c.section) == "tutorial";
    // These two fields choose the entry: no training done and state 0 lead to the tutorial, 3 and
    // state 1 to a campaign level. Each entry reads the wave count from its own section.
    inv.TrainingCount = tutorial ? 0 : 3;
    inv.Game_State = tutorial ? 0 : 1;
    const auto values = engine::SceneValues::FromJson({{"settings", {{c.section, {{"waves", c.waves}}}}}});
    BattleEntry::Prepare(inv, &values);
    EXPECT_FLOAT_EQ(inv.Wave_Counter, c.played);
    // Compares presence with expectation, so a message for a good value fails the test just as a
    // missing one for a bad value does.
    EXPECT_EQ(values.Error().find(std::string("settings.") + c.section + ".waves: expected a number from 1 to 100") !=
                  std::string::npos,
              c.error)
        << values.Error();
  }
}

// Texts the parser alone cannot take: a number beyond the double range, nesting deep
// enough to exhaust the stack of anything recursive, plain garbage.
TEST_F(SceneValuesFile, UnreadableTextsAreReportedWithLineAndColumn) {
  // Edits the text, because numbers such as 1e400 cannot be held in a parsed value. The 13 is the
  // length of the searched text, which must match the shipped file exactly; if it is not found,
  // replace throws.
  auto replacePitch = [&](const std::string& with) {
    std::string t = shipped_;
    t.replace(t.find("\"pitch\": 0.55"), 13, "\"pitch\": " + with);
    return t;
  };
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {replacePitch("1e400"), "number out of range: 1e400"},
      {replacePitch("-1e400"), "number out of range"},
      {replacePitch(std::string(100000, '[') + std::string(100000, ']')), "nested deeper than 16 levels"},
      {replacePitch("[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]"), "nested deeper than 16 levels"},
      {replacePitch("NaN"), "malformed JSON"},
      {"{\"scenes\": {", "malformed JSON"},
      {"[1, 2]", "the top level must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::string error;
    EXPECT_EQ(Run(c.text, error), 3);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Separates the texts made from the shipped file, where a position is required, from the two
    // short ones.
    if (c.text.size() > 100) {
      EXPECT_NE(error.find(": line "), std::string::npos) << error;
    }
  }
}

// Seeded damage to the shipped file: numbers replaced by extremes, values by other kinds.
// Every run must end with 0 or 3 and no sanitizer report. Bounded by a time budget.
TEST_F(SceneValuesFile, FuzzedFilesEndCleanly) {
  const json extremes[] = {0,      -1,          1e-45, 1e-300,    1e30,  -1e30, 2147483648u, -2147483649.0,
                           1e6,    "text",      true,  nullptr,   json::array(), json::object(), json::array({1e30, -1e30}),
                           0.5,    100000,      -0.0};
  // Despite its name it collects the path of every leaf: texts, booleans and nulls as well as
  // numbers.
  std::vector<json::json_pointer> numbers;
  // A std::function lets the lambda call itself by name. Empty objects and lists add no path, as
  // they have no leaf.
  std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& j, const json::json_pointer& at) {
    if (j.is_object())
      for (auto& [k, v] : j.items()) walk(v, at / k);
    else if (j.is_array())
      for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], at / i);
    else
      numbers.push_back(at);
  };
  walk(game_, json::json_pointer());
  // Guards the walk itself: with no paths the remainder below would divide by zero.
  ASSERT_GT(numbers.size(), 50u);

  // The fixed seed repeats the same sequence of files, but the time budget decides how far along
  // it a machine gets.
  std::mt19937 rng(20261224);
  const auto budget = std::chrono::seconds(10);
  const auto start = std::chrono::steady_clock::now();
  int runs = 0;
  while (runs < 400 && std::chrono::steady_clock::now() - start < budget) {
    json j = game_;
    // One to three changes a file. Only leaves are replaced, so a path stays usable after an
    // earlier change, and if the same leaf is drawn twice the later value stands.
    const int changes = 1 + static_cast<int>(rng() % 3);
    std::string what;
    for (int k = 0; k < changes; ++k) {
      const auto& at = numbers[rng() % numbers.size()];
      const json& v = extremes[rng() % std::size(extremes)];
      j[at] = v;
      what += at.to_string() + "=" + v.dump() + " ";
    }
    SCOPED_TRACE(what);
    std::string error;
    static constexpr const char* kScenes[] = {"battle", "menu", "boot"};
    // Scenes take turns by run number: 0 is battle, 1 menu, 2 boot, 3 battle again. Each reads
    // different parts of the file.
    const int rc = Run(j.dump(), error, 30, kScenes[runs % 3]);
    EXPECT_TRUE(rc == 0 || rc == 3) << rc << " " << error;
    // An exit with 3 must name the values file, so a failure of another kind cannot pass as a
    // reported value.
    if (rc == 3) {
      EXPECT_NE(error.find("values.json: "), std::string::npos) << error;
    }
    ++runs;
  }
  // Sets a floor under the time budget, so a very slow run that tested almost nothing does not
  // pass.
  EXPECT_GT(runs, 5);
  std::printf("fuzzed scene-values files: %d runs\n", runs);
}

}  // namespace
}  // namespace game
