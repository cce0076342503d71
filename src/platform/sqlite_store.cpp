#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

// A checkpoint runs this long after the first write since the last one, or at once
// after this many writes.
constexpr auto kSettle = std::chrono::milliseconds(50);
constexpr int kCheckpointAfterWrites = 256;
// Bounds the wait if another process holds the file; normally nothing contends.
constexpr int kBusyTimeoutMs = 20;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, i INTEGER, f REAL, t TEXT"
    ") WITHOUT ROWID";

// Runs a statement that may return rows; the first column of the first row goes to
// `firstValue` if given.
bool Exec(sqlite3* db, const char* sql, std::string& error, std::string* firstValue = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (first && firstValue) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *firstValue = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error = std::string(sql).substr(0, 40) + ": " + sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK;
}

// SQLITE_STATIC is safe: every statement is stepped before the call returns. A null
// data pointer would bind SQL NULL, so an empty view gets a real empty string.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Moves a bad file (and its WAL companions) aside under a name not yet taken.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Log& log) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, log));
  std::string error;
  if (store->Load(error)) {
    store->StartCheckpointer();
    return store;
  }
  const int code = store->db_ ? sqlite3_errcode(store->db_) : SQLITE_NOMEM;
  store.reset();
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
    // Another process holds a good file: leave it be and let the caller fall back.
    log.Write("store: " + path + " is in use (" + error + ")");
    return nullptr;
  }

  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    log.Write("store: cannot create " + path + " (" + error + ")");
    return nullptr;
  }
  std::string aside = MoveAside(path);
  if (aside.empty()) {
    log.Write("store: " + path + " is unreadable (" + error + ") and cannot be moved aside");
    return nullptr;
  }
  log.Write("store: " + path + " is unreadable (" + error + "); moved to " + aside + ", starting fresh");

  store.reset(new SqliteStore(path, log));
  if (!store->Load(error)) {
    log.Write("store: cannot create " + path + " (" + error + ")");
    return nullptr;
  }
  store->StartCheckpointer();
  return store;
}

bool SqliteStore::Load(std::string& error) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  std::string mode, check;
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error, &mode)) return false;
  if (mode != "wal") {
    error = "journal mode " + mode;
    return false;
  }
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return false;
  // After a burst has grown the WAL, give the disk back once it rewinds.
  if (!Exec(db_, "PRAGMA journal_size_limit=1048576", error)) return false;
  sqlite3_wal_autocheckpoint(db_, 0);
  if (!Exec(db_, "PRAGMA quick_check", error, &check)) return false;
  if (check != "ok") {
    error = "quick_check: " + check;
    return false;
  }
  if (!Exec(db_, kSchema, error)) return false;

  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, i, f, t FROM kv", -1, &select, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (!key) continue;
    std::string k(key, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    StoreValue v;
    switch (sqlite3_column_int(select, 1)) {
      case static_cast<int>(StoreKind::Int):
        v.kind = StoreKind::Int;
        v.i = sqlite3_column_int(select, 2);
        break;
      case static_cast<int>(StoreKind::Float):
        v.kind = StoreKind::Float;
        v.f = static_cast<float>(sqlite3_column_double(select, 3));
        break;
      case static_cast<int>(StoreKind::Text): {
        v.kind = StoreKind::Text;
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
        if (t) v.t.assign(t, static_cast<size_t>(sqlite3_column_bytes(select, 4)));
        break;
      }
      default:
        continue;  // a row of a kind we never write: ignore it
    }
    cache_.Put(std::move(k), std::move(v));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }

  const char* upsert = "INSERT OR REPLACE INTO kv (key, kind, i, f, t) VALUES (?1, ?2, ?3, ?4, ?5)";
  if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM kv", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

SqliteStore::~SqliteStore() {
  if (checkpointer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    checkpointer_.join();
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  if (db_) {
    if (upsert_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }
}

void SqliteStore::StartCheckpointer() { checkpointer_ = std::thread([this] { CheckpointLoop(); }); }

void SqliteStore::CheckpointLoop() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    log_.Write(std::string("store: checkpoint connection failed: ") + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close_v2(db);
    return;  // the WAL then only grows until the final checkpoint at shutdown
  }
  sqlite3_wal_autocheckpoint(db, 0);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A connection finds the WAL only on its first read; until then checkpoints are no-ops.
  std::string error;
  if (!Exec(db, "PRAGMA schema_version", error)) log_.Write("store: checkpoint connection: " + error);

  // The WAL only rewinds when a writer finds it fully checkpointed, so checkpoint in
  // the gaps between bursts of writes: wait for the first write, let the burst settle
  // (or grow big), checkpoint, and repeat until a checkpoint catches up.
  bool retry = false;
  int lastError = SQLITE_OK;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!retry) wake_.wait(lock, [this] { return stop_ || writesSinceCheckpoint_ > 0; });
    wake_.wait_for(lock, kSettle, [this] { return stop_ || writesSinceCheckpoint_ >= kCheckpointAfterWrites; });
    if (stop_) break;
    writesSinceCheckpoint_ = 0;
    caughtUp_ = false;
    lock.unlock();
    int walFrames = -1, doneFrames = -1;
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &doneFrames);
    bool complete = rc == SQLITE_OK && walFrames >= 0 && doneFrames >= walFrames;
    bool failed = rc != SQLITE_OK && rc != SQLITE_BUSY;
    if (failed && rc != lastError) log_.Write(std::string("store: checkpoint failed: ") + sqlite3_errmsg(db));
    lastError = rc;
    retry = !complete && !failed;  // after a failure, wait for the next write
    lock.lock();
    caughtUp_ = complete && writesSinceCheckpoint_ == 0;
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

bool SqliteStore::WalCaughtUp() const {
  std::lock_guard lock(mutex_);
  return caughtUp_ && writesSinceCheckpoint_ == 0;
}

void SqliteStore::NoteWrite() {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    int n = ++writesSinceCheckpoint_;
    wake = n == 1 || n == kCheckpointAfterWrites;  // wake from idle, or cut a long burst short
  }
  if (wake) wake_.notify_one();
}

void SqliteStore::Finish(sqlite3_stmt* stmt) {
  assert(stmt);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) {
    if (failing_) log_.Write("store: writes to " + path_ + " work again");
    failing_ = false;
    NoteWrite();
  } else if (!failing_) {
    failing_ = true;
    log_.Write("store: write to " + path_ + " failed: " + sqlite3_errmsg(db_));
  }
}

void SqliteStore::SetInt(std::string_view key, int v) {
  cache_.SetInt(key, v);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreKind::Int));
  sqlite3_bind_int(upsert_, 3, v);
  Finish(upsert_);
}

void SqliteStore::SetFloat(std::string_view key, float v) {
  cache_.SetFloat(key, v);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreKind::Float));
  sqlite3_bind_double(upsert_, 4, v);
  Finish(upsert_);
}

void SqliteStore::SetString(std::string_view key, std::string_view v) {
  cache_.SetString(key, v);
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(StoreKind::Text));
  BindText(upsert_, 5, v);
  Finish(upsert_);
}

void SqliteStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  BindText(delete_, 1, key);
  Finish(delete_);
}

void SqliteStore::DeleteAll() {
  cache_.DeleteAll();
  Finish(deleteAll_);
}

}  // namespace engine
