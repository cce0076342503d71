// Writing a picture (the screenshots) to a file: PNG through SDL_image, or BMP through SDL
// when the name ends in ".bmp". Needs no SDL_Init; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

enum class PictureAlpha { Drop, Keep };

// `rgba`: width * height pixels, 4 bytes each (R, G, B, A), rows top to bottom. By default
// the alpha channel is dropped (screenshots are opaque) and the file holds 8-bit RGB; with
// PictureAlpha::Keep a PNG holds RGBA. False (and `error` set) if there is no picture or
// the file cannot be written.
bool WritePicture(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& error,
                  PictureAlpha alpha = PictureAlpha::Drop);

}  // namespace engine
