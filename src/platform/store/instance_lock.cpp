#include "platform/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace engine {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(50);

// The holder's process id from the lock file: digits only, else 0.
long ReadHolder(int fd) {
  char buf[24] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  for (ssize_t i = 0; i < n && buf[i] != '\n'; ++i) {
    if (buf[i] < '0' || buf[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (buf[i] - '0');
  }
  return pid;
}

}  // namespace

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);  // closing drops the lock
}

InstanceLock::Result InstanceLock::Acquire(const std::string& dir, std::chrono::milliseconds wait, long& holder,
                                           std::string& error) {
  holder = 0;
  const std::string path = dir + "brickspell.lock";
  bool writable = true;
  // Non-blocking: opening a FIFO planted under the lock's name must not hang the start.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int first = errno;
    writable = false;  // a read-only directory may still hold the file: lock it for reading
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // No file to read is the consequence; the first failure (a read-only directory) is the cause.
    if (fd < 0 && errno == ENOENT) errno = first;
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return Result::Unavailable;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    close(fd);
    return Result::Unavailable;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error = std::strerror(errno);
      close(fd);
      return Result::Unavailable;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      holder = ReadHolder(fd);
      close(fd);
      return Result::HeldByOther;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (writable) {
    std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
      // The lock holds without the id; the other game's message just names no process.
    }
  }
  fd_ = fd;
  return Result::Acquired;
}

}  // namespace engine
