// The store's background WAL checkpoint: a thread on its own connection that copies the
// WAL into the database file in the gaps between commits, so the fsync that a checkpoint
// needs (about 10 ms) never lands in a frame. SqliteStore owns it; builds without
// threads (BRICKSPELL_STORE_THREADS off) have none and let SQLite checkpoint inside a
// commit instead (sqlite_store.h).
//
// Calls: NoteCommit() from the main thread after each commit; CaughtUp() from any
// thread. Destruction stops and joins the thread.
#pragma once

#include <memory>
#include <string>

#include "platform/base/log.h"

namespace engine {

class WalCheckpointer {
 public:
  virtual ~WalCheckpointer() = default;
  virtual void NoteCommit() = 0;
  // True once a checkpoint has copied every commit so far into the file.
  virtual bool CaughtUp() const = 0;
};

// Starts the thread for the store file at `path`, or returns null when this build has
// no threads.
std::unique_ptr<WalCheckpointer> StartWalCheckpointer(const std::string& path, Log& log);

}  // namespace engine
