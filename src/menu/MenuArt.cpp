// The menu's and boot scene's pictures, drawn in code in the game's palette (ui/Palette.h).
#include <array>
#include <cmath>

#include "menu/MenuScene.h"
#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using engine::kPi;
using namespace art;

// The card's inner colour. Selected fills its middle with the same value, so on a card its gold
// shows as a hollow frame.
constexpr Color kSheet = Color::RGB(0x2E3A60);
constexpr Color kSky = Color::RGB(0x3A2F6B);
constexpr Color kGoldDeep = Color::RGB(0xE09A1A);
constexpr Color kGreenDeep = Color::RGB(0x23945A);
constexpr Color kBrown = Color::RGB(0x9C5B2E);

// A five-pointed star as twelve fan points: the centre, ten rim points 36 degrees apart starting
// straight up, and a closing point. Even rim points lie at `outer`, odd ones at 45 percent of it.
// The outline is not convex, and fanning from the centre is what lets one polygon fill it.
void Star(Painter& p, Vec2 o, float outer, Color c) {
  std::array<Vec2, 12> pts;
  pts[0] = o;  // drawn as a fan around its centre
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    const float rad = i % 2 == 0 ? outer : outer * 0.45f;
    pts[static_cast<std::size_t>(i) + 1] = {o.x + std::cos(a) * rad, o.y + std::sin(a) * rad};
  }
  // Repeats the first rim point, or the last of the ten wedges would be missing and the star would
  // show a gap just right of its top point.
  pts[11] = pts[1];
  p.FillPolygon(pts, c);
}

// ---------------------------------------------------------------- sheets and buttons

void Card(Painter& p, Rect r, Color t, float) {
  // Corners follow 8 percent of the short side but stop at 48: a 900 by 1000 card would get 72 and
  // takes 48, one with a short side of 500 takes 40.
  const float rad = std::min(48.0f, Small(r) * 0.08f);
  p.FillRoundRect({r.x, r.y - 10.0f, r.w, r.h}, rad, Tinted(pal::kDeep.WithAlpha(0.55f), t));
  p.FillRoundRect(r, rad, Tinted(pal::kEdge, t));
  p.FillRoundRect({r.x + 6.0f, r.y + 6.0f, r.w - 12.0f, r.h - 12.0f}, rad - 4.0f, Tinted(kSheet, t));
  // Y grows upwards, so this header strip sits at the card's top. Its inset of 16 and height of
  // 144 are fixed, so a card has to be clearly taller than 160 for the sheet to show beneath it.
  p.FillRoundRect({r.x + 16.0f, r.y + r.h - 160.0f, r.w - 32.0f, 144.0f}, rad - 8.0f, Tinted(pal::kField, t));
}

void CloseIcon(Painter& p, Rect r, Color t, float) {
  p.FillCircle(r.Center() - Vec2{0.0f, 4.0f}, Small(r) * 0.5f, Tinted(Darker(pal::kRed), t));
  p.FillCircle(r.Center(), Small(r) * 0.48f, Tinted(pal::kRed, t));
  const float s = Small(r) * 0.19f;
  const Vec2 c = r.Center();
  p.Line(c - Vec2{s, s}, c + Vec2{s, s}, Small(r) * 0.11f, Tinted(pal::kWhite, t));
  p.Line(c - Vec2{s, -s}, c + Vec2{s, -s}, Small(r) * 0.11f, Tinted(pal::kWhite, t));
}

// A pill in the renderer's colour (the button's own tint) with a darker lip and a shine.
void ButtonShape(Painter& p, Rect r, Color t, float) {
  // `t` is used as the body's colour itself, not as a tint over a palette colour, so callers pass
  // the finished colour, as PlayShape does. The shine takes its strength from t.a, so it fades
  // together with the button.
  const float rad = Small(r) * 0.32f;
  p.FillRoundRect({r.x, r.y - 7.0f, r.w, r.h}, rad, Darker(t, 0.4f));
  p.FillRoundRect(r, rad, t);
  p.FillRoundRect({r.x + r.w * 0.04f, r.y + r.h * 0.56f, r.w * 0.92f, r.h * 0.36f}, rad * 0.7f,
                  pal::kWhite.WithAlpha(0.16f * t.a));
}

