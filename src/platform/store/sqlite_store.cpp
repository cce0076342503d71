#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "platform/base/portable.h"
#include "platform/store/store_salvage.h"

namespace engine {

namespace {

// Opening: each attempt waits this long for a lock; failures that are not a lock get a
// few quick attempts (a disk does not free itself in a second).
constexpr int kOpenBusyMs = 100;
constexpr int kOpenTries = 3;
constexpr auto kOpenPause = std::chrono::milliseconds(100);
// SQLite's automatic checkpoint, when it is the one that runs (pages of WAL). In the
// browser every save copies the changed files whole into the page's database, so the WAL
// is kept to about 128 KB there instead of growing to 4 MB between checkpoints.
constexpr int kAutoCheckpointPages = kHasThreads ? 1000 : 32;
constexpr size_t kLostKeysListed = 20;
constexpr int kFrameBusyMicros = 1000;

int Primary(int code) { return code & 0xff; }

bool IsLock(int code) { return Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED; }

// After these the connection is no use: the next try opens the file again, which also
// sees a permission or a disk that has changed.
bool NeedsNewConnection(int code) {
  switch (Primary(code)) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return true;
    default: return false;
  }
}

std::string Changes(size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

bool NonEmptyFile(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}

// Moves a damaged file (and its WAL) aside under a name not yet taken; empty on failure.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return target;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Log& log, SqliteStoreOptions options)
    : path_(std::move(path)), log_(log), options_(options) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Log& log, SqliteStoreOptions options) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, log, options));
  store->OpenAtStart();
  return store;
}

std::string SqliteStore::Where() const { return EscapeControls(path_); }

void SqliteStore::OpenAtStart() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool wasEmpty = fs::exists(path_, ec) && !NonEmptyFile(path_) && !NonEmptyFile(path_ + "-wal");
  const auto deadline = Clock::now() + options_.busyWait;
  bool movedAside = false;
  StoreFile::Result r;
  for (int tries = 1;; ++tries) {
    std::unique_ptr<StoreFile> file;
    r = StoreFile::Open(path_, StoreFile::Access::ReadWrite, kOpenBusyMs, file);
    if (r.verdict == StoreFile::Verdict::Ok) {
      int code = SQLITE_OK;
      MemoryStore loaded;
      if (file->LoadInto(loaded, log_, r.why, code)) {
        if (wasEmpty && !movedAside) log_.Write("store: " + Where() + " was an empty file; a new store is made in it");
        if (r.adopted) log_.Write("store: " + Where() + " is marked as this game's store");
        if (!movedAside) cache_.ReplaceWith(std::move(loaded));  // a new store after a salvage holds what was saved
        Attach(std::move(file));
        if (movedAside) Commit();  // the salvaged rows are on file before the game starts
        return;
      }
      r = {code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? StoreFile::Verdict::Damaged : StoreFile::Verdict::Unavailable,
           code, r.why};
    }
    switch (r.verdict) {
      case StoreFile::Verdict::Damaged:
        if (movedAside) break;
        if (auto rows = Salvage(r.why)) {
          for (auto& [key, value] : *rows) cache_.Put(key, value);
          pending_.merge(*rows);
          movedAside = true;
          continue;
        }
        return;
      case StoreFile::Verdict::Foreign:
        log_.Write("store: " + Where() + " is not this game's store (" + EscapeControls(r.why) +
                   "); left in place, nothing is saved until it is moved away");
        mode_ = Mode::Frozen;
        return;
      case StoreFile::Verdict::Newer:
        log_.Write("store: " + Where() + " was written by a newer version of the game (" + EscapeControls(r.why) +
                   "); left as it is, nothing is saved this run");
        mode_ = Mode::Frozen;
        return;
      case StoreFile::Verdict::NotAFile:
        log_.Write("store: cannot use " + Where() + ": " + EscapeControls(r.why) +
                   ", not a regular file; left as it is, nothing is saved this run");
        mode_ = Mode::Frozen;
        return;
      default: break;
    }
    const bool lock = IsLock(r.code);
    // A read-only file stays read-only for a while: it is read at once, and retried later.
    if (Primary(r.code) == SQLITE_READONLY) break;
    if ((lock && Clock::now() < deadline) || (!lock && tries < kOpenTries)) {
      std::this_thread::sleep_for(lock ? std::chrono::milliseconds(50) : kOpenPause);
      continue;
    }
    break;
  }

  // The file cannot be opened for writing now. It is never moved for that: read what it
  // holds if possible, and keep trying to write.
  failing_ = true;
  failingSince_ = lastReopen_ = Clock::now();
  loggedCause_ = Primary(r.code);
  const std::string cause = EscapeControls(r.why);
  if (!fs::exists(path_, ec)) {
    log_.Write("store: cannot create " + Where() + " (" + cause + "); playing unsaved, saving is retried");
    return;
  }
  std::string why;
  MemoryStore loaded;
  if (ReadWithoutWriting(loaded, r.code, why)) {
    cache_.ReplaceWith(std::move(loaded));
    log_.Write("store: cannot write " + Where() + " (" + cause + "); playing on its values, saving is retried");
    return;
  }
  log_.Write("store: cannot read " + Where() + " (" + cause + "; " + EscapeControls(why) +
             "); playing on start values, nothing is written to it until it can be read");
  mode_ = Mode::Unread;
}

