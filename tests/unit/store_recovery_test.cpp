// The store getting back what it can: a file that was read-only once saves again, a
// damaged file gives up only the rows that cannot be read, and paths that are no regular
// file are refused at once instead of hanging the start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/store/instance_lock.h"
#include "platform/store/sqlite_store.h"
#include "sqlite_faults.h"
#include "store_fixture.h"

namespace engine {
namespace {

using namespace engine::testing;

constexpr uid_t kNobody = 65534;

class StoreRecovery : public StoreDir {
 protected:
  // Runs `scenario` as a user that file permissions apply to: as root (where they do not)
  // in a child process that has become another user, owning the test directory. The
  // scenario returns what went wrong, empty when all went well.
  void AsPlayer(const std::function<std::string()>& scenario) {
    if (geteuid() != 0) {
      EXPECT_EQ(scenario(), "");
      return;
    }
    ASSERT_EQ(chown(dir_.c_str(), kNobody, kNobody), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      std::string result = setgid(kNobody) == 0 && setuid(kNobody) == 0 ? scenario() : "cannot become another user";
      if (write(fds[1], result.data(), result.size()) < 0) _exit(2);
      _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(result, "");
  }

  std::string LogText() {
    std::string all;
    for (const auto& line : log_.Drain()) all += line + "\n";
    return all;
  }
};

// Collects the failures of a scenario run in another process.
struct Checks {
  std::string failed;
  void operator()(bool ok, const std::string& what) {
    if (!ok) failed += what + "; ";
  }
};

// The file made read-only (by another user, say): the run plays on its values without
// making a WAL or WAL index beside it, and saves in the same run once the file is
// writable again. Side files an older build left read-only are given the file's mode back.
TEST_F(StoreRecovery, ReadOnlyFileSavesAgainOnceWritable) {
  AsPlayer([&] {
    Checks check;
    {
      auto s = SqliteStore::Open(path_, log_, Quick());
      s->SetFloat("Gold", 500);
    }
    chmod(path_.c_str(), 0444);
    auto s = SqliteStore::Open(path_, log_, Quick());
    check(s->GetFloat("Gold") == 500.0f, "values read");
    s->SetFloat("Gold", 700);
    check(!s->Commit(), "no commit while read-only");
    check(s->CannotSave(), "notice while read-only");
    check(!fs::exists(path_ + "-wal") && !fs::exists(path_ + "-shm"), "no side file made while read-only");

    chmod(path_.c_str(), 0644);
    check(s->Commit(), "saves again in the same run");
    s.reset();
    check(SqliteStore::Open(path_, log_, Quick())->GetFloat("Gold") == 700.0f, "the change is on file");

    // Side files as a reader of the read-only file used to leave them.
    chmod(path_.c_str(), 0444);
    sqlite3* db = nullptr;
    sqlite3_open_v2(("file:" + path_ + "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; SELECT count(*) FROM kv", nullptr, nullptr, nullptr);
    struct stat st {};
    const bool stale = stat((path_ + "-wal").c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
    chmod(path_.c_str(), 0644);
    s = SqliteStore::Open(path_, log_, Quick());
    sqlite3_close(db);
    check(stale, "the old reader left a read-only WAL");
    s->SetFloat("Gold", 800);
    check(s->Commit(), "saves over stale read-only side files");
    s.reset();
    check(SqliteStore::Open(path_, log_, Quick())->GetFloat("Gold") == 800.0f, "the later change is on file");
    return check.failed;
  });
}

// A read-only data directory is reported as one, not as a missing file: by the store
// (also under injected faults, as root) and by the instance lock.
TEST_F(StoreRecovery, ReadOnlyDirectoryIsReportedAsSuch) {
  {
    SqliteFaults faults;
    faults.SetReadOnlyDir(dir_.string());
    auto s = SqliteStore::Open(path_, log_, Quick());
    const std::string logged = LogText();
    EXPECT_NE(logged.find("cannot create " + path_), std::string::npos) << logged;
    EXPECT_EQ(logged.find("No such file"), std::string::npos) << logged;
  }
  AsPlayer([&] {
    Checks check;
    chmod(dir_.c_str(), 0555);
    InstanceLock lock;
    long holder = 0;
    std::string error;
    const auto result = lock.Acquire(dir_.string() + "/", std::chrono::milliseconds(0), holder, error);
    check(result == InstanceLock::Result::Unavailable, "the lock is unavailable");
    check(error == "Permission denied", "the lock's reason: " + error);
    { SqliteStore::Open(path_, log_, Quick()); }
    const std::string logged = LogText();
    check(logged.find("(unable to open database file (Permission denied))") != std::string::npos, "store: " + logged);
    chmod(dir_.c_str(), 0755);
    return check.failed;
  });
}

struct NotAFileCase {
  const char* name;
  const char* suffix;  // which path is not a file: the store or one of its side files
  bool fifo;           // a FIFO, else a directory
  const char* logged;
};

class StoreNotAFile : public StoreRecovery, public ::testing::WithParamInterface<NotAFileCase> {};

// A FIFO or a directory where the store or its WAL belongs: refused at once with a clear
// line, left as it is, nothing saved.
TEST_P(StoreNotAFile, IsRefusedAtOnce) {
  const NotAFileCase& c = GetParam();
  if (*c.suffix) SqliteStore::Open(path_, log_, Quick())->SetInt("a", 1);
  const std::string odd = path_ + c.suffix;
  ASSERT_EQ(c.fifo ? mkfifo(odd.c_str(), 0644) : (fs::create_directory(odd) ? 0 : -1), 0);
  // A hang shows as a child that does not finish.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log quiet(false);
    SqliteStore::Open(path_, quiet, Quick());
    _exit(0);
  }
  int status = -1;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the open hangs";
  }
  log_.Drain();
  auto s = SqliteStore::Open(path_, log_, Quick());
  const std::string logged = LogText();
  EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
  EXPECT_NE(logged.find("not a regular file"), std::string::npos) << logged;
  s->SetInt("b", 2);
  EXPECT_FALSE(s->Commit());
  EXPECT_TRUE(s->CannotSave());
  s.reset();
  struct stat st {};
  ASSERT_EQ(stat(odd.c_str(), &st), 0);
  EXPECT_EQ(c.fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true) << "left as it is";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreNotAFile,
                         ::testing::Values(NotAFileCase{"Fifo", "", true, "it is a FIFO"},
                                           NotAFileCase{"Directory", "", false, "it is a directory"},
                                           NotAFileCase{"FifoWal", "-wal", true, "-wal is a FIFO"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- damaged files

constexpr int kRows = 309;
constexpr size_t kPage = 4096;

// Every kind of value, with texts long enough to spread the rows over many pages.
StoreValue Original(int i) {
  switch (i % 4) {
    case 0: return {StoreKind::Int, i * 7 - 1000, 0, {}};
    case 1: return {StoreKind::Float, 0, i * 0.5f, {}};
    default: return {StoreKind::Text, 0, 0, std::string(200 + i % 40, static_cast<char>('a' + i % 26))};
  }
}

struct Damage {
  const char* name;
  std::function<void(std::string& bytes)> apply;
  int atLeast;  // rows that must come back (a page holds about 30)
};

class StoreSalvaged : public StoreRecovery, public ::testing::WithParamInterface<Damage> {
 protected:
  // The bytes of a cleanly closed store holding every Original row.
  std::string MakeFile() {
    {
      auto s = SqliteStore::Open(path_, log_, Quick());
      for (int i = 0; i < kRows; ++i) {
        const StoreValue v = Original(i);
        if (v.kind == StoreKind::Int) s->SetInt(Key(i), v.i);
        if (v.kind == StoreKind::Float) s->SetFloat(Key(i), v.f);
        if (v.kind == StoreKind::Text) s->SetString(Key(i), v.t);
      }
    }
    return ReadAll(path_);
  }
  // Keys holding their original value; a key or value the file never held fails the test.
  int OriginalRows(SqliteStore& s) {
    int found = 0;
    for (int i = 0; i < kRows; ++i) {
      if (!s.HasKey(Key(i))) continue;
      ++found;
      const StoreValue v = Original(i);
      EXPECT_EQ(s.KindOf(Key(i)), v.kind) << Key(i);
      if (v.kind == StoreKind::Int) {
        EXPECT_EQ(s.GetInt(Key(i)), v.i) << Key(i);
      } else if (v.kind == StoreKind::Float) {
        EXPECT_EQ(s.GetFloat(Key(i)), v.f) << Key(i);
      } else {
        EXPECT_EQ(s.GetString(Key(i)), v.t) << Key(i);
      }
    }
    return found;
  }
};

// A damaged file is kept aside; every row that can still be read comes back, exactly as
// it was, into the new store, and the count is there for the player's notice.
TEST_P(StoreSalvaged, RowsThatCanBeReadComeBack) {
  std::string bytes = MakeFile();
  ASSERT_GT(bytes.size(), 10 * kPage);
  GetParam().apply(bytes);
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  log_.Drain();

  auto s = SqliteStore::Open(path_, log_, Quick());
  const std::string logged = LogText();
  EXPECT_NE(logged.find("is damaged"), std::string::npos) << logged;
  EXPECT_NE(logged.find(std::to_string(s->Salvaged()) + " values recovered"), std::string::npos) << logged;
  EXPECT_GE(s->Salvaged(), GetParam().atLeast);
  EXPECT_LE(s->Salvaged(), kRows);
  const int found = OriginalRows(*s);
  EXPECT_EQ(found, s->Salvaged());
  s.reset();
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir_)) aside += e.path().string().find(".corrupt-") != std::string::npos;
  EXPECT_EQ(aside, 1);
  auto again = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(again->Salvaged(), -1) << "the new store is a good one";
  int onFile = 0;
  for (int i = 0; i < kRows; ++i) onFile += again->HasKey(Key(i));
  EXPECT_EQ(onFile, found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSalvaged,
    ::testing::Values(Damage{"LastPageCut", [](std::string& b) { b.resize(b.size() - kPage); }, kRows - 35},
                      Damage{"MiddlePageSmashed",
                             [](std::string& b) {
                               const size_t page = b.size() / kPage / 2;
                               for (size_t i = 0; i < 64; ++i) b[page * kPage + i] = static_cast<char>(0xA5);
                             },
                             kRows - 35},
                      Damage{"HeaderSmashed",
                             [](std::string& b) {
                               for (size_t i = 0; i < 100; ++i) b[i] = 'X';
                             },
                             kRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole pages of random bytes, anywhere in the file: whatever comes back is exactly what
// was saved (the rows of the pages left alone), never a value made up from the damage.
TEST_F(StoreSalvaged, RandomPagesNeverBringBackAMadeUpValue) {
  const std::string clean = MakeFile();
  const size_t pages = clean.size() / kPage;
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::string bytes = clean;
    for (uint64_t runs = 1 + next() % 2; runs > 0; --runs)
      for (size_t at = next() % pages * kPage, n = 0; n < kPage; ++n) bytes[at + n] = static_cast<char>(next());
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    std::ofstream(path_, std::ios::binary) << bytes;
    auto s = SqliteStore::Open(path_, log_, Quick());
    ASSERT_GE(s->Salvaged(), 0) << "a page of noise is noticed";
    EXPECT_EQ(OriginalRows(*s), s->Salvaged());
    EXPECT_GE(s->Salvaged(), kRows - 2 * 40);
  }
  log_.Drain();
}

}  // namespace
}  // namespace engine