// The halo is drawn first and reaches 8 past the rectangle on each side, so the button covers its
// middle. glow runs from 0 to 1, which moves the halo's alpha between 0.25 and 0.5 about once
// every two seconds.
void PlayShape(Painter& p, Rect r, Color t, float time) {
  const float glow = 0.5f + 0.5f * std::sin(time * 3.0f);
  p.FillRoundRect({r.x - 8.0f, r.y - 8.0f, r.w + 16.0f, r.h + 16.0f}, r.h * 0.5f,
                  Tinted(pal::kGold.WithAlpha(0.25f + 0.25f * glow), t));
  ButtonShape(p, r, Tinted(pal::kGreen, t), time);
}

void BadgeShape(Painter& p, Rect r, Color t, float time) {
  const float k = 1.0f + 0.08f * std::sin(time * 6.0f);
  p.FillCircle(r.Center(), Small(r) * 0.5f * k, Tinted(pal::kWhite, t));
  p.FillCircle(r.Center(), Small(r) * 0.42f * k, Tinted(pal::kRed, t));
  p.Text("!", r.Center(), Small(r) * 0.62f, Tinted(pal::kWhite, t));
}

// A gold shape 8 larger than the rectangle is covered by a sheet-coloured one 2 smaller, leaving a
// frame 10 wide that pulses between alpha 0.4 and 1. Whatever belongs inside the frame has to be
// drawn after it.
void Selected(Painter& p, Rect r, Color t, float time) {
  const float a = 0.7f + 0.3f * std::sin(time * 4.0f);
  p.FillRoundRect({r.x - 8.0f, r.y - 8.0f, r.w + 16.0f, r.h + 16.0f}, r.h * 0.38f, Tinted(pal::kGold.WithAlpha(a), t));
  p.FillRoundRect({r.x + 2.0f, r.y + 2.0f, r.w - 4.0f, r.h - 4.0f}, r.h * 0.33f, Tinted(kSheet, t));
}

void BarBack(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, r.h * 0.5f, Tinted(pal::kDeep, t));
  p.FillRoundRect(Inset(r, 0.0f), r.h * 0.5f, Tinted(pal::kInk.WithAlpha(0.9f), t));
}

void BarFill(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, r.h * 0.5f, Tinted(kGoldDeep, t));
  p.FillRoundRect({r.x, r.y + r.h * 0.35f, r.w, r.h * 0.65f}, r.h * 0.4f, Tinted(pal::kGold, t));
}

void Strip(Painter& p, Rect r, Color t, float) { p.FillRect(r, Tinted(pal::kInk.WithAlpha(0.55f), t)); }

// ---------------------------------------------------------------- backgrounds

void Backdrop(Painter& p, Rect r, Color t) {
  // Each band is a flat step of the blend, kDeep at the bottom and kSky at the top. Starts are r.h
  // / 95 apart but bands only r.h / 96 high, so the extra 2 closes the seams: at a height of 1920
  // a band is 22 high and the next starts 20.2 further up.
  const int bands = 96;
  for (int i = 0; i < bands; ++i) {
    const float k = static_cast<float>(i) / (bands - 1);
    p.FillRect({r.x, r.y + r.h * k - 1.0f, r.w, r.h / bands + 2.0f}, Tinted(Mix(pal::kDeep, kSky, k), t));
  }
  // A scatter of stars that never moves.
  for (int i = 0; i < 40; ++i) {
    // Multiples of a golden-ratio step, wrapped into 0 to 1, spread the points evenly without a
    // random source, so every frame computes the same sky. v is squeezed into 0.35 to 0.95, which
    // leaves the lower third bare: star 1 lands at u 0.62, v 0.80.
    const float u = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f);
    const float v = 0.35f + 0.6f * std::fmod(static_cast<float>(i) * 0.7548777f, 1.0f);
    p.FillCircle(At(r, u, v), Small(r) * (i % 3 == 0 ? 0.004f : 0.0025f), Tinted(pal::kWhite.WithAlpha(0.6f), t));
  }
}

void MenuBackground(Painter& p, Rect r, Color t, float) { Backdrop(p, r, t); }

// Twelve wedges start 30 degrees apart and are about 13 degrees wide, so the gaps are a little
// wider than the rays. The time is ignored, so the picture itself does not turn.
void Rays(Painter& p, Rect r, Color t, float) {
  const Vec2 c = r.Center();
  const float len = Small(r) * 0.5f;
  for (int i = 0; i < 12; ++i) {
    const float a0 = static_cast<float>(i) * 2.0f * kPi / 12.0f, a1 = a0 + kPi / 14.0f;
    const std::array<Vec2, 3> wedge{c, c + Vec2{std::cos(a0), std::sin(a0)} * len, c + Vec2{std::cos(a1), std::sin(a1)} * len};
    p.FillPolygon(wedge, Tinted(pal::kViolet.WithAlpha(0.13f), t));
  }
}

