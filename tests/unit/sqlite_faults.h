// A small file system with trouble on demand, under SQLite's own file layer: the unix VFS
// lets its system calls be replaced, so a test can fill the disk, make a file or a
// directory read-only (as root too, where permissions do not stop anyone) and lift the
// trouble again, while SQLite runs its real code paths. Only SQLite's file access is
// affected; one SqliteFaults at a time, main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

class SqliteFaults {
 public:
  SqliteFaults();   // installs the replacements, with no trouble yet
  ~SqliteFaults();  // puts SQLite's own calls back
  SqliteFaults(const SqliteFaults&) = delete;
  SqliteFaults& operator=(const SqliteFaults&) = delete;

  // Bytes that files may still grow by; a write beyond fails with ENOSPC. Negative: no limit.
  void SetFreeBytes(int64_t bytes);
  // Opening this file for writing fails with EACCES (SQLite then opens it read-only).
  void SetReadOnlyFile(std::string path);
  // In this directory no file can be made or removed (EACCES); existing files stay writable.
  void SetReadOnlyDir(std::string dir);
  // Back to a healthy disk.
  void Clear();
};

}  // namespace engine::testing
