// A scratch directory per test for the file store, and a raw SQLite connection to look
// at (or tamper with) the file behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/log.h"
#include "platform/store/sqlite_store.h"

namespace engine::testing {

namespace fs = std::filesystem;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
inline std::string Key(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs SQL on its own connection; the first column of the last row, or "error: ...".
inline std::string Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    out = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, 1000);
    auto row = [](void* o, int n, char** v, char**) {
      *static_cast<std::string*>(o) = n > 0 && v[0] ? v[0] : "";
      return 0;
    };
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), row, &out, &err) != SQLITE_OK) out = std::string("error: ") + (err ? err : "");
    sqlite3_free(err);
  }
  sqlite3_close(db);
  return out;
}

class StoreDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("store-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Options for tests: no waiting anywhere, the notice at once, one thread fewer.
  static SqliteStoreOptions Quick() {
    SqliteStoreOptions o;
    o.checkpoint = StoreCheckpoint::InCommit;
    o.busyWait = std::chrono::milliseconds(0);
    o.quitWait = std::chrono::milliseconds(0);
    o.reopenEvery = std::chrono::milliseconds(0);
    o.noticeAfter = std::chrono::milliseconds(0);
    return o;
  }
  // Lines of the log since the last call that contain `part`.
  int LinesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : log_.Drain()) n += line.find(part) != std::string::npos;
    return n;
  }

  fs::path dir_;
  std::string path_;
  Log log_{false};
};

// Another process holds the file with an exclusive lock for `holdMs` (a backup tool, a
// second game); returns its pid once the lock is taken, or -1.
inline pid_t HoldLock(const std::string& path, int holdMs) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM kv WHERE key = 'none'", nullptr,
                 nullptr, nullptr);
    char ok = 1;
    if (write(fds[1], &ok, 1) != 1) _exit(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  close(fds[1]);
  char ok = 0;
  if (read(fds[0], &ok, 1) != 1) pid = -1;
  close(fds[0]);
  return pid;
}

}  // namespace engine::testing
