// A registered picture drawn alone into a file: the web app's icons. Read back to see that
// the round-cornered icon leaves its corners clear and the maskable one fills every pixel.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "menu/AppIconArt.h"
#include "platform/draw/art.h"
#include "platform/draw/art_picture.h"

namespace {

class ArtPictureTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bs-art-" + std::to_string(getpid()));
  engine::ArtRegistry art;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    game::RegisterAppIconArt(art);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Alpha at the corner and at the centre of the picture written for `name`.
  std::pair<int, int> CornerAndCentreAlpha(const std::string& name, int side) {
    const std::string path = (dir / (name + ".png")).string();
    std::string error;
    EXPECT_TRUE(engine::SaveArtPicture(art, name, side, side, path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {-1, -1};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, side);
    EXPECT_EQ(rgba->h, side);
    auto alpha = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    std::pair<int, int> got{alpha(0, 0), alpha(side / 2, side / 2)};
    SDL_FreeSurface(rgba);
    return got;
  }
};

TEST_F(ArtPictureTest, IconsAtEverySizeTheManifestDeclares) {
  struct Case {
    const char* name;
    int side;
    int corner;  // the alpha expected in the corner
  };
  for (const Case& c : {Case{"app_icon", 192, 0}, Case{"app_icon", 512, 0}, Case{"app_icon_maskable", 512, 255}}) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.side));
    const auto [corner, centre] = CornerAndCentreAlpha(c.name, c.side);
    EXPECT_EQ(corner, c.corner);
    EXPECT_EQ(centre, 255);
  }
}

TEST_F(ArtPictureTest, RefusesAnUnknownPictureAndASizeOutOfRange) {
  std::string error;
  EXPECT_FALSE(engine::SaveArtPicture(art, "no_such_picture", 64, 64, (dir / "a.png").string(), error));
  EXPECT_EQ(error, "no picture named 'no_such_picture'");
  for (const auto& [w, h] : {std::pair{0, 64}, std::pair{64, -1}, std::pair{4097, 64}}) {
    error.clear();
    EXPECT_FALSE(engine::SaveArtPicture(art, "app_icon", w, h, (dir / "a.png").string(), error)) << w << "x" << h;
    EXPECT_EQ(error, "a picture is 1 to 4096 pixels each way");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

}  // namespace