bool SqliteStore::ReadWithoutWriting(MemoryStore& into, int openCode, std::string& why) {
  std::unique_ptr<StoreFile> file;
  StoreFile::Result r;
  // A file we may not write is read without making any side file when there is no journal
  // to replay (SQLite would make them with the file's read-only mode).
  const bool noJournal = !StoreFile::HasJournal(path_);
  if (Primary(openCode) == SQLITE_READONLY && noJournal) {
    r = StoreFile::Open(path_, StoreFile::Access::Immutable, kOpenBusyMs, file);
  } else {
    r = StoreFile::Open(path_, StoreFile::Access::ReadOnly, kOpenBusyMs, file);
    // Without a WAL to replay, the main file alone holds everything (a directory where
    // not even SQLite's WAL index can be made needs this). Never past a lock: its holder
    // may be writing the file.
    if (r.verdict != StoreFile::Verdict::Ok && !IsLock(r.code) && noJournal)
      r = StoreFile::Open(path_, StoreFile::Access::Immutable, kOpenBusyMs, file);
  }
  if (r.verdict != StoreFile::Verdict::Ok) {
    why = r.why;
    return false;
  }
  int code = SQLITE_OK;
  return file->LoadInto(into, log_, why, code);
}

std::optional<StoreChanges> SqliteStore::Salvage(const std::string& why) {
  std::string aside = MoveAside(path_);
  if (aside.empty()) {
    log_.Write("store: " + Where() + " is damaged (" + EscapeControls(why) +
               ") and cannot be moved aside; left as it is, nothing is saved this run");
    mode_ = Mode::Frozen;
    return std::nullopt;
  }
  StoreChanges rows = StoreSalvage::Recover(aside);
  std::error_code ec;
  std::filesystem::remove(aside + "-shm", ec);  // the WAL index its reading made
  salvaged_ = static_cast<int>(rows.size());
  log_.Write("store: " + Where() + " is damaged (" + EscapeControls(why) + "); moved to " + EscapeControls(aside) +
             ", " + std::to_string(rows.size()) + (rows.size() == 1 ? " value" : " values") +
             " recovered into a new store");
  return rows;
}

void SqliteStore::Attach(std::unique_ptr<StoreFile> file) {
  file_ = std::move(file);
  // A frame waits for a lock at most a millisecond: past that the commit fails and the
  // next frame retries.
  file_->SetBriefBusyWait(kFrameBusyMicros);
  mode_ = Mode::Writing;
  if (options_.checkpoint == StoreCheckpoint::Thread && !checkpointer_) checkpointer_ = StartWalCheckpointer(path_, log_);
  file_->SetAutoCheckpoint(checkpointer_ ? 0 : kAutoCheckpointPages);
}

