// A scratch directory per test for the file store, and a raw SQLite connection to look
// at (or tamper with) the file behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace engine::testing
