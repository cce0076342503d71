#include "platform/text/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
  EXPECT_EQ(loc.Revision(), 0u);
  ASSERT_TRUE(loc.Load(dir_.string(), "en"));
  EXPECT_EQ(loc.Language(), "en");
  const uint64_t loaded = loc.Revision();
  EXPECT_NE(loaded, 0u);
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
  EXPECT_EQ(loc.Revision(), loaded) << "a refused load keeps the table, so texts looked up stay right";
  // Loading again (the same code too) and another table each get a number of their own, so
  // a cached text is made again.
  ASSERT_TRUE(loc.Load(dir_.string(), "en"));
  EXPECT_GT(loc.Revision(), loaded);
  Localization other(log_);
  ASSERT_TRUE(other.Load(dir_.string(), "en"));
  EXPECT_NE(other.Revision(), loc.Revision());
  log_.Drain();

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
// A language code from the store or the command line names a shipped table, never a
// path; whatever it holds reaches the log escaped.
TEST_F(LocalizationTest, OnlyShippedLanguagesLoad) {
  Write("en.json", R"({"A": "a"})");
  fs::create_directories(dir_ / "sub");
  Write("sub/x.json", R"({"A": "outside"})");
  Write("x.json.bak", "{}");
  Localization loc(log_);
  ASSERT_TRUE(loc.Load(dir_.string(), "en"));
  log_.Drain();
  for (const char* code : {"../x", "sub/x", "sub/../en", "en/", "", "x.json", "en\x01\x1b[2J"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(loc.Load(dir_.string(), code));
    EXPECT_EQ(loc.Language(), "en");
    EXPECT_EQ(loc.Get("A"), "a");
  }
  EXPECT_TRUE(loc.Load(dir_.string(), std::string("en\x01", 3)) == false);
  for (const std::string& line : log_.Drain())
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line;
}

// Damaged tables (cut, bytes flipped, nested, values of every kind) never crash a load;
// a table that does not read keeps the previous one. Seeded and bounded.
TEST_F(LocalizationTest, FuzzedTablesLoadOrAreRefused) {
  std::ifstream in(std::string(BRICKSPELL_DATA_DIR) + "/lang/en.json", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  Write("ru.json", R"({"A": "a"})");
  Localization loc(log_);
  ASSERT_TRUE(loc.Load(dir_.string(), "ru"));
  uint32_t state = 20261224;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  const std::string pieces[] = {"[", "]", "{", "}", "\"", ":", ",", "\\u0000", "\\ud800", "1e400", "null", std::string(2000, '[')};
  for (int run = 0; run < 300; ++run) {
    std::string t = shipped;
    for (int k = 0, n = 1 + static_cast<int>(next() % 8); k < n && !t.empty(); ++k) {
      const std::size_t at = next() % t.size();
      switch (next() % 4) {
        case 0: t[at] = static_cast<char>(next()); break;
        case 1: t.erase(at, 1 + next() % 20); break;
        case 2: t.insert(at, pieces[next() % std::size(pieces)]); break;
        default: t.resize(at); break;
      }
    }
    Write("en.json", t);
    fs::create_directories(dir_ / "en");
    Write("en/area.json", next() % 2 ? t : R"({"B": "b"})");
    if (loc.Load(dir_.string(), "en")) {
      EXPECT_EQ(loc.Language(), "en");
      for (const auto& key : loc.Keys()) (void)loc.Get(key);
      ASSERT_TRUE(loc.Load(dir_.string(), "ru"));
    } else {
      EXPECT_EQ(loc.Language(), "ru");
    }
  }
}

// The language list is the tables themselves: each readable one, by code, named in its
// own words, the code standing in for a missing name.
TEST_F(LocalizationTest, LanguagesAreTheReadableTablesWithTheirNames) {
  Write("en.json", R"({"Language.Name": "English"})");
  Write("de.json", R"({"Language.Name": "Deutsch", "Game.Level": "Stufe"})");
  Write("xx.json", R"({"Game.Level": "?"})");
  Write("zz.json", "[1, 2]");
  Write("notes.txt", "x");
  std::vector<std::string> seen;
  for (const auto& l : Localization::Languages(dir_.string())) seen.push_back(l.code + "=" + l.name);
  EXPECT_EQ(seen, (std::vector<std::string>{"de=Deutsch", "en=English", "xx=xx"}));
  EXPECT_TRUE(Localization::Languages((dir_ / "none").string()).empty());
}

// Every table the game ships is complete (the keys of English) and translated, and names
// itself; English is the one every start falls back to.
TEST(ShippedLanguages, CompleteAndTranslated) {
  const std::string dir = std::string(BRICKSPELL_DATA_DIR) + "/lang";
  const auto shipped = Localization::Languages(dir);
  ASSERT_EQ(shipped.size(), Localization::Available(dir).size()) << "a table that cannot be read";
  ASSERT_GE(shipped.size(), 2u);
  Log log(false);
  Localization en(log);
  ASSERT_TRUE(en.Load(dir, "en"));
  for (const auto& language : shipped) {
    SCOPED_TRACE(language.code);
    Localization table(log);
    ASSERT_TRUE(table.Load(dir, language.code));
    EXPECT_EQ(table.Get("Language.Name"), language.name);
    EXPECT_NE(language.name, language.code);
    EXPECT_EQ(table.Keys(), en.Keys()) << "every text exists in every language";
    if (language.code == "en") continue;
    for (const char* key : {"Language.Name", "Game.Level", "Menu.Spin!", "Menu.ComplLevel4", "Menu.TakeReward",
                            "Achiv.Complete", "Upgrades.Max", "Upgrades.Charges", "Engine.CannotSave",
                            "Engine.AlreadyRunning"}) {
      EXPECT_NE(table.Get(key), key);
      EXPECT_NE(table.Get(key), en.Get(key)) << key;
    }
  }
  EXPECT_TRUE(log.Drain().empty());
}

}  // namespace
}  // namespace engine
