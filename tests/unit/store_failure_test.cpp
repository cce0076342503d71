// The file store under trouble: a full disk, a read-only file or directory, a lock held
// by another process, files that are not ours or damaged, rows we never wrote. The
// promise in every case: a good file is never moved or overwritten, no failed write is
// taken as saved, and the player's values are played on whenever they can be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/store/sqlite_store.h"
#include "sqlite_faults.h"
#include "store_fixture.h"

namespace engine {
namespace {

using namespace engine::testing;
using std::chrono::milliseconds;

class StoreTrouble : public StoreDir {
 protected:
  // A store holding Gold 500 and Name "Ada", closed cleanly (no WAL left).
  void MakeGoodFile() {
    auto s = SqliteStore::Open(path_, log_, Quick());
    s->SetFloat("Gold", 500);
    s->SetString("Name", "Ada");
    s.reset();
    log_.Drain();
    original_ = ReadAll(path_);
  }
  bool Untouched() const { return ReadAll(path_) == original_; }
  bool NothingMovedAside() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().string().find(".corrupt-") != std::string::npos) return false;
    return true;
  }
  // Reopened without trouble: the value that reached the file.
  float GoldOnFile() { return SqliteStore::Open(path_, log_, Quick())->GetFloat("Gold", -1); }

  SqliteFaults faults_;
  std::string original_;
};

// A full disk at start-up: the values are read and played on, the file is left alone,
// and the first write lands once there is room again.
TEST_F(StoreTrouble, FullDiskAtStartUpKeepsTheFileAndItsValues) {
  MakeGoodFile();
  faults_.SetFreeBytes(0);
  auto s = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(s->GetFloat("Gold"), 500.0f);
  EXPECT_EQ(s->GetString("Name"), "Ada");
  EXPECT_EQ(LinesWith("playing on its values"), 1);
  s->SetFloat("Gold", 600);
  EXPECT_FALSE(s->Commit());
  EXPECT_TRUE(s->CannotSave());
  EXPECT_TRUE(Untouched());
  EXPECT_TRUE(NothingMovedAside());

  faults_.Clear();
  EXPECT_TRUE(s->Commit());
  EXPECT_FALSE(s->CannotSave());
  s.reset();
  EXPECT_EQ(GoldOnFile(), 600.0f);
}

// The disk fills up during play: commits fail and say so once, the changes wait, and
// they all land when space comes back. Nothing acknowledged is ever missing.
TEST_F(StoreTrouble, FullDiskDuringPlayLosesNoWrite) {
  auto s = SqliteStore::Open(path_, log_, Quick());
  s->SetInt("start", 1);
  ASSERT_TRUE(s->Commit());
  faults_.SetFreeBytes(256 * 1024);
  int landed = 0, failed = 0;
  for (int i = 0; i < 500; ++i) {
    s->SetInt(Key(i), i);
    (s->Commit() ? landed : failed)++;
  }
  EXPECT_GT(landed, 0);
  EXPECT_GT(failed, 0);
  EXPECT_TRUE(s->CannotSave());
  EXPECT_EQ(LinesWith("cannot save"), 1) << "once per cause";
  EXPECT_EQ(s->GetInt("k499"), 499);

  faults_.Clear();
  EXPECT_TRUE(s->Commit());
  EXPECT_FALSE(s->CannotSave());
  EXPECT_EQ(LinesWith("works again"), 1);
  s.reset();
  auto again = SqliteStore::Open(path_, log_, Quick());
  for (int i = 0; i < 500; ++i) ASSERT_EQ(again->GetInt(Key(i), -1), i) << Key(i);
}