// ---------------------------------------------------------------- top bar

void Coin(Painter& p, Rect r, Color t, float) {
  const float s = Small(r) * 0.5f;
  p.FillCircle(r.Center() - Vec2{0.0f, s * 0.08f}, s, Tinted(kGoldDeep, t));
  p.FillCircle(r.Center(), s * 0.92f, Tinted(pal::kGold, t));
  p.FillRing(r.Center(), s * 0.7f, s * 0.1f, Tinted(kGoldDeep, t));
  p.FillRoundRect({r.Center().x - s * 0.12f, r.Center().y - s * 0.4f, s * 0.24f, s * 0.8f}, s * 0.1f,
                  Tinted(kGoldDeep, t));
}

// Shared by StarBox and ChestIcon, which choose the lid's colour. Order matters: the lid begins at
// 0.52 of the height, below the body's top at 0.58, the gold band from 0.50 to 0.56 then hides the
// lid's lower edge, and the lock goes over all three.
void Chest(Painter& p, Rect r, Color t, Color lid) {
  const Rect body{r.x + r.w * 0.1f, r.y + r.h * 0.12f, r.w * 0.8f, r.h * 0.46f};
  p.FillRoundRect(body, r.w * 0.06f, Tinted(kBrown, t));
  p.FillRoundRect({r.x + r.w * 0.08f, r.y + r.h * 0.52f, r.w * 0.84f, r.h * 0.3f}, r.w * 0.12f, Tinted(lid, t));
  p.FillRect({r.x + r.w * 0.1f, r.y + r.h * 0.5f, r.w * 0.8f, r.h * 0.06f}, Tinted(kGoldDeep, t));
  p.FillRoundRect({r.x + r.w * 0.42f, r.y + r.h * 0.38f, r.w * 0.16f, r.h * 0.2f}, r.w * 0.03f, Tinted(pal::kGold, t));
}

void StarBox(Painter& p, Rect r, Color t, float) {
  p.FillCircle(r.Center(), Small(r) * 0.5f, Tinted(kSheet, t));
  Chest(p, Inset(r, 0.14f), t, pal::kViolet);
  Star(p, At(r, 0.5f, 0.78f), Small(r) * 0.2f, Tinted(pal::kGold, t));
}

// ---------------------------------------------------------------- the bottom row's icons

void IconButton(Painter& p, Rect r, Color t, Color face) {
  // The common round base of the bottom row's icons. Callers draw it first and put their glyph on
  // top, since it fills the whole circle.
  const float s = Small(r) * 0.5f;
  p.FillCircle(r.Center() - Vec2{0.0f, s * 0.07f}, s, Tinted(Darker(face, 0.4f), t));
  p.FillCircle(r.Center(), s * 0.96f, Tinted(face, t));
  p.FillCircle(r.Center() + Vec2{0.0f, s * 0.3f}, s * 0.55f, Tinted(pal::kWhite.WithAlpha(0.1f), t));
}

void Upgrades(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kGreen);
  // The arrow's head ends at 0.52 and its shaft reaches up to 0.54, so the two overlap and no seam
  // shows between them.
  const std::array<Vec2, 3> head{At(r, 0.5f, 0.8f), At(r, 0.76f, 0.52f), At(r, 0.24f, 0.52f)};
  p.FillPolygon(head, Tinted(pal::kWhite, t));
  p.FillRect({r.x + r.w * 0.4f, r.y + r.h * 0.24f, r.w * 0.2f, r.h * 0.3f}, Tinted(pal::kWhite, t));
}

void Trophy(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kViolet);
  p.FillRoundRect({r.x + r.w * 0.3f, r.y + r.h * 0.46f, r.w * 0.4f, r.h * 0.32f}, r.w * 0.12f, Tinted(pal::kGold, t));
  p.FillRing(At(r, 0.3f, 0.64f), Small(r) * 0.1f, Small(r) * 0.04f, Tinted(pal::kGold, t));
  p.FillRing(At(r, 0.7f, 0.64f), Small(r) * 0.1f, Small(r) * 0.04f, Tinted(pal::kGold, t));
  p.FillRect({r.x + r.w * 0.46f, r.y + r.h * 0.3f, r.w * 0.08f, r.h * 0.18f}, Tinted(pal::kGold, t));
  p.FillRoundRect({r.x + r.w * 0.34f, r.y + r.h * 0.22f, r.w * 0.32f, r.h * 0.1f}, r.w * 0.03f, Tinted(kGoldDeep, t));
}

