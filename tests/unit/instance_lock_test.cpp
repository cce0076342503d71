// One game per data directory: the second finds the first, however the first ended.
#include "platform/store/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/app/app.h"
#include "platform/app/launcher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::path(::testing::TempDir()) / ("lock-" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(InstanceLockTest, TheSecondFindsTheFirstUntilItEnds) {
  long holder = -1;
  std::string error;
  {
    InstanceLock first, second;
    ASSERT_EQ(first.Acquire(dir_, milliseconds(0), holder, error), InstanceLock::Result::Acquired);
    EXPECT_EQ(second.Acquire(dir_, milliseconds(100), holder, error), InstanceLock::Result::HeldByOther);
    EXPECT_EQ(holder, static_cast<long>(getpid()));
    EXPECT_FALSE(second.Held());
  }
  InstanceLock again;
  EXPECT_EQ(again.Acquire(dir_, milliseconds(0), holder, error), InstanceLock::Result::Acquired);
}

// A game killed outright leaves no stale lock.
TEST_F(InstanceLockTest, AKilledHolderLetsGo) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    InstanceLock lock;
    long h;
    std::string e;
    char ok = lock.Acquire(dir_, milliseconds(0), h, e) == InstanceLock::Result::Acquired;
    if (write(fds[1], &ok, 1) != 1) _exit(3);
    for (;;) pause();
  }
  char ok = 0;
  ASSERT_EQ(read(fds[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  long holder = 0;
  std::string error;
  InstanceLock mine;
  EXPECT_EQ(mine.Acquire(dir_, milliseconds(0), holder, error), InstanceLock::Result::HeldByOther);
  EXPECT_EQ(holder, static_cast<long>(pid));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(mine.Acquire(dir_, milliseconds(0), holder, error), InstanceLock::Result::Acquired);
}

// The application refuses to start on a directory in use, with its own exit code,
// instead of playing on a store it cannot keep.
TEST_F(InstanceLockTest, ASecondGameOnTheSameDirectoryStops) {
  AppOptions o;
  o.headless = true;
  o.frames = 1;
  o.dataDir = dir_;
  o.lang = "en";
  App first(o, {});
  std::string error;
  ASSERT_TRUE(first.Init(error)) << error;
  App second(o, {});
  EXPECT_FALSE(second.Init(error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;
  App third(o, {});
  EXPECT_EQ(engine::Launch(third), kExitAlreadyRunning);
}

// An autoplay without a data directory of its own runs while the player's game holds the
// default one, and leaves nothing there nor in its own scratch directory.
TEST_F(InstanceLockTest, AutoplayWithoutADataDirectoryPlaysBesideTheGame) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", (dir_ + "xdg").c_str(), 1);
  const std::string playerDir = App::DefaultDataDir();
  fs::create_directories(playerDir);
  InstanceLock game;
  long holder = 0;
  std::string error;
  ASSERT_EQ(game.Acquire(playerDir, milliseconds(0), holder, error), InstanceLock::Result::Acquired);

  std::string played;
  {
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    GameHooks hooks;
    hooks.autoplay = [&played](App& app) {
      played = app.platform().dataDir;
      return 0;
    };
    App app(o, hooks);
    EXPECT_EQ(engine::Launch(app), 0);
  }
  EXPECT_FALSE(played.empty());
  EXPECT_NE(fs::path(played), fs::path(playerDir));
  EXPECT_FALSE(fs::exists(played)) << "the scratch directory stays behind";
  EXPECT_FALSE(fs::exists(fs::path(playerDir) / "store.sqlite"));
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
