#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
std::string Key(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StoreDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("store-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
  Log log_{false};
};

// The same contract for both stores.
class StoreContract : public StoreDir, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<KeyValueStore> Make() {
    if (!GetParam()) return std::make_unique<MemoryStore>();
    return SqliteStore::Open(path_, log_);
  }
};

TEST_P(StoreContract, KindsAndConversions) {
  auto s = Make();
  ASSERT_TRUE(s);
  s->SetInt("i", 5);
  s->SetFloat("f", -2.75f);
  s->SetFloat("big", 3e9f);
  s->SetString("t", "hi");

  EXPECT_EQ(s->KindOf("i"), StoreKind::Int);
  EXPECT_EQ(s->KindOf("f"), StoreKind::Float);
  EXPECT_EQ(s->KindOf("t"), StoreKind::Text);
  EXPECT_EQ(s->KindOf("none"), StoreKind::Absent);

  EXPECT_EQ(s->GetInt("i"), 5);
  EXPECT_EQ(s->GetFloat("i"), 5.0f);
  EXPECT_EQ(s->GetString("i", "fb"), "fb");
  EXPECT_EQ(s->GetInt("f"), -2);  // truncated toward zero
  EXPECT_EQ(s->GetFloat("f"), -2.75f);
  EXPECT_EQ(s->GetInt("big"), INT_MAX);
  EXPECT_EQ(s->GetInt("t", 7), 7);
  EXPECT_EQ(s->GetFloat("t", 1.5f), 1.5f);
  EXPECT_EQ(s->GetString("t"), "hi");
  EXPECT_EQ(s->GetInt("none", -1), -1);
  EXPECT_EQ(s->GetString("none", "x"), "x");

  s->SetFloat("i", 1.5f);  // a write replaces the kind too
  EXPECT_EQ(s->KindOf("i"), StoreKind::Float);
  EXPECT_EQ(s->GetInt("i"), 1);
}

TEST_P(StoreContract, HasDeleteAndDeleteAll) {
  auto s = Make();
  ASSERT_TRUE(s);
  s->SetInt("a", 1);
  s->SetString("b", "");
  EXPECT_TRUE(s->HasKey("a"));
  EXPECT_TRUE(s->HasKey("b"));
  EXPECT_FALSE(s->HasKey("c"));
  s->DeleteKey("a");
  s->DeleteKey("c");
  EXPECT_FALSE(s->HasKey("a"));
  EXPECT_TRUE(s->HasKey("b"));
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("b"));
  s->SetInt("a", 2);
  EXPECT_EQ(s->GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

using SqliteStoreTest = StoreDir;

TEST_F(SqliteStoreTest, ValuesSurviveReopenAndShutdownLeavesNoWal) {
  {
    auto s = SqliteStore::Open(path_, log_);
    ASSERT_TRUE(s);
    s->SetInt("min", INT_MIN);
    s->SetInt("max", INT_MAX);
    s->SetFloat("tenth", 0.1f);
    s->SetFloat("neg", -1e-30f);
    s->SetString("Сampaign_Mode", "Уровень ✓");
    s->SetString("", "empty key");
    s->SetString("gone", "x");
    s->DeleteKey("gone");
    for (int i = 0; i < 300; ++i) s->SetFloat("Gold", static_cast<float>(i));
  }
  std::error_code ec;
  EXPECT_EQ(fs::exists(path_ + "-wal", ec) ? fs::file_size(path_ + "-wal", ec) : 0u, 0u);

  auto s = SqliteStore::Open(path_, log_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt("min"), INT_MIN);
  EXPECT_EQ(s->GetInt("max"), INT_MAX);
  EXPECT_EQ(s->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(s->GetFloat("neg"), -1e-30f);
  EXPECT_EQ(s->KindOf("tenth"), StoreKind::Float);
  EXPECT_EQ(s->GetString("Сampaign_Mode"), "Уровень ✓");
  EXPECT_EQ(s->GetString(""), "empty key");
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_EQ(s->GetFloat("Gold"), 299.0f);
  s->DeleteAll();
  s.reset();
  s = SqliteStore::Open(path_, log_);
  EXPECT_FALSE(s->HasKey("min"));
  EXPECT_TRUE(log_.Drain().empty());
}

TEST_F(SqliteStoreTest, GarbageFileIsMovedAsideNeverOverwritten) {
  const std::string garbage(10000, 'G');
  std::vector<fs::path> asides;
  for (int round = 0; round < 2; ++round) {  // twice within one second: two distinct names
    std::ofstream(path_, std::ios::binary) << garbage << round;
    auto s = SqliteStore::Open(path_, log_);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->HasKey("a"));
    s->SetInt("a", round);
    auto lines = log_.Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to " + path_ + ".corrupt-"), std::string::npos) << lines[0];
  }
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().string().find(".corrupt-") != std::string::npos && e.path().string().find("-wal") == std::string::npos)
      asides.push_back(e.path());
  ASSERT_EQ(asides.size(), 2u);
  std::sort(asides.begin(), asides.end());
  std::set<std::string> contents{ReadAll(asides[0]), ReadAll(asides[1])};
  EXPECT_EQ(contents, (std::set<std::string>{garbage + "0", garbage + "1"}));

  auto s = SqliteStore::Open(path_, log_);  // the fresh store is a good one
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt("a"), 1);
  EXPECT_TRUE(log_.Drain().empty());
}

