#include "platform/store/sqlite_store_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, i INTEGER, f REAL, t TEXT"
    ") WITHOUT ROWID";

// The columns of `kv` as PRAGMA table_info reports them: name, type, not null, primary key.
struct Column {
  const char* name;
  const char* type;
  int notNull;
  int pk;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"i", "INTEGER", 0, 0}, {"f", "REAL", 0, 0}, {"t", "TEXT", 0, 0},
};

// A bad row is worth a line each, but a file full of them must not flood the log.
constexpr int kMaxRowLines = 10;

int Primary(int rc) { return rc & 0xff; }

constexpr int kBriefSleepMicros = 50;

bool IsDamage(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }

std::string Text(sqlite3_stmt* stmt, int col) {
  const unsigned char* t = sqlite3_column_text(stmt, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : "";
}

// Runs `sql`, keeping every row's first column in `rows` if given. SQLite result code.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      if (rows) rows->push_back(Text(stmt, 0));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// SQLite takes URIs for read-only opens; these three characters would end or change the path.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// SQLITE_STATIC is safe: every statement is stepped before the call returns. A null
// data pointer would bind SQL NULL, so an empty view gets a real empty string.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// What `path` is when it exists but is no regular file (a symbolic link to one is fine);
// null otherwise. SQLite would block for ever reading a FIFO.
const char* NotRegular(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

bool NonEmpty(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// SQLite makes the WAL and its index with the mode of the main file, so a run that read a
// read-only file once left them read-only; with the file writable again they would make
// every write fail. They get the file's mode back; empty when all is well, else why not.
std::string RepairSideFiles(const std::string& path) {
  struct stat main;
  if (stat(path.c_str(), &main) != 0) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (access(side.c_str(), F_OK) != 0 || access(side.c_str(), W_OK) == 0) continue;
    int err = chmod(side.c_str(), main.st_mode & 0666) == 0 ? 0 : errno;
    if (err == 0 && access(side.c_str(), W_OK) == 0) continue;
    if (err == 0) err = errno;
    return "its side file " + side + " is read-only and cannot be made writable (" + std::strerror(err) + ")";
  }
  return {};
}

// SQLite's message, with the system's reason when it has one ("unable to open database
// file" alone does not tell a read-only directory from a missing one).
std::string Reason(sqlite3* db, const std::string& path) {
  if (!db) return "out of memory";
  std::string why = sqlite3_errmsg(db);
  const int err = sqlite3_system_errno(db);
  const std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
  if (err == ENOENT && access(path.c_str(), F_OK) != 0 && access(dir.c_str(), F_OK) == 0) {
    // SQLite opens the file read-only when it cannot make it: that attempt's "no such file"
    // hides the cause, which is the directory.
    why += access(dir.c_str(), W_OK) != 0 ? std::string(" (") + std::strerror(errno) + ")"
                                          : std::string(" (no file can be made in its directory)");
  } else if (err != 0) {
    why += std::string(" (") + std::strerror(err) + ")";
  }
  return why;
}

}  // namespace

bool StoreFile::HasJournal(const std::string& path) { return NonEmpty(path + "-wal") || NonEmpty(path + "-journal"); }

StoreFile::Result StoreFile::Open(const std::string& path, Access access, int busyMs, std::unique_ptr<StoreFile>& out) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (const char* what = NotRegular(path + suffix))
      return {Verdict::NotAFile, SQLITE_CANTOPEN, std::string(*suffix ? "its side file " + path + suffix : "it") + " is " + what};
  std::unique_ptr<StoreFile> f(new StoreFile);
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = path;
  if (access == Access::ReadWrite) {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else {
    flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    name = "file:" + UriPath(path) + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
  }
  int rc = sqlite3_open_v2(name.c_str(), &f->db_, flags, nullptr);
  if (rc != SQLITE_OK) return {Verdict::Unavailable, rc, Reason(f->db_, path)};
  if (access == Access::ReadWrite) {
    // Nothing is read yet: a read-only file is left before SQLite makes any side file.
    if (f->ReadOnly()) return {Verdict::Unavailable, SQLITE_READONLY, "the file is read-only"};
    if (std::string why = RepairSideFiles(path); !why.empty()) return {Verdict::Unavailable, SQLITE_READONLY, why};
  }
  sqlite3_busy_timeout(f->db_, busyMs);
  sqlite3_wal_autocheckpoint(f->db_, 0);
  Result r = f->Check(access);
  if (r.verdict == Verdict::Ok) out = std::move(f);
  return r;
}

StoreFile::Result StoreFile::Check(Access access) {
  auto failed = [&](int rc, const char* what) {
    return Result{IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable, rc,
                  std::string(what) + ": " + sqlite3_errmsg(db_)};
  };
  // Reading the header tells a database from anything else before a byte is written.
  std::vector<std::string> appId, version, objects;
  if (int rc = Exec(db_, "PRAGMA application_id", &appId)) return failed(rc, "reading the header");
  if (int rc = Exec(db_, "PRAGMA user_version", &version)) return failed(rc, "reading the header");
  if (int rc = Exec(db_, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name", &objects))
    return failed(rc, "reading the schema");
  const long long id = appId.empty() ? 0 : std::atoll(appId[0].c_str());
  const long long ver = version.empty() ? 0 : std::atoll(version[0].c_str());

  bool exact = objects.size() == 1 && objects[0] == "table kv";
  if (exact) {
    sqlite3_stmt* info = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &info, nullptr);
    size_t n = 0;
    while (rc == SQLITE_OK && sqlite3_step(info) == SQLITE_ROW) {
      const Column* c = n < std::size(kColumns) ? &kColumns[n] : nullptr;
      if (!c || Text(info, 1) != c->name || Text(info, 2) != c->type || sqlite3_column_int(info, 3) != c->notNull ||
          sqlite3_column_int(info, 5) != c->pk)
        exact = false;
      ++n;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_OK) return failed(rc, "reading the schema");
    exact = exact && n == std::size(kColumns);
  }

  Result r{Verdict::Ok, SQLITE_OK, {}};
  const bool empty = objects.empty() && (id == 0 || id == kStoreApplicationId);
  if (!empty) {
    if (id == kStoreApplicationId) {
      if (ver > kStoreSchemaVersion)
        return {Verdict::Newer, SQLITE_OK, "schema version " + std::to_string(ver) + " is newer than this game's"};
      if (!exact) return {Verdict::Damaged, SQLITE_CORRUPT, "the store's table is not as this game makes it"};
      r.adopted = ver != kStoreSchemaVersion;
    } else if (id == 0 && ver == 0 && exact) {
      r.adopted = true;  // written before the mark existed
    } else {
      std::string what = id != 0 ? "application id " + std::to_string(id) : "tables:";
      if (id == 0)
        for (size_t i = 0; i < objects.size() && i < 5; ++i) what += " " + objects[i].substr(objects[i].find(' ') + 1);
      return {Verdict::Foreign, SQLITE_OK, what};
    }
  }

  std::vector<std::string> check;
  if (int rc = Exec(db_, "PRAGMA quick_check", &check)) return failed(rc, "quick_check");
  if (check.empty() || check[0] != "ok")
    return {Verdict::Damaged, SQLITE_CORRUPT, "quick_check: " + (check.empty() ? std::string("no answer") : check[0])};
  if (access != Access::ReadWrite) return r;

  std::vector<std::string> mode;
  if (int rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode)) return failed(rc, "journal mode");
  if (mode.empty() || mode[0] != "wal") return {Verdict::Unavailable, SQLITE_IOERR, "journal mode " + (mode.empty() ? "" : mode[0])};
  if (int rc = Exec(db_, "PRAGMA synchronous=NORMAL")) return failed(rc, "synchronous");
  // After a burst has grown the WAL, give the disk back once it rewinds.
  if (int rc = Exec(db_, "PRAGMA journal_size_limit=1048576")) return failed(rc, "journal size limit");

  if (empty || r.adopted) {
    std::string mark = "BEGIN IMMEDIATE; ";
    if (empty) mark += std::string(kCreateTable) + "; ";
    mark += "PRAGMA application_id=" + std::to_string(kStoreApplicationId) +
            "; PRAGMA user_version=" + std::to_string(kStoreSchemaVersion) + "; COMMIT";
    if (int rc = sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr)) {
      Result bad = failed(rc, empty ? "creating the table" : "marking the file");
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return bad;
    }
    r.created = empty;
  }
  std::string error;
  if (!Prepare(error)) return {Verdict::Unavailable, sqlite3_errcode(db_), error};
  return r;
}