// Quitting while the disk is still full: one more try, then a log line naming what is
// lost, with the control bytes of an outside key escaped.
TEST_F(StoreTrouble, QuitWithWaitingChangesLogsWhatIsLost) {
  MakeGoodFile();
  auto s = SqliteStore::Open(path_, log_, Quick());
  faults_.SetFreeBytes(0);
  s->SetFloat("Gold", 1);
  s->SetInt("evil\x1b[2J", 1);
  EXPECT_FALSE(s->Commit());
  log_.Drain();
  s.reset();
  auto lines = log_.Drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("quitting with 2 changes not saved"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"Gold\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("evil\\x1B[2J"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
  faults_.Clear();
  EXPECT_EQ(GoldOnFile(), 500.0f);
}

// A read-only file or data directory: the values are loaded, the file stays as it is,
// and writing resumes when the trouble is lifted.
TEST_F(StoreTrouble, ReadOnlyFileOrDirectoryIsReadAndWrittenLater) {
  for (bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "directory" : "file");
    MakeGoodFile();
    directory ? faults_.SetReadOnlyDir(dir_.string()) : faults_.SetReadOnlyFile(path_);
    auto s = SqliteStore::Open(path_, log_, Quick());
    EXPECT_EQ(s->GetFloat("Gold"), 500.0f);
    EXPECT_EQ(LinesWith("playing on its values"), 1);
    s->SetFloat("Gold", 700);
    EXPECT_FALSE(s->Commit());
    EXPECT_TRUE(s->CannotSave());
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(NothingMovedAside());
    // Reading made no WAL or WAL index (they would take the read-only file's mode).
    if (!directory) {
      EXPECT_FALSE(fs::exists(path_ + "-wal") || fs::exists(path_ + "-shm"));
    }
    faults_.Clear();
    EXPECT_TRUE(s->Commit());
    s.reset();
    EXPECT_EQ(GoldOnFile(), 700.0f);
  }
}

// A backup tool's brief lock is waited out. A lock held past the wait leaves the file
// untouched while the game plays on start values; once it frees, the file's values come
// back (over the start values and over a clear made meanwhile), changes to keys the file
// does not hold are kept, and the game is told to load its state again.
TEST_F(StoreTrouble, LockAtStartUpIsWaitedOutOrReadOnceItFrees) {
  MakeGoodFile();
  auto o = Quick();
  o.busyWait = milliseconds(3000);
  pid_t brief = HoldLock(path_, 300);
  ASSERT_GT(brief, 0);
  auto s = SqliteStore::Open(path_, log_, o);
  EXPECT_EQ(s->GetFloat("Gold"), 500.0f);
  s->SetFloat("Gold", 510);
  EXPECT_TRUE(s->Commit());
  EXPECT_TRUE(log_.Drain().empty());
  EXPECT_FALSE(s->FileValuesWaiting());
  s.reset();
  waitpid(brief, nullptr, 0);
  original_ = ReadAll(path_);

  o.busyWait = milliseconds(200);
  pid_t stubborn = HoldLock(path_, 10000);
  ASSERT_GT(stubborn, 0);
  s = SqliteStore::Open(path_, log_, o);
  EXPECT_EQ(LinesWith("playing on start values"), 1);
  EXPECT_TRUE(s->CannotSave());
  EXPECT_FALSE(s->HasKey("Gold"));
  s->DeleteAll();  // what a first start does on an empty store
  s->SetFloat("Gold", 1);
  s->SetInt("Fresh", 7);
  EXPECT_FALSE(s->Commit());
  EXPECT_FALSE(s->FileValuesWaiting());
  EXPECT_TRUE(Untouched());

  kill(stubborn, SIGKILL);
  waitpid(stubborn, nullptr, 0);
  EXPECT_FALSE(s->Commit()) << "the game lets go of its state first";
  EXPECT_TRUE(s->FileValuesWaiting());
  EXPECT_EQ(s->GetFloat("Gold"), 1.0f);
  s->SetFloat("Gold", 2);  // a last write of the state being let go of
  EXPECT_TRUE(s->Commit()) << "adopted by the next commit at the latest";
  EXPECT_FALSE(s->FileValuesWaiting());
  EXPECT_FALSE(s->CannotSave());
  EXPECT_EQ(s->GetFloat("Gold"), 510.0f);
  EXPECT_EQ(s->GetString("Name"), "Ada");
  EXPECT_EQ(s->GetInt("Fresh"), 7);
  EXPECT_EQ(LinesWith("1 dropped where the file holds its own value, a clear of every key dropped"), 1);
  s.reset();
  EXPECT_TRUE(NothingMovedAside());
  auto again = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(again->GetFloat("Gold"), 510.0f);
  EXPECT_EQ(again->GetString("Name"), "Ada");
  EXPECT_EQ(again->GetInt("Fresh"), 7);
}

// Quitting while the lock is still held writes nothing: the start values never go over
// the player's file.
TEST_F(StoreTrouble, LockHeldUntilQuitLeavesTheFileAlone) {
  MakeGoodFile();
  auto o = Quick();
  o.busyWait = milliseconds(100);
  pid_t stubborn = HoldLock(path_, 10000);
  ASSERT_GT(stubborn, 0);
  auto s = SqliteStore::Open(path_, log_, o);
  s->SetFloat("Gold", 1);
  EXPECT_FALSE(s->Commit());
  log_.Drain();
  s.reset();
  EXPECT_EQ(LinesWith("quitting with 1 change not saved"), 1);
  kill(stubborn, SIGKILL);
  waitpid(stubborn, nullptr, 0);
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(GoldOnFile(), 500.0f);
}

// A lock taken during play (a backup tool writing): the frame never waits for it; the
// changes wait and land once it is gone.
TEST_F(StoreTrouble, LockDuringPlayIsRetriedByTheNextCommit) {
  auto s = SqliteStore::Open(path_, log_, Quick());
  s->SetFloat("Gold", 1);
  ASSERT_TRUE(s->Commit());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->SetFloat("Gold", 2);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(s->Commit());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, milliseconds(500));  // no busy wait in a frame
  EXPECT_EQ(LinesWith("database is locked"), 1);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(s->Commit());
  s.reset();
  EXPECT_EQ(GoldOnFile(), 2.0f);
}