void Wheel(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kOrange);
  const Vec2 c = r.Center();
  const float s = Small(r) * 0.3f;
  const Color cols[] = {pal::kRed, pal::kGold, pal::kBlue, pal::kGreen};
  for (int i = 0; i < 8; ++i) {
    // Slices span 45 degrees and take their colour from i % 4, so the four colours run round
    // twice: neighbours differ, and slices 0 and 4, which face each other, are both red.
    const float a0 = static_cast<float>(i) * kPi / 4.0f, a1 = a0 + kPi / 4.0f;
    const std::array<Vec2, 3> w{c, c + Vec2{std::cos(a0), std::sin(a0)} * s, c + Vec2{std::cos(a1), std::sin(a1)} * s};
    p.FillPolygon(w, Tinted(cols[i % 4], t));
  }
  p.FillRing(c, s * 1.08f, s * 0.14f, Tinted(pal::kWhite, t));
  p.FillCircle(c, s * 0.18f, Tinted(pal::kWhite, t));
  const std::array<Vec2, 3> tip{c + Vec2{0.0f, s * 0.95f}, c + Vec2{-s * 0.2f, s * 1.35f}, c + Vec2{s * 0.2f, s * 1.35f}};
  p.FillPolygon(tip, Tinted(pal::kRed, t));
}

void ChestIcon(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kBlue);
  Chest(p, Inset(r, 0.2f), t, Color::RGB(0xC0773F));
}

void Shop(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kPink);
  p.FillRoundRect({r.x + r.w * 0.28f, r.y + r.h * 0.24f, r.w * 0.44f, r.h * 0.4f}, r.w * 0.06f, Tinted(pal::kWhite, t));
  p.FillRing(At(r, 0.5f, 0.64f), Small(r) * 0.13f, Small(r) * 0.04f, Tinted(pal::kWhite, t));
  p.FillCircle(At(r, 0.5f, 0.42f), Small(r) * 0.07f, Tinted(pal::kGold, t));
}

void Gear(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kStone);
  const Vec2 c = r.Center();
  const float s = Small(r) * 0.22f;
  // Teeth are thick spokes from the centre to 1.35 s; the disc drawn next hides all but their
  // ends. The last circle repeats the face colour, kStone, to look like a hole, so it must change
  // with the colour given to IconButton.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    p.Line(c, c + Vec2{std::cos(a), std::sin(a)} * s * 1.35f, s * 0.42f, Tinted(pal::kWhite, t));
  }
  p.FillCircle(c, s, Tinted(pal::kWhite, t));
  p.FillCircle(c, s * 0.45f, Tinted(pal::kStone, t));
}

void Skins(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kViolet);
  const std::array<Vec2, 3> robe{At(r, 0.5f, 0.62f), At(r, 0.72f, 0.22f), At(r, 0.28f, 0.22f)};
  p.FillPolygon(robe, Tinted(pal::kPink, t));
  p.FillCircle(At(r, 0.5f, 0.66f), Small(r) * 0.12f, Tinted(pal::kSkin, t));
  p.FillRoundRect({r.x + r.w * 0.36f, r.y + r.h * 0.7f, r.w * 0.28f, r.h * 0.12f}, r.w * 0.06f, Tinted(pal::kGold, t));
}

void Gamepad(Painter& p, Rect r, Color t, float) {
  IconButton(p, r, t, pal::kCyan);
  p.FillRoundRect({r.x + r.w * 0.22f, r.y + r.h * 0.34f, r.w * 0.56f, r.h * 0.32f}, r.h * 0.14f, Tinted(pal::kInk, t));
  // The two bars share the centre 0.37, 0.495 and so make a cross; moving one means moving the
  // other by the same amount.
  p.FillRect({r.x + r.w * 0.3f, r.y + r.h * 0.47f, r.w * 0.14f, r.h * 0.05f}, Tinted(pal::kWhite, t));
  p.FillRect({r.x + r.w * 0.345f, r.y + r.h * 0.425f, r.w * 0.05f, r.h * 0.14f}, Tinted(pal::kWhite, t));
  p.FillCircle(At(r, 0.62f, 0.53f), Small(r) * 0.035f, Tinted(pal::kRed, t));
  p.FillCircle(At(r, 0.69f, 0.47f), Small(r) * 0.035f, Tinted(pal::kGold, t));
}

