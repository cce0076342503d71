#include "platform/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <utility>

namespace engine {
namespace {

TEST(Log, DrainsLinesAndWritesTheFile) {
  const std::string path = ::testing::TempDir() + "/log-" + std::to_string(::getpid()) + ".txt";
  std::filesystem::remove(path);
  {
    Log log(false);
    log.Write("before file");
    log.OpenFile(path);
    log.Write("Rerol\n");
    log.Write("two\nparts");
    EXPECT_EQ(log.Drain(), (std::vector<std::string>{"before file", "Rerol", "two parts"}));
    EXPECT_TRUE(log.Drain().empty());
    log.Write("SavedInv");
    // Flushed per line: readable while the log is still open.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Rerol\ntwo parts\nSavedInv\n");
  }
  std::filesystem::remove(path);

  Log log(false);
  log.OpenFile("/nonexistent-dir/x.log");
  EXPECT_EQ(log.Drain().size(), 1u);
}

// Outside text can neither drive the terminal nor forge a line; other text stays as it is.
TEST(EscapeControls, ControlBytesAndBackslashes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain /path/to/store.sqlite", "plain /path/to/store.sqlite"},
      {"Уровень ✓", "Уровень ✓"},
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(EscapeControls(in), out);
}

}  // namespace
}  // namespace engine
