// One registered picture drawn alone into a file (the web app's icons and its loading logo
// are made this way at build time). Main thread; needs no window.
#pragma once

#include <string>

namespace engine {

class ArtRegistry;

// Draws the picture `name` filling a width x height PNG with its alpha kept (a picture
// leaves what it does not cover transparent). The picture is painted in units where the
// longer side is kArtPictureUnits long, so line widths scale with the file and a small
// icon looks like a large one. False (and `error` set) for an unknown name, a size outside
// 1..4096 or a file that cannot be written.
inline constexpr float kArtPictureUnits = 1024.0f;
bool SaveArtPicture(const ArtRegistry& art, const std::string& name, int width, int height, const std::string& path,
                    std::string& error);

}  // namespace engine