// ---------------------------------------------------------------- the campaign map

// A round stone plate with the level's stars along its lower rim (`stars` of them gold).
void LevelPlate(Painter& p, Rect r, Color t, int stars) {
  const Vec2 c = r.Center();
  const float s = Small(r) * 0.5f;
  p.FillCircle(c - Vec2{0.0f, s * 0.08f}, s, Tinted(pal::kDeep, t));
  p.FillCircle(c, s * 0.96f, Tinted(pal::kEdge, t));
  p.FillCircle(c, s * 0.82f, Tinted(stars > 0 ? pal::kBlue : kSheet, t));
  p.FillCircle(c + Vec2{0.0f, s * 0.28f}, s * 0.45f, Tinted(pal::kWhite.WithAlpha(0.08f), t));
  for (int i = 0; i < 3; ++i) {
    // The angles come out as 234, 270 and 306 degrees, lower left to lower right, so stars turn
    // gold from the left: with `stars` at 2 the left and middle ones do. The middle one's points
    // reach about 1.19 s below the centre, outside the rectangle.
    const float a = kPi * (1.5f + (static_cast<float>(i) - 1.0f) * 0.2f);
    const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (s * 0.92f);
    Star(p, at, s * 0.33f, Tinted(pal::kDeep, t));
    Star(p, at, s * 0.26f, Tinted(i < stars ? pal::kGold : pal::kStone.WithAlpha(0.55f), t));
  }
}

// The glow and ring breathe between 0.7 and 1 of their size, while the eight sparks keep their
// distance and turn at 0.8 radians a second, one round in nearly eight seconds.
void LevelLight(Painter& p, Rect r, Color t, float time) {
  const float k = 0.85f + 0.15f * std::sin(time * 4.0f);
  const Vec2 c = r.Center();
  const float s = Small(r) * 0.5f;
  p.FillCircle(c, s * k, Tinted(pal::kGold.WithAlpha(0.18f), t));
  p.FillRing(c, s * 0.8f * k, s * 0.1f, Tinted(pal::kGold.WithAlpha(0.75f), t));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f + time * 0.8f;
    p.FillCircle(c + Vec2{std::cos(a), std::sin(a)} * (s * 0.92f), s * 0.05f, Tinted(pal::kGold, t));
  }
}

// A hill of `top` height (share of r.h) over the whole width, highest at `peak` (share of
// r.w), down to `edge` at both sides: a convex outline, so one polygon fills it.
void Hill(Painter& p, Rect r, float peak, float top, float edge, Color c) {
  constexpr int kSteps = 16;
  std::array<Vec2, kSteps + 3> v{};
  for (int i = 0; i <= kSteps; ++i) {
    const float x = static_cast<float>(i) / kSteps;
    // d is 0 at the peak and 1 at either side; each side is divided by its own width, so both
    // slopes end at `edge` wherever the peak is. `peak` has to stay below 1, as at 1 the right end
    // would divide 0 by 0.
    const float d = x < peak ? (peak - x) / peak : (x - peak) / (1.0f - peak);
    // A parabola from `edge` up to `top`. For Ground's first hill, x 0.625 gives d 0.46 and a
    // height of 0.3 + 0.42 * 0.78 = 0.63. `top` must not be lower than `edge`, or the outline
    // would bend inwards.
    v[static_cast<std::size_t>(i)] = At(r, x, edge + (top - edge) * (1.0f - d * d));
  }
  // The 17 ridge points run left to right, so the bottom corners follow right first, then left;
  // swapped, the outline would cross itself.
  v[kSteps + 1] = At(r, 1.0f, 0.0f);
  v[kSteps + 2] = At(r, 0.0f, 0.0f);
  p.FillPolygon(std::span<const Vec2>(v.data(), v.size()), c);
}

