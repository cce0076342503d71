#include "platform/store/sqlite_checkpointer.h"

#if BRICKSPELL_STORE_THREADS

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// A checkpoint runs this long after the first commit since the last one, or at once
// after this many commits.
constexpr auto kSettle = std::chrono::milliseconds(50);
constexpr int kCheckpointAfterCommits = 256;
constexpr int kBusyTimeoutMs = 20;

class ThreadCheckpointer final : public WalCheckpointer {
 public:
  ThreadCheckpointer(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    thread_ = std::thread([this] { Loop(); });
  }
  ~ThreadCheckpointer() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void NoteCommit() override {
    bool wake;
    {
      std::lock_guard lock(mutex_);
      int n = ++commitsSinceCheckpoint_;
      wake = n == 1 || n == kCheckpointAfterCommits;  // wake from idle, or cut a long run short
    }
    if (wake) wake_.notify_one();
  }

  bool CaughtUp() const override {
    std::lock_guard lock(mutex_);
    return caughtUp_ && commitsSinceCheckpoint_ == 0;
  }

 private:
  void Loop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      log_.Write("store: checkpoint connection failed: " + EscapeControls(db ? sqlite3_errmsg(db) : "out of memory"));
      sqlite3_close_v2(db);
      return;  // the WAL then only grows until the final checkpoint at shutdown
    }
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A connection finds the WAL only on its first read; until then checkpoints are no-ops.
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
      log_.Write("store: checkpoint connection: " + EscapeControls(sqlite3_errmsg(db)));

    // The WAL only rewinds when a writer finds it fully checkpointed, so checkpoint in
    // the gaps between runs of commits: wait for the first commit, let the run settle
    // (or grow long), checkpoint, and repeat until a checkpoint catches up.
    bool retry = false;
    int lastError = SQLITE_OK;
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (!retry) wake_.wait(lock, [this] { return stop_ || commitsSinceCheckpoint_ > 0; });
      wake_.wait_for(lock, kSettle, [this] { return stop_ || commitsSinceCheckpoint_ >= kCheckpointAfterCommits; });
      if (stop_) break;
      commitsSinceCheckpoint_ = 0;
      caughtUp_ = false;
      lock.unlock();
      int walFrames = -1, doneFrames = -1;
      int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &doneFrames);
      bool complete = rc == SQLITE_OK && walFrames >= 0 && doneFrames >= walFrames;
      bool failed = rc != SQLITE_OK && rc != SQLITE_BUSY;
      if (failed && rc != lastError) log_.Write("store: checkpoint failed: " + EscapeControls(sqlite3_errmsg(db)));
      lastError = rc;
      retry = !complete && !failed;  // after a failure, wait for the next commit
      lock.lock();
      caughtUp_ = complete && commitsSinceCheckpoint_ == 0;
    }
    lock.unlock();
    sqlite3_close_v2(db);
  }

  std::string path_;
  Log& log_;
  std::thread thread_;
  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool stop_ = false;
  int commitsSinceCheckpoint_ = 0;
  bool caughtUp_ = false;
};

}  // namespace

std::unique_ptr<WalCheckpointer> StartWalCheckpointer(const std::string& path, Log& log) {
  return std::make_unique<ThreadCheckpointer>(path, log);
}

}  // namespace engine

#else

namespace engine {

std::unique_ptr<WalCheckpointer> StartWalCheckpointer(const std::string&, Log&) { return nullptr; }

}  // namespace engine

#endif
