// Screenshots on disk: what WritePicture writes is read back pixel for pixel, in both forms.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/picture_file.h"

namespace {

// 3 x 2, rows top to bottom; the alpha values must not reach the file.
const std::vector<uint8_t> kPixels = {
    255, 0,   0,   255, /**/ 0,  255, 0,   0, /**/ 0,   0,  255, 128,
    10,  20,  30,  255, /**/ 40, 50,  60,  7, /**/ 250, 251, 252, 255,
};

// Gives each test a directory of its own making and removes it with its contents afterwards. The
// process id in the name keeps test processes that run at the same time apart.
class PictureFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bs-pictures-" + std::to_string(getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PictureFileTest, PngAndBmpReadBackAsDrawnWithoutAlpha) {
  for (const char* name : {"shot.png", "shot.BMP"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    std::string error;
    ASSERT_TRUE(engine::WritePicture(path, kPixels, 3, 2, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on both byte orders, so they can
    // be compared with kPixels one by one, whatever format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        // Rows of a surface may be padded, so they are stepped by pitch, while kPixels is packed
        // with 3 * 4 bytes a row.
        const auto* got = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const uint8_t* want = kPixels.data() + (y * 3 + x) * 4;
        // Alpha must read 255 even where kPixels holds 0, 128 or 7. The bytes are widened to int
        // so that a failure prints numbers, not characters.
        EXPECT_EQ((std::vector<int>{got[0], got[1], got[2], got[3]}), (std::vector<int>{want[0], want[1], want[2], 255}))
            << "pixel " << x << "," << y;
      }
    SDL_FreeSurface(rgba);
  }
}

TEST_F(PictureFileTest, PngKeepsAlphaWhenAskedAndBmpNeverHasIt) {
  for (const char* name : {"keep.png", "keep.bmp"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    std::string error;
    ASSERT_TRUE(engine::WritePicture(path, kPixels, 3, 2, error, engine::PictureAlpha::Keep)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const bool png = std::string(name).ends_with(".png");
    for (int i = 0; i < 6; ++i) {
      const auto* got = static_cast<const uint8_t*>(rgba->pixels) + (i / 3) * rgba->pitch + (i % 3) * 4;
      // Pixel 4, for example, has its alpha at byte 19, which is 7: the PNG must give 7 and the
      // BMP 255.
      EXPECT_EQ(got[3], png ? kPixels[static_cast<std::size_t>(i) * 4 + 3] : 255) << "pixel " << i;
    }
    SDL_FreeSurface(rgba);
  }
}

TEST_F(PictureFileTest, RefusesNoPictureAndAnUnwritablePath) {
  std::string error;
  // A 3 x 3 picture needs 36 bytes and kPixels has 24, so the size is checked against the buffer
  // before anything is read.
  EXPECT_FALSE(engine::WritePicture((dir / "a.png").string(), kPixels, 3, 3, error)) << "too few pixels";
  EXPECT_EQ(error, "no picture to write");
  EXPECT_FALSE(engine::WritePicture((dir / "a.png").string(), kPixels, 0, 2, error));
  // Cleared so that the text of the earlier refusal cannot be mistaken for the next one.
  error.clear();
  // The parent directory does not exist, and WritePicture reports that instead of creating it.
  EXPECT_FALSE(engine::WritePicture((dir / "missing" / "a.png").string(), kPixels, 3, 2, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