// The map's first ground: two grassy hills the path starts from, with tufts of grass, so it
// reads as land and not as an empty bar.
void Ground(Painter& p, Rect r, Color t, float) {
  Hill(p, r, 0.3f, 0.72f, 0.3f, Tinted(kGreenDeep, t));
  Hill(p, r, 0.65f, 0.58f, 0.2f, Tinted(pal::kGreen, t));
  for (const float x : {0.1f, 0.42f, 0.55f, 0.8f, 0.92f}) {
    // The sine gives each tuft an uneven but fixed foot, from 0.06 of the height at x 0.55 to 0.29
    // at x 0.92, which keeps all five on the nearer hill.
    const Vec2 foot = At(r, x, 0.18f + 0.12f * std::sin(x * 9.0f));
    // Four blades fanning out, the outer ones longest, so a tuft never reads as an arrow.
    for (const float lean : {-16.0f, -6.0f, 6.0f, 16.0f})
      p.Line(foot, foot + Vec2{lean, 18.0f + std::abs(lean) * 0.6f}, 4.0f, Tinted(kGreenDeep, t));
  }
  // The start flag beside the first level.
  const Vec2 pole = At(r, 0.2f, 0.55f);
  p.Line(pole, pole + Vec2{0.0f, r.h * 0.4f}, 6.0f, Tinted(pal::kWhite, t));
  const std::array<Vec2, 3> flag{pole + Vec2{0.0f, r.h * 0.4f}, pole + Vec2{60.0f, r.h * 0.33f}, pole + Vec2{0.0f, r.h * 0.26f}};
  p.FillPolygon(flag, Tinted(pal::kRed, t));
}

void PathDot(Painter& p, Rect r, Color t, float) {
  p.FillCircle(r.Center(), Small(r) * 0.5f, Tinted(pal::kDeep.WithAlpha(0.7f), t));
  p.FillCircle(r.Center(), Small(r) * 0.32f, Tinted(pal::kPale.WithAlpha(0.8f), t));
}

// The tower's top that crowns the last level.
void Castle(Painter& p, Rect r, Color t, float) {
  const Rect body{r.x + r.w * 0.25f, r.y, r.w * 0.5f, r.h * 0.62f};
  p.FillRect(body, Tinted(pal::kStone, t));
  // Battlements are 0.16 of the body wide at a pitch of 0.2, starting at 0.02, so the fifth ends
  // at 0.98 and both sides keep the same margin.
  for (int i = 0; i < 5; ++i)
    p.FillRect({body.x + body.w * (0.02f + 0.2f * static_cast<float>(i)), body.y + body.h, body.w * 0.16f, r.h * 0.08f},
               Tinted(pal::kStone, t));
  for (int row = 0; row < 5; ++row)
    p.Line({body.x, body.y + body.h * 0.2f * static_cast<float>(row)},
           {body.x + body.w, body.y + body.h * 0.2f * static_cast<float>(row)}, 3.0f, Tinted(pal::kEdge, t));
  p.FillRoundRect({r.x + r.w * 0.44f, r.y + r.h * 0.05f, r.w * 0.12f, r.h * 0.2f}, r.w * 0.06f, Tinted(pal::kInk, t));
  // 0.7 is the top of the battlements, 0.62 + 0.08, and 0.5 the middle of the third one, so the
  // pole stands on it; a change in the body's height has to move this too.
  const Vec2 pole = At(r, 0.5f, 0.7f);
  p.Line(pole, pole + Vec2{0.0f, r.h * 0.28f}, 6.0f, Tinted(pal::kWhite, t));
  const std::array<Vec2, 3> flag{pole + Vec2{0.0f, r.h * 0.28f}, pole + Vec2{90.0f, r.h * 0.22f}, pole + Vec2{0.0f, r.h * 0.16f}};
  p.FillPolygon(flag, Tinted(pal::kGold, t));
  Star(p, At(r, 0.5f, 0.4f), Small(r) * 0.09f, Tinted(pal::kGold, t));
}

// ---------------------------------------------------------------- boot, logo, games, flags

