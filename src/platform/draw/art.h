// Pictures drawn in code. A Sprite names a picture; the game registers a painter for
// each name at start, and the renderer calls it with the rectangle the picture fills.
// Painters draw through the Painter interface, in the same y-up units as the rectangle
// they are given (the backend maps them to pixels), so one painter serves the world and
// the interface. The registry is owned by the application (Platform::art).
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/widgets.h"

namespace engine {

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void FillRect(Rect r, Color c) = 0;
  virtual void FillRoundRect(Rect r, float radius, Color c) = 0;
  virtual void FillCircle(Vec2 centre, float radius, Color c) = 0;
  // The band from radius - thickness out to radius.
  virtual void FillRing(Vec2 centre, float radius, float thickness, Color c) = 0;
  // The outline in order: convex, or star-shaped around its first point or its centre.
  virtual void FillPolygon(std::span<const Vec2> points, Color c) = 0;
  virtual void Line(Vec2 a, Vec2 b, float width, Color c) = 0;
  // `height` is the letter height (the font size); capitals are centred on `anchor` vertically.
  virtual void Text(std::string_view text, Vec2 anchor, float height, Color c, Align align = Align::Center,
                    Color outline = Color::RGB(0, 0.0f)) = 0;
  // Width the text would take at that height.
  virtual float TextWidth(std::string_view text, float height) = 0;
};

// tint: the renderer's colour (white: as drawn); time: the world's picture time (unscaled seconds,
// standing still while the game is paused), for shimmer.
using ArtPainter = std::function<void(Painter&, Rect dest, Color tint, float time)>;

class ArtRegistry {
 public:
  void Register(std::string name, ArtPainter p) { painters_[std::move(name)] = std::move(p); }
  const ArtPainter* Find(std::string_view name) const {
    auto it = painters_.find(std::string(name));
    return it == painters_.end() ? nullptr : &it->second;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, ArtPainter> painters_;
};

}  // namespace engine
