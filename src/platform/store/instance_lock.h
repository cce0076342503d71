// One running game per data directory. Two games on one store would each keep their own
// copy of the player's state in memory and overwrite each other's progress, so the
// second one must find the first and stop.
//
// The lock is an advisory lock (flock) on DIR/brickspell.lock, held by the owner of the
// InstanceLock for the whole run. The kernel drops it when the process ends, however it
// ends, so a crashed game never leaves a stale lock behind. The file holds the process
// id of its holder, for the message. Main thread only.
#pragma once

#include <chrono>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class Result {
    Acquired,
    HeldByOther,  // another running game holds the directory
    Unavailable,  // no lock file can be made (a read-only directory): run without one
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock of `dir` (ending in '/'), waiting up to `wait` for a game that is
  // just quitting. On HeldByOther, `holder` is the other game's process id (0 when
  // unknown); on Unavailable, `error` says why.
  Result Acquire(const std::string& dir, std::chrono::milliseconds wait, long& holder, std::string& error);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
