// Small drawing helpers shared by the game's pictures (art painters): colour tinting and
// mixing, and positions in a picture's own proportions. Pure functions, any thread.
// `using namespace art;` also brings the painter's types (Color, Painter, Rect, Vec2).
#pragma once

#include <algorithm>

#include "platform/base/math.h"
#include "platform/draw/art.h"

namespace game::art {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// The renderer's tint applied to a colour of the picture.
inline Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
inline Color Mix(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
inline Color Lighter(Color c, float k = 0.35f) { return Mix(c, Color::RGB(0xFFFFFF, c.a), k); }
inline Color Darker(Color c, float k = 0.3f) { return Mix(c, Color::RGB(0x000000, c.a), k); }

// u, v in [0, 1] across the rectangle, from its lower left corner.
inline Vec2 At(Rect r, float u, float v) { return {r.x + r.w * u, r.y + r.h * v}; }
inline float Small(Rect r) { return std::min(r.w, r.h); }
// The rectangle shrunk by the share k of its size on every side.
inline Rect Inset(Rect r, float k) { return {r.x + r.w * k, r.y + r.h * k, r.w * (1 - 2 * k), r.h * (1 - 2 * k)}; }

}  // namespace game::art
