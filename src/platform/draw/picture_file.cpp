/*
 * Checks the pixel buffer, wraps it in a borrowed surface, converts that to the layout the file
 * will hold and passes the copy to the encoder chosen by the name. The owning pointers free both
 * surfaces on each way out, and SDL's own error text explains a failed step.
 */
#include "platform/draw/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <memory>

namespace engine {

namespace {

// Only `s` is lowered, so `suffix` must be given in lower case: "SHOT.BMP" matches ".bmp".
bool EndsWith(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

bool WritePicture(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& error,
                  PictureAlpha alpha) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  // SDL only reads the pixels here; the surface borrows them for this call.
  Surface borrowed(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32));
  // The conversion copies without blending, so the colours stay as drawn.
  const bool keep = alpha == PictureAlpha::Keep && !EndsWith(path, ".bmp");
  // A BMP gets RGB24 even when Keep was asked for. A failed borrow passes on as null, so the one
  // check below covers both steps.
  Surface rgb(borrowed ? SDL_ConvertSurfaceFormat(borrowed.get(), keep ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0)
                       : nullptr);
  if (!rgb) {
    error = std::string("cannot prepare the picture: ") + SDL_GetError();
    return false;
  }
  const int rc = EndsWith(path, ".bmp") ? SDL_SaveBMP(rgb.get(), path.c_str()) : IMG_SavePNG(rgb.get(), path.c_str());
  if (rc != 0) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