bool SqliteStore::TryReopen() {
  const auto now = Clock::now();
  if (now - lastReopen_ < options_.reopenEvery) return false;
  lastReopen_ = now;
  std::unique_ptr<StoreFile> file;
  auto r = StoreFile::Open(path_, StoreFile::Access::ReadWrite, 0, file);
  if (r.verdict != StoreFile::Verdict::Ok) {
    Failed(r.code ? r.code : SQLITE_CANTOPEN, r.why);
    return false;
  }
  Attach(std::move(file));
  return true;
}

void SqliteStore::TryRead() {
  const auto now = Clock::now();
  if (now - lastReopen_ < options_.reopenEvery) return;
  lastReopen_ = now;
  std::unique_ptr<StoreFile> file;
  auto r = StoreFile::Open(path_, StoreFile::Access::ReadWrite, 0, file);
  MemoryStore loaded;
  if (r.verdict == StoreFile::Verdict::Ok) {
    int code = SQLITE_OK;
    if (file->LoadInto(loaded, log_, r.why, code)) {
      staged_ = std::move(loaded);
      Attach(std::move(file));
      return;
    }
    r = {code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? StoreFile::Verdict::Damaged : StoreFile::Verdict::Unavailable,
         code, r.why};
  }
  switch (r.verdict) {
    case StoreFile::Verdict::Damaged:
      if (auto rows = Salvage(r.why)) {
        for (const auto& [key, value] : *rows) loaded.Put(key, value);
        staged_ = std::move(loaded);
        stagedRows_ = std::move(*rows);  // for the new file, made by a commit
        mode_ = Mode::Retrying;
        lastReopen_ = {};
      }
      return;
    case StoreFile::Verdict::Foreign:
    case StoreFile::Verdict::Newer:
    case StoreFile::Verdict::NotAFile:
      log_.Write("store: " + Where() + " cannot be used (" + EscapeControls(r.why) + "); nothing is saved this run");
      mode_ = Mode::Frozen;
      return;
    default: break;
  }
  std::string why;
  if (!IsLock(r.code) && ReadWithoutWriting(loaded, r.code, why)) {
    staged_ = std::move(loaded);
    mode_ = Mode::Retrying;
    return;
  }
  Failed(r.code ? r.code : SQLITE_CANTOPEN, r.why);
}

// The file's values win over the start values the game played on while it could not be
// read: a change made meanwhile is kept only where the file holds nothing for its key.
void SqliteStore::AdoptFileValues() {
  if (!staged_) return;
  MemoryStore file = std::move(*staged_);
  staged_.reset();
  size_t kept = 0, dropped = 0;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (file.HasKey(it->first) || it->second.kind == StoreKind::Absent) {
      dropped += file.HasKey(it->first);
      it = pending_.erase(it);
      continue;
    }
    file.Put(it->first, it->second);
    ++kept;
    ++it;
  }
  const bool cleared = std::exchange(clearPending_, false);
  cache_.ReplaceWith(std::move(file));
  pending_.merge(stagedRows_);
  stagedRows_.clear();
  log_.Write("store: " + Where() + " can be read now; its values replace the start values (" + Changes(kept) +
             " made meanwhile kept, " + std::to_string(dropped) + " dropped where the file holds its own value" +
             (cleared ? ", a clear of every key dropped" : "") + ")");
}

SqliteStore::~SqliteStore() {
  if (mode_ == Mode::Unread) {
    lastReopen_ = {};  // one more try to read it, now
    TryRead();
  }
  AdoptFileValues();
  if (Pending() > 0 && (mode_ == Mode::Writing || mode_ == Mode::Retrying)) {
    lastReopen_ = {};  // one more try, now
    if (mode_ == Mode::Retrying) TryReopen();
    if (file_) file_->SetBusyTimeout(static_cast<int>(options_.quitWait.count()));
    Commit();
  }
  if (Pending() > 0) {
    std::string keys;
    size_t listed = 0;
    if (clearPending_) keys = " (clearing every key)", ++listed;
    for (auto it = pending_.begin(); it != pending_.end() && listed < kLostKeysListed; ++it, ++listed)
      keys += (keys.empty() ? " " : ", ") + ("\"" + EscapeControls(it->first) + "\"");
    if (Pending() > listed) keys += ", ...";
    log_.Write("store: quitting with " + Changes(Pending()) + " not saved to " + Where() + ", lost:" + keys);
  }
  checkpointer_.reset();  // joined before the last checkpoint
  if (file_) file_->CheckpointAndTruncate();
}

