#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "platform/core/behaviour.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "store_fixture.h"

namespace engine {
namespace {

using namespace engine::testing;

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

// Every change, even one to the same value, shows as a new revision, never one another
// store shows; reads leave it alone.
TEST_P(StoreContract, RevisionMovesWithEveryChange) {
  auto s = Make();
  ASSERT_TRUE(s);
  auto other = std::make_unique<MemoryStore>();
  std::set<uint64_t> seen;
  const std::function<void(KeyValueStore&)> changes[] = {
      [](KeyValueStore& k) { k.SetInt("a", 1); },       [](KeyValueStore& k) { k.SetInt("a", 1); },
      [](KeyValueStore& k) { k.SetFloat("f", 2); },     [](KeyValueStore& k) { k.SetString("t", "x"); },
      [](KeyValueStore& k) { k.SetString("t", "x"); },  [](KeyValueStore& k) { k.DeleteKey("a"); },
      [](KeyValueStore& k) { k.DeleteKey("none"); },    [](KeyValueStore& k) { k.DeleteAll(); },
  };
  for (const auto& change : changes) {
    change(*s);
    const uint64_t r = s->Revision();
    EXPECT_NE(r, 0u);
    EXPECT_TRUE(seen.insert(r).second) << "a revision seen before";
    (void)s->GetInt("a");
    (void)s->GetString("t");
    (void)s->KindOf("f");
    EXPECT_EQ(s->Revision(), r) << "a read changed it";
    change(*other);
    EXPECT_TRUE(seen.insert(other->Revision()).second) << "two stores share a revision";
  }
}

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


// Writes are seen at once by every reader and reach the file only together, at the
// commit; a commit with nothing new does nothing.
TEST_F(SqliteStoreTest, WritesReachTheFileTogetherAtTheCommit) {
  auto s = SqliteStore::Open(path_, log_);
  s->SetFloat("Gold", 5);
  s->Commit();
  const uint64_t before = s->Commits();
  for (int i = 0; i < 100; ++i) s->SetInt(Key(i), i);
  s->SetFloat("Gold", 6);
  s->DeleteKey("k7");
  EXPECT_EQ(s->GetInt("k42"), 42);
  EXPECT_FALSE(s->HasKey("k7"));
  EXPECT_EQ(Sql(path_, "SELECT count(*) FROM kv"), "1");  // another reader of the file: not yet
  EXPECT_EQ(s->Pending(), 101u);

  EXPECT_TRUE(s->Commit());
  EXPECT_EQ(s->Commits(), before + 1);
  EXPECT_EQ(s->Pending(), 0u);
  EXPECT_EQ(Sql(path_, "SELECT count(*) FROM kv"), "100");
  EXPECT_EQ(Sql(path_, "SELECT f FROM kv WHERE key = 'Gold'"), "6.0");
  EXPECT_TRUE(s->Commit());
  EXPECT_EQ(s->Commits(), before + 1);

  s->DeleteAll();  // a clear and what follows it land as one
  s->SetInt("after", 1);
  EXPECT_TRUE(s->Commit());
  EXPECT_EQ(Sql(path_, "SELECT group_concat(key) FROM kv"), "after");
  EXPECT_TRUE(log_.Drain().empty());
}

class Writer : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Writer)
  void Update() override {
    KeyValueStore& st = *world().platform().store;
    for (int i = 0; i < 50; ++i) st.SetFloat(Key(i), static_cast<float>(frames));
    ++frames;
  }
  void OnDestroy() override { world().platform().store->SetInt("left", frames); }
  int frames = 0;
};

// The world commits once at the end of each frame that wrote, and a scene change's own
// writes (the old scene's OnDestroy) go with it.
TEST_F(SqliteStoreTest, TheWorldCommitsOncePerFrame) {
  auto s = SqliteStore::Open(path_, log_);
  Platform platform;
  platform.store = s.get();
  platform.log = &log_;
  World world(platform);
  world.RegisterScene(0, "a", [](World& w) { w.Create("W").Add<Writer>(); });
  world.RegisterScene(1, "b", [](World&) {});
  world.LoadSceneNow(0);
  const uint64_t start = s->Commits();
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(s->Commits(), start + 30);
  EXPECT_EQ(Sql(path_, "SELECT f FROM kv WHERE key = 'k49'"), "29.0");
  world.LoadSceneAsync(1);
  for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(Sql(path_, "SELECT i FROM kv WHERE key = 'left'"), "33");  // three frames of loading, then the switch
  EXPECT_LE(s->Commits(), start + 30 + 4);
  const uint64_t idle = s->Commits();
  world.Frame(1.0f / 60.0f);  // nothing written: no commit
  EXPECT_EQ(s->Commits(), idle);
  EXPECT_EQ(s->Pending(), 0u);
}

