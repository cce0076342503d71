// The game's persistent store: one SQLite file (WAL, synchronous=NORMAL).
//
// What it promises:
//  - Reads come from an in-memory copy: a write is visible to every reader at once.
//  - Writes collect in memory and reach the file together, in one transaction, when
//    Commit() runs: the world calls it at the end of every frame and after a scene is
//    replaced between frames, and destruction (quit) runs it once more. So there is at
//    most one commit per frame, and a frame's changes land all together or not at all.
//  - A process killed at any moment loses at most the changes not yet committed (the
//    frame in flight, and any still waiting for a retry): never a part of a frame and
//    never a committed frame. (A killed process, not a power cut: synchronous=NORMAL.)
//  - A commit that fails (disk full, file locked or read-only) is never taken as saved:
//    its changes wait, every later Commit() retries them together with the new ones (a
//    commit waits at most a millisecond for a lock, so a frame never stalls on one), the
//    log says so once per cause, and CannotSave() turns true once they have waited
//    `noticeAfter`; it turns false again when a commit lands. Quitting tries once more
//    (waiting up to `quitWait` for a lock) and logs the keys it could not keep.
//
// Opening: Open() never gives up on a good file.
//  - Damaged (not a database, corrupt, our mark on a table we cannot read): the file and
//    its WAL are moved aside to path + ".corrupt-<unix seconds>" (never over an earlier
//    one), every row that can still be read from them is copied into a new store
//    (store_salvage.h), and Salvaged() says how many, for the player.
//  - Another program's database, or one of ours from a newer version: left exactly where
//    and as it is, with a log line saying so; nothing is kept this run. So is a path that
//    is no regular file (a FIFO, a directory, a device), refused before it is opened.
//  - A file that cannot be written (its permissions): read without making or changing any
//    side file, played on, and reopened for writing at most every `reopenEvery`.
//  - Anything else (disk full, no permission, read-only directory, locked): the file is
//    never moved. The open is retried (a lock for up to `busyWait`, other failures a few
//    times); then the values are read if they can be (read-only) and the game plays on
//    them while every commit keeps trying to reopen the file for writing, at most every
//    `reopenEvery`. A missing file that cannot be made yet is retried the same way.
//  - A file that cannot be read at all (a lock held past the wait): nothing is written to
//    it while the game plays on start values, and it is tried again at most every
//    `reopenEvery`. Once it reads, its values replace the start values; a change made
//    meanwhile is kept only for a key the file does not hold, a clear of every key is
//    dropped; FileValuesWaiting() tells the game to load its state again around
//    AdoptFileValues().
//  - Only rows we could have written are loaded: an int beyond 32 bits, a number where a
//    text belongs and the like read as absent, each with a log line. A read of a text key
//    as a number (or the reverse) gives the caller's fallback and is logged once per key.
//
// Checkpoints: SQLite's automatic checkpoint fsyncs inside a commit (a 10 ms frame spike),
// so by default a background thread on its own connection checkpoints in the gaps
// between commits (sqlite_checkpointer.h). StoreCheckpoint::InCommit lets SQLite do it
// inside the commit instead, for builds without threads (BRICKSPELL_STORE_THREADS off,
// where it is the only choice). Destruction checkpoints once more and leaves no WAL.
//
// Ownership: the application owns the one store for its whole run. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/store/sqlite_checkpointer.h"
#include "platform/store/sqlite_store_file.h"
#include "platform/store/store.h"

namespace engine {

enum class StoreCheckpoint {
  Thread,    // a background thread (the desktop default)
  InCommit,  // SQLite's own automatic checkpoint, inside a frame's commit
};

struct SqliteStoreOptions {
#if BRICKSPELL_STORE_THREADS
  StoreCheckpoint checkpoint = StoreCheckpoint::Thread;
#else
  StoreCheckpoint checkpoint = StoreCheckpoint::InCommit;
#endif
  std::chrono::milliseconds busyWait{3000};    // at open: a lock held by another program is waited out this long
  std::chrono::milliseconds quitWait{1000};    // at quit: the last commit waits this long for a lock
  std::chrono::milliseconds reopenEvery{1000}; // a file that could not be opened for writing is tried again this often
  std::chrono::milliseconds noticeAfter{1000}; // changes waiting this long make CannotSave() true
};

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at `path` as described above. Always returns a store; when
  // the file cannot be used it keeps the values in memory and reports CannotSave().
  static std::unique_ptr<SqliteStore> Open(const std::string& path, Log& log, SqliteStoreOptions options = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
  StoreKind KindOf(std::string_view key) const override { return cache_.KindOf(key); }
  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int v) override;
  void SetFloat(std::string_view key, float v) override;
  void SetString(std::string_view key, std::string_view v) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override;
  bool CannotSave() const override;
  uint64_t Revision() const override { return cache_.Revision(); }
  int Salvaged() const override { return salvaged_; }
  bool FileValuesWaiting() const override { return staged_.has_value(); }
  void AdoptFileValues() override;

  // Changes made since the last commit that landed.
  size_t Pending() const { return pending_.size() + (clearPending_ ? 1 : 0); }
  // Transactions that reached the file (for tests and benchmarks).
  uint64_t Commits() const { return commits_; }
  // True once a background checkpoint has copied every commit into the file (tests).
  bool WalCaughtUp() const { return checkpointer_ && checkpointer_->CaughtUp(); }

 private:
  enum class Mode {
    Writing,   // a connection that writes
    Retrying,  // no writable connection yet: commits try to reopen the file
    Unread,    // the file could not even be read: commits try to read it, writing nothing
    Frozen,    // the file is not ours to write (foreign, newer, unreadable): this run is not kept
  };
  using Clock = std::chrono::steady_clock;

  SqliteStore(std::string path, Log& log, SqliteStoreOptions options);
  void OpenAtStart();
  bool ReadWithoutWriting(MemoryStore& into, int openCode, std::string& why);
  std::optional<StoreChanges> Salvage(const std::string& why);
  void Attach(std::unique_ptr<StoreFile> file);
  bool TryReopen();
  void TryRead();

  void Change(std::string_view key, StoreValue v);
  void Failed(int code, const std::string& why);
  void CheckKind(std::string_view key, bool wantText) const;
  std::string Where() const;

  std::string path_;
  Log& log_;
  SqliteStoreOptions options_;
  MemoryStore cache_;
  StoreChanges pending_;
  bool clearPending_ = false;
  Mode mode_ = Mode::Retrying;
  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  bool failing_ = false;        // changes are waiting after a failure
  int loggedCause_ = 0;         // the failure last logged (SQLite primary code), 0 none
  Clock::time_point failingSince_{};
  Clock::time_point lastReopen_{};
  uint64_t commits_ = 0;
  int salvaged_ = -1;
  std::optional<MemoryStore> staged_;  // the file's values, read late, not yet adopted
  StoreChanges stagedRows_;            // salvaged rows the new file still needs
  mutable std::set<std::string, std::less<>> kindLogged_;
};

}  // namespace engine