void Logo(Painter& p, Rect r, Color t, float time) {
  // A little wall of bricks with a ball flying over it, and the name.
  const float bw = r.w * 0.13f, bh = r.h * 0.13f;
  const Color cols[] = {pal::kRed, pal::kOrange, pal::kGold, pal::kGreen, pal::kBlue, pal::kViolet};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 5 - row; ++i) {
      // Row 0 has five bricks and row 1 four, each row centred on the logo, which shifts the upper
      // one by half a brick: offsets run from -2 to 2 below and from -1.5 to 1.5 above. The last
      // term turns a brick's middle into its left edge.
      const float x = r.x + r.w * 0.5f + (static_cast<float>(i) - (4.0f - row) * 0.5f) * (bw + 8.0f) - bw * 0.5f;
      const float y = r.y + r.h * 0.02f + static_cast<float>(row) * (bh + 8.0f);
      // Shifting the colours by two per row keeps a brick's colour different from both bricks
      // under it: the first one above is gold, over red and orange.
      p.FillRoundRect({x, y, bw, bh}, bh * 0.2f, Tinted(cols[(i + row * 2) % 6], t));
    }
  const float bob = 6.0f * std::sin(time * 3.0f);
  p.FillCircle(At(r, 0.8f, 0.42f) + Vec2{0.0f, bob}, r.h * 0.07f, Tinted(pal::kWhite, t));
  p.Text("Brickspell", At(r, 0.5f, 0.72f), r.h * 0.3f, Tinted(pal::kGold, t), engine::Align::Center,
         Tinted(pal::kInk, t));
}

void GameIcon(Painter& p, Rect r, Color t, Color face) {
  p.FillRoundRect({r.x, r.y - 6.0f, r.w, r.h}, Small(r) * 0.22f, Tinted(pal::kDeep, t));
  p.FillRoundRect(r, Small(r) * 0.22f, Tinted(face, t));
}

void SkerrowIcon(Painter& p, Rect r, Color t, float) {
  GameIcon(p, r, t, pal::kOrange);
  for (int i = 0; i < 3; ++i)
    p.Line(At(r, 0.15f, 0.35f + 0.12f * static_cast<float>(i)), At(r, 0.5f, 0.35f + 0.12f * static_cast<float>(i)),
           r.h * 0.04f, Tinted(pal::kWhite.WithAlpha(0.7f), t));
  p.FillCircle(At(r, 0.66f, 0.48f), Small(r) * 0.2f, Tinted(pal::kWhite, t));
}

void MorvelIcon(Painter& p, Rect r, Color t, float) {
  GameIcon(p, r, t, pal::kBlue);
  const std::array<Vec2, 4> hull{At(r, 0.2f, 0.42f), At(r, 0.8f, 0.42f), At(r, 0.68f, 0.28f), At(r, 0.32f, 0.28f)};
  p.FillPolygon(hull, Tinted(kBrown, t));
  const std::array<Vec2, 3> sail{At(r, 0.5f, 0.82f), At(r, 0.5f, 0.46f), At(r, 0.74f, 0.46f)};
  p.FillPolygon(sail, Tinted(pal::kWhite, t));
  p.FillRect({r.x + r.w * 0.1f, r.y + r.h * 0.12f, r.w * 0.8f, r.h * 0.12f}, Tinted(pal::kCyan, t));
}

void WombatIcon(Painter& p, Rect r, Color t, float) {
  GameIcon(p, r, t, pal::kGreen);
  const Color fur = Color::RGB(0x8A6A4F);
  // Ears go before the head, whose disc covers their inner parts.
  p.FillCircle(At(r, 0.3f, 0.72f), Small(r) * 0.1f, Tinted(fur, t));
  p.FillCircle(At(r, 0.7f, 0.72f), Small(r) * 0.1f, Tinted(fur, t));
  p.FillCircle(At(r, 0.5f, 0.48f), Small(r) * 0.3f, Tinted(fur, t));
  p.FillCircle(At(r, 0.4f, 0.54f), Small(r) * 0.04f, Tinted(pal::kInk, t));
  p.FillCircle(At(r, 0.6f, 0.54f), Small(r) * 0.04f, Tinted(pal::kInk, t));
  p.FillRoundRect({r.x + r.w * 0.42f, r.y + r.h * 0.34f, r.w * 0.16f, r.h * 0.1f}, r.w * 0.05f, Tinted(pal::kInk, t));
}