// Without the background checkpoint (autocheckpoint is off) the WAL would only grow.
TEST_F(SqliteStoreTest, BackgroundCheckpointLetsTheWalRewind) {
  if (!BRICKSPELL_STORE_THREADS) GTEST_SKIP() << "built without threads";
  auto s = SqliteStore::Open(path_, log_);
  auto runThenSettle = [&] {
    for (int i = 0; i < 300; ++i) {
      s->SetFloat("Gold", static_cast<float>(i));
      s->Commit();
    }
    for (int waited = 0; !s->WalCaughtUp() && waited < 10000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(s->WalCaughtUp());
    return fs::file_size(path_ + "-wal");
  };
  // One page per commit. The checkpoint may catch up during a run too (a loaded machine
  // leaves the writer behind), so a run ends at most one run's pages from the start.
  constexpr uintmax_t kOneRun = 300u * (4096 + 24) + 32 * 1024;
  EXPECT_LE(runThenSettle(), kOneRun);
  EXPECT_LE(runThenSettle(), kOneRun);  // written again from the start, not appended
}

// Without threads SQLite checkpoints inside a commit: the WAL stays bounded all the same.
TEST_F(SqliteStoreTest, CheckpointInsideTheCommitKeepsTheWalBounded) {
  auto o = Quick();
  o.checkpoint = StoreCheckpoint::InCommit;
  auto s = SqliteStore::Open(path_, log_, o);
  uintmax_t largest = 0;
  for (int i = 0; i < 2500; ++i) {
    s->SetFloat("Gold", static_cast<float>(i));
    ASSERT_TRUE(s->Commit());
    if (i % 100 == 0) largest = std::max(largest, fs::file_size(path_ + "-wal"));
  }
  EXPECT_FALSE(s->WalCaughtUp());  // no thread
  EXPECT_LT(largest, 1100u * 4200);  // about a thousand pages, then it rewinds
  EXPECT_GT(largest, 0u);
}

// A directory that is not there yet: the game plays unsaved and the writes land as soon
// as the file can be made.
TEST_F(SqliteStoreTest, AFileThatCannotBeMadeYetIsRetried) {
  const fs::path later = dir_ / "later";
  auto s = SqliteStore::Open((later / "prefs.db").string(), log_, Quick());
  EXPECT_EQ(LinesWith("cannot create"), 1);
  s->SetFloat("Gold", 7);
  EXPECT_FALSE(s->Commit());
  EXPECT_TRUE(s->CannotSave());
  EXPECT_EQ(s->GetFloat("Gold"), 7.0f);
  fs::create_directories(later);
  EXPECT_TRUE(s->Commit());
  EXPECT_FALSE(s->CannotSave());
  EXPECT_EQ(LinesWith("works again"), 1);
  s.reset();
  EXPECT_EQ(SqliteStore::Open((later / "prefs.db").string(), log_)->GetFloat("Gold"), 7.0f);
}

// A child plays frames: each writes every key of a set (all three kinds) with the
// frame's number, commits, then acknowledges the frame on a pipe. Killed at a random
// moment, the file it leaves holds one whole frame, never older than the last
// acknowledged one (and at most the one in flight newer).
TEST_F(SqliteStoreTest, KilledAtRandomKeepsEveryAcknowledgedFrameWhole) {
  constexpr int kKeys = 150;
  std::mt19937 rng(20261224);
  int lastFrame = -1;
  for (int round = 0; round < 10; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log log(false);
      auto s = SqliteStore::Open(path_, log);  // the checkpoint thread runs too
      for (int f = s->GetInt("frame", -1) + 1;; ++f) {
        for (int i = 0; i < kKeys; ++i) {
          switch (i % 3) {
            case 0: s->SetInt(Key(i), f); break;
            case 1: s->SetFloat(Key(i), static_cast<float>(f) + 0.5f); break;
            default: s->SetString(Key(i), std::to_string(f)); break;
          }
        }
        s->SetInt("frame", f);
        if (!s->Commit()) _exit(4);
        if (write(fds[1], &f, sizeof f) != sizeof f) _exit(3);
      }
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));  // before the first frame to hundreds in
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early: " << WEXITSTATUS(status);
    int acked = lastFrame, v;
    while (read(fds[0], &v, sizeof v) == sizeof v) acked = v;
    close(fds[0]);

    auto s = SqliteStore::Open(path_, log_, Quick());
    const int frame = s->GetInt("frame", -1);
    ASSERT_GE(frame, acked) << "round " << round;
    ASSERT_LE(frame, acked + 1) << "round " << round;
    for (int i = 0; i < kKeys && frame >= 0; ++i) {
      switch (i % 3) {
        case 0: ASSERT_EQ(s->GetInt(Key(i), -1), frame) << Key(i); break;
        case 1: ASSERT_EQ(s->GetFloat(Key(i), -1), static_cast<float>(frame) + 0.5f) << Key(i); break;
        default: ASSERT_EQ(s->GetString(Key(i)), std::to_string(frame)) << Key(i); break;
      }
    }
    lastFrame = frame;
  }
  EXPECT_GT(lastFrame, 0);
  EXPECT_EQ(LinesWith("damaged"), 0);
}

}  // namespace
}  // namespace engine
