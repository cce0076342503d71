#include "platform/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("loc-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  fs::path dir_;
  Log log_{false};
};

TEST_F(LocalizationTest, LoadsLooksUpAndReportsMissingKeysOnce) {
  Write("en.json", R"({"Game.Level": "Level", "Count": 3})");
  Write("de.json", "{ not json");
  Write("notes.txt", "x");
  Localization loc(log_);
  EXPECT_EQ(loc.Language(), "");
  ASSERT_TRUE(loc.Load(dir_.string(), "en"));
  EXPECT_EQ(loc.Language(), "en");
  EXPECT_EQ(loc.Get("Game.Level"), "Level");
  EXPECT_EQ(loc.Get("Count"), "Count");  // not a text: skipped
  EXPECT_EQ(loc.Get("Menu.Nope"), "Menu.Nope");
  log_.Drain();
  EXPECT_EQ(loc.Get("Menu.Nope"), "Menu.Nope");
  EXPECT_TRUE(log_.Drain().empty());

  // A broken or missing table leaves the loaded one in place.
  EXPECT_FALSE(loc.Load(dir_.string(), "de"));
  EXPECT_FALSE(loc.Load(dir_.string(), "fr"));
  EXPECT_EQ(loc.Language(), "en");
  EXPECT_EQ(loc.Get("Game.Level"), "Level");
  EXPECT_EQ(log_.Drain().size(), 2u);

  EXPECT_EQ(Localization::Available(dir_.string()), (std::vector<std::string>{"de", "en"}));
  EXPECT_TRUE(Localization::Available((dir_ / "missing").string()).empty());
}

TEST_F(LocalizationTest, AreaFilesExtendTheMainTableInNameOrder) {
  Write("en.json", R"({"Game.Level": "Level", "Menu.Play": "Play?"})");
  fs::create_directories(dir_ / "en");
  Write("en/battle.json", R"({"Battle.Pause": "Pause"})");
  Write("en/menu.json", R"({"Menu.Play": "Play"})");
  Write("en/zz.json", "[1, 2]");
  Localization loc(log_);
  ASSERT_TRUE(loc.Load(dir_.string(), "en"));
  EXPECT_EQ(loc.Get("Battle.Pause"), "Pause");
  EXPECT_EQ(loc.Get("Menu.Play"), "Play");  // the area file wins over the main table
  EXPECT_EQ(loc.Get("Game.Level"), "Level");
  EXPECT_EQ(log_.Drain().size(), 1u);  // the broken area file is reported, the rest kept
  EXPECT_EQ(loc.Keys(), (std::vector<std::string>{"Battle.Pause", "Game.Level", "Menu.Play"}));
}

// The shipped tables: both load, carry the same keys, and every key the game asks for.
TEST(ShippedLanguages, CompleteAndTranslated) {
  const std::string dir = std::string(BRICKSPELL_DATA_DIR) + "/lang";
  EXPECT_EQ(Localization::Available(dir), (std::vector<std::string>{"en", "ru"}));
  Log log(false);
  Localization en(log), ru(log);
  ASSERT_TRUE(en.Load(dir, "en"));
  ASSERT_TRUE(ru.Load(dir, "ru"));
  for (const char* key : {"Language.Name", "Game.Level", "Menu.Spin!", "Menu.ComplLevel4", "Menu.TakeReward",
                          "Achiv.Complete", "Upgrades.Max", "Upgrades.Charges", "Engine.CannotSave",
                          "Engine.AlreadyRunning"}) {
    EXPECT_NE(en.Get(key), key);
    EXPECT_NE(ru.Get(key), key);
    EXPECT_NE(ru.Get(key), en.Get(key)) << key;
  }
  EXPECT_EQ(ru.Get("Game.Level"), "Уровень");
  EXPECT_EQ(en.Keys(), ru.Keys()) << "every text exists in both languages";
  EXPECT_TRUE(log.Drain().empty());
}

}  // namespace
}  // namespace engine