struct FileCase {
  const char* name;
  const char* sql;  // run on a new file; empty for raw bytes
  const char* bytes;
  bool movedAside;  // damaged: moved aside and a new store made; else left in place
  const char* logged;
};

class StoreFiles : public StoreTrouble, public ::testing::WithParamInterface<FileCase> {};

// Files that are not a store of ours: another program's database and a newer version of
// ours stay exactly where and as they are (nothing is saved this run); a damaged file is
// moved aside for a new store.
TEST_P(StoreFiles, OnlyOurOwnFileIsAdopted) {
  const FileCase& c = GetParam();
  if (*c.sql) {
    ASSERT_EQ(Sql(path_, c.sql), "");
  } else {
    std::ofstream(path_, std::ios::binary) << c.bytes;
  }
  original_ = ReadAll(path_);
  auto s = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(LinesWith(c.logged), 1);
  s->SetFloat("Gold", 3);
  EXPECT_EQ(s->Commit(), c.movedAside);
  EXPECT_EQ(s->CannotSave(), !c.movedAside);
  s.reset();
  EXPECT_EQ(NothingMovedAside(), !c.movedAside);
  if (c.movedAside) {
    EXPECT_EQ(GoldOnFile(), 3.0f);
  } else {
    EXPECT_TRUE(Untouched());
  }
}