bool StoreFile::Prepare(std::string& error) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const all[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO kv (key, kind, i, f, t) VALUES (?1, ?2, ?3, ?4, ?5)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const auto& s : all)
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      error = std::string("preparing ") + s.sql + ": " + sqlite3_errmsg(db_);
      return false;
    }
  return true;
}

StoreFile::~StoreFile() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

bool StoreFile::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool StoreFile::LoadInto(MemoryStore& cache, Log& log, std::string& error, int& code) {
  sqlite3_stmt* select = nullptr;
  code = sqlite3_prepare_v2(db_, "SELECT key, kind, i, f, t FROM kv", -1, &select, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(select);
    std::vector<std::string> objects;
    // A new store opened for reading has no table yet: nothing to load.
    if (Exec(db_, "SELECT name FROM sqlite_schema", &objects) == SQLITE_OK && objects.empty()) return true;
    error = std::string("reading the values: ") + sqlite3_errmsg(db_);
    return false;
  }
  int badRows = 0;
  auto cell = [&](int col) {
    StoreCell c;
    c.type = sqlite3_column_type(select, col);
    if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(select, col);
    if (c.type == SQLITE_FLOAT || c.type == SQLITE_INTEGER) c.f = sqlite3_column_double(select, col);
    if (c.type == SQLITE_TEXT) c.t = Text(select, col);
    return c;
  };
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = Text(select, 0);
    StoreValue v;
    std::string why = "is not a text";
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || !RowValue(cell(1), cell(2), cell(3), cell(4), v, why)) {
      if (++badRows <= kMaxRowLines) log.Write("store: key \"" + EscapeControls(key) + "\" " + why + "; read as absent");
      continue;
    }
    cache.Put(std::move(key), std::move(v));
  }
  sqlite3_finalize(select);
  if (badRows > kMaxRowLines) log.Write("store: " + std::to_string(badRows - kMaxRowLines) + " more keys read as absent");
  if (code != SQLITE_DONE) {
    error = std::string("reading the values: ") + sqlite3_errmsg(db_);
    return false;
  }
  code = SQLITE_OK;
  return true;
}

