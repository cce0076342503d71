// An autoplay without a data directory plays in a scratch directory of its own: fresh,
// private, and never a path someone else prepared, such as a link planted at a name the
// game used before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/GameScenes.h"
#include "platform/app/app.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoplayScratch, APlantedLinkIsNeitherFollowedNorTouched) {
  const fs::path root = fs::temp_directory_path() / ("bs_scratch_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "victim");
  // The name the game once derived from its process id, linked to a directory of the player's.
  const fs::path planted = root / ("brickspell-autoplay-" + std::to_string(::getpid()));
  fs::create_directory_symlink(root / "victim", planted);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string kept = oldTmp ? oldTmp : "";
  ::setenv("TMPDIR", root.c_str(), 1);

  fs::path used;
  {
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 1;
    o.seedGiven = true;
    engine::App app(std::move(o), game::MakeGameHooks());
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    app.Frame(1.0f / 60.0f);
    used = fs::path(app.platform().dataDir).parent_path();
    EXPECT_EQ(used.parent_path(), root);
    EXPECT_NE(used, planted);
    EXPECT_FALSE(fs::is_symlink(used));
    struct stat st {};
    ASSERT_EQ(::lstat(used.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "nobody else may enter it";
    EXPECT_TRUE(fs::exists(used / "brickspell.log"));
    EXPECT_FALSE(fs::exists(used / "store.sqlite")) << "a store removed at the end is kept in memory";
  }
  if (oldTmp) ::setenv("TMPDIR", kept.c_str(), 1);
  else ::unsetenv("TMPDIR");

  EXPECT_FALSE(fs::exists(used)) << "the scratch directory goes at the end";
  EXPECT_TRUE(fs::is_symlink(planted)) << "another user's link is left alone";
  EXPECT_TRUE(fs::is_empty(root / "victim")) << "nothing written through the link";
  fs::remove_all(root);
}

}  // namespace