void FlagEnglish(Painter& p, Rect r, Color t, float) {
  const Color blue = Color::RGB(0x1F3A93), red = Color::RGB(0xD22F3C);
  p.FillRoundRect(r, Small(r) * 0.1f, Tinted(blue, t));
  // Layers go white diagonals, red diagonals, white cross, red cross. Both white bars must precede
  // both red ones, or the white upright would cut the red bar where they meet.
  p.Line(At(r, 0.03f, 0.05f), At(r, 0.97f, 0.95f), r.h * 0.18f, Tinted(pal::kWhite, t));
  p.Line(At(r, 0.03f, 0.95f), At(r, 0.97f, 0.05f), r.h * 0.18f, Tinted(pal::kWhite, t));
  p.Line(At(r, 0.03f, 0.05f), At(r, 0.97f, 0.95f), r.h * 0.07f, Tinted(red, t));
  p.Line(At(r, 0.03f, 0.95f), At(r, 0.97f, 0.05f), r.h * 0.07f, Tinted(red, t));
  p.FillRect({r.x, r.y + r.h * 0.36f, r.w, r.h * 0.28f}, Tinted(pal::kWhite, t));
  p.FillRect({r.x + r.w * 0.4f, r.y, r.w * 0.2f, r.h}, Tinted(pal::kWhite, t));
  p.FillRect({r.x, r.y + r.h * 0.41f, r.w, r.h * 0.18f}, Tinted(red, t));
  p.FillRect({r.x + r.w * 0.44f, r.y, r.w * 0.12f, r.h}, Tinted(red, t));
}

void FlagRussian(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, Small(r) * 0.1f, Tinted(Color::RGB(0xD52B1E), t));
  p.FillRect({r.x, r.y + r.h / 3.0f, r.w, r.h / 3.0f}, Tinted(Color::RGB(0x0039A6), t));
  p.FillRoundRect({r.x, r.y + r.h * 2.0f / 3.0f, r.w, r.h / 3.0f}, Small(r) * 0.1f, Tinted(pal::kWhite, t));
  // Squares off the white stripe's lower corners, which the rounded shape leaves open to the red
  // base. Its height of 0.1 r.h is never less than the corner radius, 0.1 of the short side.
  p.FillRect({r.x, r.y + r.h * 2.0f / 3.0f, r.w, r.h * 0.1f}, Tinted(pal::kWhite, t));
}

void BootBackground(Painter& p, Rect r, Color t, float) { Backdrop(p, r, t); }

}  // namespace

// Binds each painter to the sprite name that scene builders ask for, as the menu's dialogs do with
// menu_logo and game_wombat, so a name changed here has to change there too.
void RegisterMenuArt(engine::ArtRegistry& art) {
  art.Register("menu_card", Card);
  art.Register("menu_close", CloseIcon);
  art.Register("menu_button", ButtonShape);
  art.Register("menu_play", PlayShape);
  art.Register("menu_badge", BadgeShape);
  art.Register("menu_selected", Selected);
  art.Register("menu_bar_back", BarBack);
  art.Register("menu_bar_fill", BarFill);
  art.Register("menu_strip", Strip);
  art.Register("menu_bg", MenuBackground);
  art.Register("menu_rays", Rays);
  art.Register("menu_coin", Coin);
  art.Register("menu_starbox", StarBox);
  art.Register("menu_icon_upgrades", Upgrades);
  art.Register("menu_icon_achievements", Trophy);
  art.Register("menu_icon_wheel", Wheel);
  art.Register("menu_icon_chest", ChestIcon);
  art.Register("menu_icon_shop", Shop);
  art.Register("menu_icon_settings", Gear);
  art.Register("menu_icon_skins", Skins);
  art.Register("menu_icon_games", Gamepad);
  // A painter gets only the rectangle, tint and time, so the star count is fixed by a small lambda
  // per sprite name.
  art.Register("level_button", [](Painter& p, Rect r, Color t, float) { LevelPlate(p, r, t, 0); });
  art.Register("level_star1", [](Painter& p, Rect r, Color t, float) { LevelPlate(p, r, t, 1); });
  art.Register("level_star2", [](Painter& p, Rect r, Color t, float) { LevelPlate(p, r, t, 2); });
  art.Register("level_star3", [](Painter& p, Rect r, Color t, float) { LevelPlate(p, r, t, 3); });
  art.Register("level_light", LevelLight);
  art.Register("map_ground", Ground);
  art.Register("map_dot", PathDot);
  art.Register("map_castle", Castle);
  art.Register("menu_logo", Logo);
  art.Register("game_skerrow", SkerrowIcon);
  art.Register("game_morvel", MorvelIcon);
  art.Register("game_wombat", WombatIcon);
  art.Register("flag_en", FlagEnglish);
  art.Register("flag_ru", FlagRussian);
  art.Register("boot_bg", BootBackground);
}

}  // namespace game