bool StoreFile::RowValue(const StoreCell& kind, const StoreCell& i, const StoreCell& f, const StoreCell& t,
                         StoreValue& out, std::string& why) {
  const int64_t k = kind.type == SQLITE_INTEGER ? kind.i : -1;
  if (k == static_cast<int>(StoreKind::Int)) {
    if (i.type != SQLITE_INTEGER) return why = "holds no whole number where its int belongs", false;
    if (i.i < INT32_MIN || i.i > INT32_MAX)
      return why = "holds " + std::to_string(i.i) + ", beyond the 32 bits of an int", false;
    out = {StoreKind::Int, static_cast<int>(i.i), 0, {}};
  } else if (k == static_cast<int>(StoreKind::Float)) {
    if (f.type != SQLITE_FLOAT && f.type != SQLITE_INTEGER) return why = "holds no number where its float belongs", false;
    const double d = f.type == SQLITE_INTEGER ? static_cast<double>(f.i) : f.f;
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return why = "holds a number beyond the range of a float", false;
    out = {StoreKind::Float, 0, static_cast<float>(d), {}};
  } else if (k == static_cast<int>(StoreKind::Text)) {
    if (t.type != SQLITE_TEXT) return why = "holds no text where its text belongs", false;
    out = {StoreKind::Text, 0, 0, t.t};
  } else {
    return why = "has an unknown kind", false;
  }
  return true;
}

int StoreFile::Step(sqlite3_stmt* stmt) {
  assert(stmt);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int StoreFile::Write(bool clearAll, const StoreChanges& changes) {
  if (!upsert_) return SQLITE_READONLY;
  int rc = Step(begin_);
  if (rc != SQLITE_OK) return rc;
  if (clearAll) rc = Step(deleteAll_);
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    const StoreValue& v = it->second;
    sqlite3_stmt* stmt = v.kind == StoreKind::Absent ? delete_ : upsert_;
    BindText(stmt, 1, it->first);
    if (v.kind != StoreKind::Absent) sqlite3_bind_int(stmt, 2, static_cast<int>(v.kind));
    if (v.kind == StoreKind::Int) sqlite3_bind_int(stmt, 3, v.i);
    if (v.kind == StoreKind::Float) sqlite3_bind_double(stmt, 4, v.f);
    if (v.kind == StoreKind::Text) BindText(stmt, 5, v.t);
    rc = Step(stmt);
  }
  if (rc == SQLITE_OK) rc = Step(commit_);
  // A failed COMMIT (busy, full) may leave the transaction open: nothing of it may stay.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Step(rollback_);
  return rc;
}

void StoreFile::SetBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

void StoreFile::SetBriefBusyWait(int maxMicros) {
  briefRetries_ = std::max(0, maxMicros / kBriefSleepMicros);
  sqlite3_busy_handler(
      db_,
      [](void* self, int count) {
        if (count >= static_cast<StoreFile*>(self)->briefRetries_) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(kBriefSleepMicros));
        return 1;
      },
      this);
}

void StoreFile::SetAutoCheckpoint(int pages) { sqlite3_wal_autocheckpoint(db_, pages); }

void StoreFile::CheckpointAndTruncate() {
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::string StoreFile::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace engine
