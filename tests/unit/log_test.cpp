#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>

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

}  // namespace
}  // namespace engine