// ---------------------------------------------------------------- reads and writes

void SqliteStore::CheckKind(std::string_view key, bool wantText) const {
  const StoreKind k = cache_.KindOf(key);
  if (k == StoreKind::Absent || (k == StoreKind::Text) == wantText || kindLogged_.count(key)) return;
  kindLogged_.emplace(key);
  log_.Write("store: key \"" + EscapeControls(key) + "\" holds " + (wantText ? "a number" : "a text") +
             " but is read as " + (wantText ? "a text" : "a number") + "; read as absent");
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
  CheckKind(key, false);
  return cache_.GetInt(key, fallback);
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  CheckKind(key, false);
  return cache_.GetFloat(key, fallback);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
  CheckKind(key, true);
  return cache_.GetString(key, fallback);
}

void SqliteStore::Change(std::string_view key, StoreValue v) {
  auto it = pending_.find(key);
  if (it != pending_.end()) it->second = std::move(v);
  else pending_.emplace(std::string(key), std::move(v));
}

void SqliteStore::SetInt(std::string_view key, int v) {
  cache_.SetInt(key, v);
  Change(key, {StoreKind::Int, v, 0, {}});
}

void SqliteStore::SetFloat(std::string_view key, float v) {
  cache_.SetFloat(key, v);
  Change(key, {StoreKind::Float, 0, v, {}});
}

void SqliteStore::SetString(std::string_view key, std::string_view v) {
  cache_.SetString(key, v);
  Change(key, {StoreKind::Text, 0, 0, std::string(v)});
}

void SqliteStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  Change(key, {});
}

void SqliteStore::DeleteAll() {
  cache_.DeleteAll();
  pending_.clear();
  clearPending_ = true;
}

// ---------------------------------------------------------------- commits

bool SqliteStore::Commit() {
  // A late read is adopted one commit later, so the game can first let go of its state.
  if (staged_) {
    AdoptFileValues();
  } else if (mode_ == Mode::Unread) {
    TryRead();
    if (mode_ == Mode::Unread || staged_) return Pending() == 0;
  }
  if (Pending() == 0) return true;
  if (mode_ == Mode::Frozen) return false;
  if (mode_ == Mode::Retrying && !TryReopen()) return false;
  const int rc = file_->Write(clearPending_, pending_);
  if (rc != SQLITE_OK) {
    Failed(rc, sqlite3_errstr(rc));
    if (NeedsNewConnection(rc)) {
      file_.reset();
      mode_ = Mode::Retrying;
      lastReopen_ = Clock::now();
    }
    return false;
  }
  ++commits_;
  if (checkpointer_) checkpointer_->NoteCommit();
  if (failing_) log_.Write("store: saving to " + Where() + " works again (" + Changes(Pending()) + " saved)");
  pending_.clear();
  clearPending_ = false;
  failing_ = false;
  loggedCause_ = 0;
  return true;
}

void SqliteStore::Failed(int code, const std::string& why) {
  if (!failing_) {
    failing_ = true;
    failingSince_ = Clock::now();
  }
  if (Primary(code) == loggedCause_) return;
  loggedCause_ = Primary(code);
  log_.Write("store: cannot save to " + Where() + " (" + EscapeControls(why) + "); " + Changes(Pending()) +
             " waiting, retried with every commit");
}

bool SqliteStore::CannotSave() const {
  if (mode_ == Mode::Frozen || mode_ == Mode::Unread || staged_) return true;
  return failing_ && Pending() > 0 && Clock::now() - failingSince_ >= options_.noticeAfter;
}

}  // namespace engine
