// One connection to the store's SQLite file, checked to be the game's own store before
// anything is read or written. SqliteStore (sqlite_store.h) owns it and decides what to
// do when a file cannot be opened; this class only reports what it found.
//
// The file is ours when it carries our mark (application id kStoreApplicationId and
// schema version kStoreSchemaVersion) and the one table `kv` exactly as we make it. A
// file without a mark whose schema is exactly ours was written before the mark existed:
// it is adopted and marked. A database without any table is a new store (a 0-byte file
// is one): it gets the table and the mark.
//
// Main thread only (the checkpoint thread opens a connection of its own).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// "BRKS" in the file header; `PRAGMA application_id` shows it.
constexpr int32_t kStoreApplicationId = 0x42524B53;
constexpr int32_t kStoreSchemaVersion = 1;

// Changes waiting for the file, by key; a value of kind Absent deletes the key.
using StoreChanges = std::map<std::string, StoreValue, std::less<>>;

// One column of a row as found in the file; `type` is SQLite's fundamental type code
// (1 integer, 2 float, 3 text, 4 blob, 5 null).
struct StoreCell {
  int type = 5;
  int64_t i = 0;
  double f = 0;
  std::string t;
};

class StoreFile {
 public:
  enum class Access {
    ReadWrite,  // creates the file if missing; WAL mode
    ReadOnly,   // reads a file we may not write (the WAL is used if there is one)
    Immutable,  // reads the main file alone: for a directory where not even the WAL
                // index can be made; only right when there is no WAL to replay
  };
  enum class Verdict {
    Ok,
    Damaged,      // not a database, corrupt pages, or our mark on a table we cannot read
    Foreign,      // another program's database: never to be touched
    Newer,        // ours, but from a later schema version: left as it is
    Unavailable,  // anything else (disk full, no permission, locked, read-only): try later
    NotAFile,     // the path (or a side file) is a FIFO, a directory, a device: never opened
  };
  struct Result {
    Verdict verdict = Verdict::Unavailable;
    int code = 0;         // the SQLite result code behind a failure
    std::string why;      // what went wrong, for the log (not yet escaped)
    bool adopted = false; // an unmarked file of ours was marked
    bool created = false; // the table was made just now
  };

  // Opens and checks the file at `path`; on Ok `out` holds the connection. `busyMs` is how
  // long each statement waits for a lock held by another connection.
  // ReadWrite on a file that cannot be written gives Unavailable/SQLITE_READONLY before
  // anything is read, so no side file (WAL, WAL index) is made with the file's read-only
  // mode; side files left read-only by an earlier run get the file's own mode back first.
  static Result Open(const std::string& path, Access access, int busyMs, std::unique_ptr<StoreFile>& out);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // True when SQLite could only open the file for reading (its permissions).
  bool ReadOnly() const;
  // Puts every row into `cache`. A row that is not a value we could have written (an
  // int beyond 32 bits, a text where a number belongs, an unknown kind) is left out with
  // a log line: the key reads as absent. False with `error` set if reading failed.
  bool LoadInto(MemoryStore& cache, Log& log, std::string& error, int& code);
  // One transaction: everything or nothing. Clears the table first if `clearAll`.
  // Returns the SQLite result code (SQLITE_OK when it landed).
  int Write(bool clearAll, const StoreChanges& changes);
  void SetBusyTimeout(int ms);
  // Waits out a lock for at most about `maxMicros` (in short sleeps), then fails: for the
  // commit inside a frame, where the checkpoint thread's brief hold on the WAL index must
  // not fail a commit and a real lock must not stall the frame.
  void SetBriefBusyWait(int maxMicros);
  // SQLite's own checkpoint after a commit that leaves the WAL this many pages long (0: off).
  void SetAutoCheckpoint(int pages);
  // Copies the WAL into the file and empties it (at shutdown).
  void CheckpointAndTruncate();
  // The value a row's kind, i, f and t columns stand for. False with `why` when it is no
  // value we could have written: an int beyond 32 bits, a text where a number belongs...
  static bool RowValue(const StoreCell& kind, const StoreCell& i, const StoreCell& f, const StoreCell& t,
                       StoreValue& out, std::string& why);
  // True when a side file (WAL or rollback journal) holds something to replay: without one
  // the main file alone holds everything and may be read `Immutable`.
  static bool HasJournal(const std::string& path);
  // The message of the last failure on this connection.
  std::string LastError() const;

 private:
  StoreFile() = default;
  Result Check(Access access);
  bool Prepare(std::string& error);
  int Step(sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int briefRetries_ = 0;
};

}  // namespace engine
