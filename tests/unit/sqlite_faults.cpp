/*
 * Replaces five system calls of SQLite's unix VFS with wrappers that consult one shared state and
 * then either fail with an errno or pass the call on to the saved original. Writes and truncations
 * draw on a byte budget through Grow, and shrinking or unlinking pays back into it. The
 * constructor must run before any trouble is set, since it resets that state.
 */
#include "sqlite_faults.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

namespace engine::testing {

namespace {

using OpenFn = int (*)(const char*, int, int);
using Pwrite64Fn = ssize_t (*)(int, const void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using FtruncateFn = int (*)(int, off_t);
using UnlinkFn = int (*)(const char*);

struct Trouble {
  int64_t freeBytes = -1;
  std::string readOnlyFile;
  std::string readOnlyDir;
  OpenFn open = nullptr;
  Pwrite64Fn pwrite64 = nullptr;
  WriteFn write = nullptr;
  FtruncateFn ftruncate = nullptr;
  UnlinkFn unlink = nullptr;
};
Trouble g;  // the system calls SQLite makes carry no context: the trouble is process-wide

sqlite3_vfs* Unix() { return sqlite3_vfs_find("unix"); }

// Matches direct children only, by text: for "/d", "/d/a" matches but "/d/a/b" and "/dx" do not.
bool InReadOnlyDir(const char* path) {
  if (g.readOnlyDir.empty()) return false;
  std::string p(path);
  return p.size() > g.readOnlyDir.size() && p.compare(0, g.readOnlyDir.size(), g.readOnlyDir) == 0 &&
         p[g.readOnlyDir.size()] == '/' && p.find('/', g.readOnlyDir.size() + 1) == std::string::npos;
}

off_t SizeOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? st.st_size : 0;
}

// True if growing the file behind `fd` to `end` bytes fits; takes the space.
bool Grow(int fd, off_t end) {
  if (g.freeBytes < 0) return true;
  const off_t growth = end - SizeOf(fd);
  // Overwriting bytes the file already has costs nothing, so it works even with 0 free.
  if (growth <= 0) return true;
  // All or nothing: with 100 free, a 4096-byte file may grow to 4196, but 4197 fails and takes
  // nothing.
  if (growth > g.freeBytes) return false;
  g.freeBytes -= growth;
  return true;
}

int Open(const char* path, int flags, int mode) {
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (writing && !g.readOnlyFile.empty() && g.readOnlyFile == path) return errno = EACCES, -1;
  // An existing file passes even with O_CREAT, as nothing would be made.
  if ((flags & O_CREAT) && InReadOnlyDir(path) && access(path, F_OK) != 0) return errno = EACCES, -1;
  return g.open(path, flags, mode);
}

ssize_t Pwrite64(int fd, const void* buf, size_t n, off_t off) {
  if (!Grow(fd, off + static_cast<off_t>(n))) return errno = ENOSPC, -1;
  return g.pwrite64(fd, buf, n, off);
}

ssize_t Write(int fd, const void* buf, size_t n) {
  if (!Grow(fd, lseek(fd, 0, SEEK_CUR) + static_cast<off_t>(n))) return errno = ENOSPC, -1;
  return g.write(fd, buf, n);
}

int Ftruncate(int fd, off_t size) {
  const off_t before = SizeOf(fd);
  if (!Grow(fd, size)) return errno = ENOSPC, -1;
  // Credited only under a limit: added to -1, it would turn "no limit" into a small budget.
  if (size < before && g.freeBytes >= 0) g.freeBytes += before - size;
  return g.ftruncate(fd, size);
}

int Unlink(const char* path) {
  if (InReadOnlyDir(path)) return errno = EACCES, -1;
  struct stat st;
  // The size must be read before the unlink, while the path still resolves.
  const bool known = g.freeBytes >= 0 && stat(path, &st) == 0;
  int rc = g.unlink(path);
  if (rc == 0 && known) g.freeBytes += st.st_size;
  return rc;
}

template <class Fn>
void Replace(const char* name, Fn mine, Fn& original) {
  sqlite3_vfs* vfs = Unix();
  // Fetched before the replacement goes in; afterwards the lookup would return `mine`, which would
  // then call itself.
  original = reinterpret_cast<Fn>(vfs->xGetSystemCall(vfs, name));
  [[maybe_unused]] int rc = vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(mine));
  assert(rc == SQLITE_OK && original);
}

}  // namespace

SqliteFaults::SqliteFaults() {
  g = Trouble{};
  Replace("open", &Open, g.open);
  Replace("pwrite64", &Pwrite64, g.pwrite64);
  Replace("write", &Write, g.write);
  Replace("ftruncate", &Ftruncate, g.ftruncate);
  Replace("unlink", &Unlink, g.unlink);
}

SqliteFaults::~SqliteFaults() {
  sqlite3_vfs* vfs = Unix();
  vfs->xSetSystemCall(vfs, nullptr, nullptr);  // every call back to SQLite's own
  // Last, because wrappers still installed would call through null pointers.
  g = Trouble{};
}

void SqliteFaults::SetFreeBytes(int64_t bytes) { g.freeBytes = bytes; }
void SqliteFaults::SetReadOnlyFile(std::string path) { g.readOnlyFile = std::move(path); }
void SqliteFaults::SetReadOnlyDir(std::string dir) { g.readOnlyDir = std::move(dir); }
// Resets field by field to keep the saved calls, which the installed wrappers still need.
void SqliteFaults::Clear() {
  g.freeBytes = -1;
  g.readOnlyFile.clear();
  g.readOnlyDir.clear();
}

}  // namespace engine::testing
