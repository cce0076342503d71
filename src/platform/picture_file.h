// Writing a picture (the screenshots) to a file: PNG through SDL_image, or BMP through SDL
// when the name ends in ".bmp". Needs no SDL_Init; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// `rgba`: width * height pixels, 4 bytes each (R, G, B, A), rows top to bottom. The alpha
// channel is dropped (screenshots are opaque): the file holds 8-bit RGB. False (and
// `error` set) if there is no picture or the file cannot be written.
bool WritePicture(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& error);

}  // namespace engine
