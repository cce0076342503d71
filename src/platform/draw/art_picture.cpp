/*
 * Paints one registered picture into an offscreen surface of the asked size, reads its pixels back
 * and writes them to a file, stopping with a message in `error` at the first step that fails.
 */
#include "platform/draw/art_picture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/draw/art.h"
#include "platform/draw/picture_file.h"
#include "platform/draw/sdl_painter.h"

namespace engine {

bool SaveArtPicture(const ArtRegistry& art, const std::string& name, int width, int height, const std::string& path,
                    std::string& error) {
  const ArtPainter* paint = art.Find(name);
  if (!paint) {
    error = "no picture named '" + name + "'";
    return false;
  }
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    error = "a picture is 1 to 4096 pixels each way";
    return false;
  }
  OffscreenPicture picture(width, height);
  if (!picture.Ok()) {
    error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return false;
  }
  // Pixels per picture unit, taken from the longer side: 512 x 256 gives 0.5, so the picture is
  // handed a rectangle of 1024 x 512 units.
  const float scale = static_cast<float>(std::max(width, height)) / kArtPictureUnits;
  const Rect units{0.0f, 0.0f, static_cast<float>(width) / scale, static_cast<float>(height) / scale};
  SdlPainter& p = picture.painter();
  // Unit y = 0 lands on pixel row `height`, the bottom edge.
  p.SetTransform({scale, 0, 0, -scale, 0, static_cast<float>(height)});  // y up, as every picture is drawn
  (*paint)(p, units, Color::RGB(0xFFFFFF), 0.0f);
  p.Flush();
  int w = 0, h = 0;
  std::vector<uint8_t> px = picture.Pixels(w, h);
  if (px.empty()) {
    error = std::string("cannot read the picture back: ") + SDL_GetError();
    return false;
  }
  return WritePicture(path, px, w, h, error, PictureAlpha::Keep);
}

}  // namespace engine