constexpr const char* kOurTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, i INTEGER, f REAL, t TEXT) WITHOUT ROWID";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFiles,
    ::testing::Values(
        FileCase{"OtherProgram", "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('x')", "", false,
                 "is not this game's store"},
        FileCase{"OtherApplicationId", "PRAGMA application_id=1234; CREATE TABLE kv (key TEXT, kind INTEGER, i, f, t)",
                 "", false, "application id 1234"},
        FileCase{"NewerVersion",
                 "PRAGMA application_id=1112689491; PRAGMA user_version=2; CREATE TABLE kv (key TEXT PRIMARY KEY)", "",
                 false, "newer version"},
        FileCase{"OurMarkOnAnotherTable", "PRAGMA application_id=1112689491; PRAGMA user_version=1; CREATE TABLE kv (key TEXT)",
                 "", true, "is damaged"},
        FileCase{"NotADatabase", "", "SQLite format 3 but not really, just text long enough to be a header..", true,
                 "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 0-byte file is a new store (said in the log); a file of ours from before the mark is
// adopted with its values and marked.
TEST_F(StoreTrouble, EmptyAndUnmarkedFilesAreAdopted) {
  std::ofstream(path_, std::ios::binary).close();
  auto s = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(LinesWith("was an empty file"), 1);
  s->SetFloat("Gold", 4);
  EXPECT_TRUE(s->Commit());
  s.reset();
  EXPECT_EQ(Sql(path_, "PRAGMA application_id"), std::to_string(kStoreApplicationId));

  fs::remove(path_);
  ASSERT_EQ(Sql(path_, std::string(kOurTable) + "; INSERT INTO kv VALUES ('Gold', 2, NULL, 42.0, NULL)"), "");
  s = SqliteStore::Open(path_, log_, Quick());
  EXPECT_EQ(s->GetFloat("Gold"), 42.0f);
  EXPECT_EQ(LinesWith("is marked as this game's store"), 1);
  s.reset();
  EXPECT_EQ(Sql(path_, "PRAGMA application_id"), std::to_string(kStoreApplicationId));
  EXPECT_EQ(Sql(path_, "PRAGMA user_version"), std::to_string(kStoreSchemaVersion));
  EXPECT_TRUE(NothingMovedAside());
}

// Rows we could not have written read as absent, each with a log line; the rest load.
// A key read under the wrong kind gives the caller's fallback, logged once.
TEST_F(StoreTrouble, OnlyValuesOfTheirKindAreLoaded) {
  { SqliteStore::Open(path_, log_, Quick()); }
  ASSERT_EQ(Sql(path_,
                "INSERT INTO kv VALUES"
                " ('max', 1, 2147483647, NULL, NULL), ('min', 1, -2147483648, NULL, NULL),"
                " ('big', 1, 2147483648, NULL, NULL), ('small', 1, -5000000000, NULL, NULL),"
                " ('wholeFloat', 2, NULL, 7, NULL), ('textInFloat', 2, NULL, 'abc', NULL),"
                " ('hugeFloat', 2, NULL, 1e300, NULL), ('blobText', 3, NULL, NULL, x'00ff'),"
                " ('floatInInt', 1, NULL, 1.5, NULL), ('oddKind', 9, 1, 1, '1'),"
                " ('esc' || char(27) || ']0;x', 1, 9999999999, NULL, NULL)"),
            "");
  log_.Drain();
  auto s = SqliteStore::Open(path_, log_, Quick());
  auto lines = log_.Drain();
  EXPECT_EQ(lines.size(), 8u);
  for (const auto& l : lines) EXPECT_EQ(l.find('\x1b'), std::string::npos) << l;
  EXPECT_EQ(s->GetInt("max"), 2147483647);
  EXPECT_EQ(s->GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(s->GetFloat("wholeFloat"), 7.0f);
  for (const char* k : {"big", "small", "textInFloat", "hugeFloat", "blobText", "floatInInt", "oddKind"})
    EXPECT_FALSE(s->HasKey(k)) << k;

  s->SetString("Gold", "lots");
  EXPECT_EQ(s->GetFloat("Gold", 9), 9.0f);
  EXPECT_EQ(s->GetInt("Gold", 9), 9);
  EXPECT_EQ(s->GetString("max", "fb"), "fb");
  EXPECT_EQ(LinesWith("read as absent"), 2);  // once per key
}

}  // namespace
}  // namespace engine