// Without the background checkpoint (autocheckpoint is off) the WAL would only grow.
TEST_F(SqliteStoreTest, BackgroundCheckpointLetsTheWalRewind) {
  auto s = SqliteStore::Open(path_, log_);
  ASSERT_TRUE(s);
  auto burstThenSettle = [&] {
    for (int i = 0; i < 300; ++i) s->SetFloat("Gold", static_cast<float>(i));
    for (int waited = 0; !s->WalCaughtUp() && waited < 10000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(s->WalCaughtUp());
    return fs::file_size(path_ + "-wal");
  };
  uintmax_t first = burstThenSettle();
  EXPECT_GT(first, 300u * 4096);  // one page per write
  EXPECT_LE(burstThenSettle(), first);  // written again from the start
}

TEST_F(SqliteStoreTest, NoFileCanBeMade) {
  EXPECT_EQ(SqliteStore::Open((dir_ / "missing" / "prefs.db").string(), log_), nullptr);
  EXPECT_EQ(log_.Drain().size(), 1u);
}

// A process killed mid-stream keeps every write whose call had returned.
TEST_F(SqliteStoreTest, KilledWriterKeepsAcknowledgedWrites) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    Log log(false);
    auto s = SqliteStore::Open(path_, log);
    if (!s) _exit(2);
    for (int i = 0;; ++i) {
      std::string key = Key(i);
      switch (i % 3) {
        case 0: s->SetInt(key, i); break;
        case 1: s->SetFloat(key, static_cast<float>(i) + 0.5f); break;
        default: s->SetString(key, std::to_string(i)); break;
      }
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(fds[1]);
  int acked = -1, v;
  while (acked < 3000 && read(fds[0], &v, sizeof v) == sizeof v) acked = v;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early: " << WEXITSTATUS(status);
  while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;  // acknowledgements in flight
  close(fds[0]);
  ASSERT_GE(acked, 3000);

  auto s = SqliteStore::Open(path_, log_);
  ASSERT_TRUE(s);
  for (int i = 0; i <= acked; ++i) {
    std::string key = Key(i);
    switch (i % 3) {
      case 0: ASSERT_EQ(s->GetInt(key, -1), i) << key; break;
      case 1: ASSERT_EQ(s->GetFloat(key, -1), static_cast<float>(i) + 0.5f) << key; break;
      default: ASSERT_EQ(s->GetString(key), std::to_string(i)) << key; break;
    }
  }
  EXPECT_TRUE(log_.Drain().empty());
}

}  // namespace
}  // namespace engine
