// The game's persistent store: one SQLite file, write-through.
//
// Reads come from an in-memory copy loaded at open. Every Set/Delete is committed to
// the file as its own transaction before the call returns (WAL, synchronous=NORMAL),
// so a killed process keeps every write whose call returned. SQLite's automatic WAL
// checkpoint is off because its fsync stalls the writer for ~10 ms; a background
// thread on its own connection checkpoints (PASSIVE, never blocking the writer) in the
// gap after a burst of writes, or during a long one. Destruction joins that thread and
// checkpoints once more, leaving no WAL behind.
//
// A failed write is logged (once per run of failures) and the in-memory value stays,
// so the game goes on. Use from the main thread only.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the file. A corrupt or unreadable file is renamed aside to
  // path + ".corrupt-<unix seconds>" (never overwriting an earlier one) with a log
  // line, and a fresh store is created. Returns nullptr only if even a fresh file
  // cannot be made; the caller then falls back to a MemoryStore.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, Log& log);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
  StoreKind KindOf(std::string_view key) const override { return cache_.KindOf(key); }
  int GetInt(std::string_view key, int fallback = 0) const override { return cache_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback = 0) const override { return cache_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback = "") const override {
    return cache_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int v) override;
  void SetFloat(std::string_view key, float v) override;
  void SetString(std::string_view key, std::string_view v) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // True once a background checkpoint has copied every write so far into the file
  // (for tests).
  bool WalCaughtUp() const;

 private:
  SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
  // Opens the file, checks it and loads every row; false (with `error` set) if the
  // file is not a usable store.
  bool Load(std::string& error);
  void StartCheckpointer();
  void CheckpointLoop();
  void Finish(sqlite3_stmt* stmt);  // steps a bound statement, resets it, logs failure
  void NoteWrite();

  std::string path_;
  Log& log_;
  MemoryStore cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool failing_ = false;

  std::thread checkpointer_;
  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool stop_ = false;
  int writesSinceCheckpoint_ = 0;
  bool caughtUp_ = false;
};

}  // namespace engine
