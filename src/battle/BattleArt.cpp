/*
 * Draws the battle's launcher, figures, field, bars, icons and effects from plain shapes and
 * registers each drawing under a string name. A drawing gets a painter, the rect to fill, a tint
 * and a time, and places its shapes as fractions of that rect, with y growing upwards. Later
 * shapes cover earlier ones, so the order of calls inside a function is part of the picture.
 * Nothing is kept between calls: the moving pictures work out their pulse from the time they are
 * handed. RegisterBattleArt, at the end, ties the names to the functions and fixes the colours and
 * counts of those that share a shape.
 */
#include "battle/BattleArt.h"

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "battle/BallLookArt.h"
#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;  // shared drawing helpers

// The battle's own colours; the shared ones are in ui/Palette.h.
constexpr Color kMetalDark = Color::RGB(0x4B5683);
// Used for the face of the mark of a wave still to come.
constexpr Color kGray = Color::RGB(0x6E7791);

void Launcher(Painter& p, Rect r, Color t, float) {
  // A round base with a barrel pointing up (the launcher turns as a whole).
  p.FillRoundRect({r.x + r.w * 0.38f, r.y + r.h * 0.45f, r.w * 0.24f, r.h * 0.55f}, r.w * 0.08f,
                  Tinted(pal::kStone, t));
  p.FillRect({r.x + r.w * 0.38f, r.y + r.h * 0.88f, r.w * 0.24f, r.h * 0.08f}, Tinted(pal::kGold, t));
  // The disc goes over the barrel's lower end. In a square rect it reaches 0.38 + 0.34 = 0.72 of
  // the height, so the barrel shows from there to the top and the gold band at 0.88 stays clear of
  // it.
  p.FillCircle(At(r, 0.5f, 0.38f), Small(r) * 0.34f, Tinted(kMetalDark, t));
  p.FillCircle(At(r, 0.5f, 0.38f), Small(r) * 0.22f, Tinted(pal::kBlue, t));
  p.FillCircle(At(r, 0.5f, 0.38f), Small(r) * 0.09f, Tinted(pal::kWhite, t));
}

void Marker(Painter& p, Rect r, Color t, float time) {
  // The pulse swings between 0.7 and 1.0, which takes the ring's radius from 0.315 to 0.45 of
  // Small(r). The ring's thickness and the middle dot do not pulse.
  const float pulse = 0.85f + 0.15f * std::sin(time * 6.0f);
  p.FillRing(r.Center(), Small(r) * 0.45f * pulse, Small(r) * 0.1f, Tinted(pal::kCyan, t));
  p.FillCircle(r.Center(), Small(r) * 0.14f, Tinted(pal::kCyan.WithAlpha(0.8f), t));
}

void Girl(Painter& p, Rect r, Color t, float) {
  // Robe, head, hair and a little staff gem: readable at 60 px.
  const std::array<Vec2, 4> robe{At(r, 0.5f, 0.62f), At(r, 0.82f, 0.02f), At(r, 0.18f, 0.02f), At(r, 0.5f, 0.62f)};
  p.FillPolygon(robe, Tinted(pal::kViolet, t));
  p.FillRect({r.x + r.w * 0.2f, r.y, r.w * 0.6f, r.h * 0.06f}, Tinted(pal::kPink, t));
  p.FillCircle(At(r, 0.5f, 0.74f), Small(r) * 0.2f, Tinted(pal::kSkin, t));
  // The hair must follow the head, as it covers the head's top from 0.78 of the height upwards.
  // The eyes sit at 0.73, so in a square rect their upper edge, 0.76, stays just under the hair.
  p.FillRoundRect({r.x + r.w * 0.26f, r.y + r.h * 0.78f, r.w * 0.48f, r.h * 0.2f}, r.w * 0.12f, Tinted(pal::kViolet, t));
  p.FillCircle(At(r, 0.43f, 0.73f), Small(r) * 0.03f, Tinted(pal::kInk, t));
  p.FillCircle(At(r, 0.57f, 0.73f), Small(r) * 0.03f, Tinted(pal::kInk, t));
  p.Line(At(r, 0.86f, 0.02f), At(r, 0.86f, 0.7f), r.w * 0.05f, Tinted(pal::kOrange, t));
  p.FillCircle(At(r, 0.86f, 0.74f), Small(r) * 0.08f, Tinted(pal::kCyan, t));
}

void Ball(Painter& p, Rect r, Color t, float) {
  p.FillCircle(r.Center(), Small(r) * 0.5f, Tinted(pal::kPale, t));
  // Moved up and to the left but still inside the pale disc: in a square rect the offset is about
  // 0.07, and 0.07 + 0.38 is less than 0.5. The pale rim left over is widest at the lower right,
  // which reads as shade.
  p.FillCircle(At(r, 0.45f, 0.55f), Small(r) * 0.38f, Tinted(pal::kWhite, t));
}

void Wall(Painter& p, Rect r, Color t, float) {
  p.FillRect(r, Tinted(pal::kEdge, t));
  // The light stripe runs along the longer side, so one drawing serves side walls and flat ones; a
  // square rect takes the flat form.
  const bool tall = r.h > r.w;
  if (tall) {
    p.FillRect({r.x + r.w * 0.42f, r.y, r.w * 0.16f, r.h}, Tinted(pal::kEdgeLight, t));
  } else {
    p.FillRect({r.x, r.y + r.h * 0.42f, r.w, r.h * 0.16f}, Tinted(pal::kEdgeLight, t));
  }
}

void FieldBackdrop(Painter& p, Rect r, Color t, Color field, Color lines) {
  p.FillRect(r, Tinted(field, t));
  const int rows = 10;
  // Starts at 1 so that no line falls on the rect's own edge: ten rows give nine lines. A field
  // 500 high gets one every 50, each 1 thick.
  for (int i = 1; i < rows; ++i) {
    const float y = r.y + r.h * static_cast<float>(i) / rows;
    p.Line({r.x, y}, {r.x + r.w, y}, r.h * 0.002f, Tinted(lines.WithAlpha(0.5f), t));
  }
}

// The campaign's five backgrounds, one per layout tier in the level table: dusk, moss,
// frost, ember and night.
constexpr std::array<std::pair<Color, Color>, 5> kFieldBackgrounds{{
    {pal::kField, pal::kInk},
    {Color::RGB(0x23423A), Color::RGB(0x163028)},
    {Color::RGB(0x244A5E), Color::RGB(0x173446)},
    {Color::RGB(0x4A2C2C), Color::RGB(0x321C1E)},
    {Color::RGB(0x2E2450), Color::RGB(0x1C1636)},
}};

void Heart(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  const Vec2 c = r.Center();
  p.FillCircle({c.x - s * 0.2f, c.y + s * 0.1f}, s * 0.24f, Tinted(pal::kRed, t));
  p.FillCircle({c.x + s * 0.2f, c.y + s * 0.1f}, s * 0.24f, Tinted(pal::kRed, t));
  // The triangle's upper corners lie almost on the outer outline of the two lobes: 0.07 below a
  // lobe's centre its half-width is about 0.23, and 0.2 + 0.23 = 0.43. Changing a lobe's radius or
  // place without these corners leaves a step in the heart's side.
  const std::array<Vec2, 3> tip{Vec2{c.x - s * 0.43f, c.y + s * 0.03f}, Vec2{c.x + s * 0.43f, c.y + s * 0.03f},
                                Vec2{c.x, c.y - s * 0.42f}};
  p.FillPolygon(tip, Tinted(pal::kRed, t));
  p.FillCircle({c.x - s * 0.22f, c.y + s * 0.17f}, s * 0.07f, Tinted(pal::kWhite.WithAlpha(0.8f), t));
}

void ManaDrop(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  const Vec2 c = r.Center();
  p.FillCircle({c.x, c.y - s * 0.1f}, s * 0.32f, Tinted(pal::kBlue, t));
  // The base of the point lies 0.1 above the circle's centre, where the circle is about 0.30 wide
  // to each side. At 0.29 the base corners stay just inside it, so the two shapes join without a
  // notch.
  const std::array<Vec2, 3> top{Vec2{c.x, c.y + s * 0.48f}, Vec2{c.x + s * 0.29f, c.y - s * 0.0f},
                                Vec2{c.x - s * 0.29f, c.y - s * 0.0f}};
  p.FillPolygon(top, Tinted(pal::kBlue, t));
  p.FillCircle({c.x - s * 0.1f, c.y - s * 0.05f}, s * 0.08f, Tinted(pal::kWhite.WithAlpha(0.8f), t));
}

void Bolt(Painter& p, Rect r, Color t, float) {
  const std::array<Vec2, 6> bolt{At(r, 0.58f, 0.97f), At(r, 0.22f, 0.42f), At(r, 0.48f, 0.42f),
                                 At(r, 0.38f, 0.03f), At(r, 0.8f, 0.6f),  At(r, 0.54f, 0.6f)};
  // The zigzag outline is concave, so it is filled as three convex pieces: an upper triangle, a
  // slanted band and a lower triangle. They pick their corners by index from the one array, so the
  // order of its points matters; this piece takes the first three.
  p.FillPolygon({bolt.data(), 3}, Tinted(pal::kGold, t));
  const std::array<Vec2, 4> mid{bolt[1], bolt[2], bolt[4], bolt[5]};
  p.FillPolygon(mid, Tinted(pal::kGold, t));
  const std::array<Vec2, 3> low{bolt[2], bolt[3], bolt[4]};
  p.FillPolygon(low, Tinted(pal::kGold, t));
}

// The face starts 6% of the height above the dark plate's bottom, which leaves a dark lip below it
// like a raised key. It covers the rest of the rect, so callers draw their symbol after this call.
void RoundButton(Painter& p, Rect r, Color face, Color t) {
  p.FillRoundRect(r, Small(r) * 0.28f, Tinted(kMetalDark, t));
  p.FillRoundRect({r.x, r.y + r.h * 0.06f, r.w, r.h * 0.94f}, Small(r) * 0.28f, Tinted(face, t));
}

void PauseIcon(Painter& p, Rect r, Color t, float) {
  RoundButton(p, r, pal::kBlue, t);
  p.FillRoundRect({r.x + r.w * 0.3f, r.y + r.h * 0.28f, r.w * 0.14f, r.h * 0.48f}, r.w * 0.04f, Tinted(pal::kWhite, t));
  p.FillRoundRect({r.x + r.w * 0.56f, r.y + r.h * 0.28f, r.w * 0.14f, r.h * 0.48f}, r.w * 0.04f, Tinted(pal::kWhite, t));
}

// `u0` is the left edge as a share of the width, and the tip lies 0.22 further right. The colour
// is used as it comes, so the caller applies the tint.
void PlayTriangle(Painter& p, Rect r, float u0, Color c) {
  const std::array<Vec2, 3> tri{At(r, u0, 0.3f), At(r, u0 + 0.22f, 0.52f), At(r, u0, 0.74f)};
  p.FillPolygon(tri, c);
}

void ResumeIcon(Painter& p, Rect r, Color t, float) {
  RoundButton(p, r, pal::kGreen, t);
  // The rect is shifted by 0.05 of the width, so the triangle runs from 0.41 to 0.63 and looks
  // centred.
  PlayTriangle(p, {r.x + r.w * 0.05f, r.y, r.w, r.h}, 0.36f, Tinted(pal::kWhite, t));
}

// The three speed buttons: slow (a snail-slow single chevron on blue), normal, double.
void SpeedIcon(Painter& p, Rect r, Color t, int arrows, Color face) {
  RoundButton(p, r, face, t);
  const float span = 0.2f * static_cast<float>(arrows);
  // The row is centred whatever the count: one triangle starts at 0.38, two start at 0.28 and
  // 0.48. The step of 0.2 is a little less than a triangle's 0.22, so neighbours just overlap.
  for (int i = 0; i < arrows; ++i)
    PlayTriangle(p, r, 0.5f - span * 0.5f + 0.2f * static_cast<float>(i) - 0.02f, Tinted(pal::kWhite, t));
}

void SlowIcon(Painter& p, Rect r, Color t, float) {
  RoundButton(p, r, pal::kCyan, t);
  // A little clock hand: slow time.
  p.FillRing(At(r, 0.5f, 0.52f), Small(r) * 0.26f, Small(r) * 0.07f, Tinted(pal::kWhite, t));
  p.Line(At(r, 0.5f, 0.52f), At(r, 0.5f, 0.7f), r.w * 0.06f, Tinted(pal::kWhite, t));
  p.Line(At(r, 0.5f, 0.52f), At(r, 0.62f, 0.52f), r.w * 0.06f, Tinted(pal::kWhite, t));
}

// A wave's mark: to come, passed (with a tick) or the current one (with a dot), so the
// three read apart by shape as well as by colour.
enum class Wave { ToCome, Passed, Current };

void ProgressMark(Painter& p, Rect r, Color face, Color t, Wave wave) {
  p.FillRoundRect(r, Small(r) * 0.45f, Tinted(pal::kInk, t));
  const float inset = Small(r) * 0.14f;
  // The inner corner radius is about the outer one less the inset (0.45 - 0.14 = 0.31), which
  // keeps the dark border nearly even around the corners.
  p.FillRoundRect({r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, Small(r) * 0.3f, Tinted(face, t));
  const float s = Small(r);
  const Vec2 c = r.Center();
  if (wave == Wave::Passed) {
    // Both strokes of the tick use this point, so they stay joined if it is moved. A wave to come
    // gets neither tick nor dot.
    const Vec2 knee{c.x - s * 0.08f, c.y - s * 0.2f};
    p.Line({c.x - s * 0.3f, c.y + s * 0.02f}, knee, s * 0.13f, Tinted(pal::kInk, t));
    p.Line(knee, {c.x + s * 0.32f, c.y + s * 0.24f}, s * 0.13f, Tinted(pal::kInk, t));
  } else if (wave == Wave::Current) {
    p.FillCircle(c, s * 0.2f, Tinted(pal::kInk, t));
  }
}

// `c` is the line's own colour and `t` the tint laid on it by whoever draws the picture.
void Line(Painter& p, Rect r, Color c, Color t, bool dashed) {
  if (!dashed) {
    p.FillRect(r, Tinted(c, t));
    return;
  }
  const float dash = r.h * 4.0f;
  for (float x = r.x; x < r.x + r.w; x += dash * 2.0f)
    p.FillRect({x, r.y, std::min(dash, r.x + r.w - x), r.h}, Tinted(c, t));
}

void Panel(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, Small(r) * 0.08f, Tinted(pal::kWhite, t));
  p.FillRoundRect({r.x, r.y + r.h * 0.82f, r.w, r.h * 0.18f}, Small(r) * 0.08f, Tinted(pal::kBlue, t));
  // Covers the foot of the header, where its lower corners curve, so that it meets the white body
  // in a straight edge.
  p.FillRect({r.x, r.y + r.h * 0.82f, r.w, r.h * 0.05f}, Tinted(pal::kBlue, t));
}

void AlertBand(Painter& p, Rect r, Color t, float time) {
  // The band's opacity swings between 0.35 and 0.6, so it never fades out. The two warning signs
  // below do not use this value and stay steady.
  const float a = 0.35f + 0.25f * (0.5f + 0.5f * std::sin(time * 8.0f));
  p.FillRect(r, Tinted(pal::kRed.WithAlpha(a), t));
  for (float u : {0.12f, 0.88f}) {
    const Vec2 c = At(r, u, 0.5f);
    const float s = Small(r) * 0.42f;
    // The sign reaches `s` above its centre but only 0.8 of `s` below, and the dark bar drawn on
    // it spans -0.25 to 0.45 of `s`, inside the triangle.
    const std::array<Vec2, 3> tri{Vec2{c.x, c.y + s}, Vec2{c.x + s, c.y - s * 0.8f}, Vec2{c.x - s, c.y - s * 0.8f}};
    p.FillPolygon(tri, Tinted(pal::kGold, t));
    p.FillRect({c.x - s * 0.08f, c.y - s * 0.25f, s * 0.16f, s * 0.7f}, Tinted(pal::kInk, t));
  }
}

void BossBanner(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, Small(r) * 0.3f, Tinted(pal::kRed, t));
  // Insets of 2% of the width and 10% of the height give an even rim only on a banner five times
  // as wide as it is high: 500 by 100 leaves 10 on every side.
  p.FillRoundRect({r.x + r.w * 0.02f, r.y + r.h * 0.1f, r.w * 0.96f, r.h * 0.8f}, Small(r) * 0.25f,
                  Tinted(Color::RGB(0xC8283C), t));
}

void ShotIcon(Painter& p, Rect r, Color t, Color face, Color core) {
  RoundButton(p, r, face, t);
  p.FillCircle(At(r, 0.5f, 0.58f), Small(r) * 0.24f, Tinted(core, t));
  p.FillCircle(At(r, 0.44f, 0.64f), Small(r) * 0.08f, Tinted(pal::kWhite.WithAlpha(0.8f), t));
}

void Lock(Painter& p, Rect r, Color t, float) {
  // A see-through veil with the same corner radius as RoundButton, so it fits exactly over a
  // button of the same rect and lets it show dimly.
  p.FillRoundRect(r, Small(r) * 0.28f, Tinted(pal::kInk.WithAlpha(0.7f), t));
  p.FillRing(At(r, 0.5f, 0.6f), Small(r) * 0.16f, Small(r) * 0.06f, Tinted(pal::kWhite, t));
  // Drawn after the ring to hide its lower part, leaving only the arch of the padlock's shackle
  // above the body.
  p.FillRoundRect({r.x + r.w * 0.3f, r.y + r.h * 0.28f, r.w * 0.4f, r.h * 0.3f}, r.w * 0.05f, Tinted(pal::kWhite, t));
}

void Glow(Painter& p, Rect r, Color t, float time) {
  const float a = 0.5f + 0.3f * std::sin(time * 7.0f);
  // The radius is more than half of Small(r), so the ring lies around the item and not on it. Its
  // opacity swings between 0.2 and 0.8.
  p.FillRing(r.Center(), Small(r) * 0.52f, Small(r) * 0.08f, Tinted(pal::kGold.WithAlpha(a), t));
}

void Spark(Painter& p, Rect r, Color t, Color c) {
  const Vec2 o = r.Center();
  const float s = Small(r) * 0.5f;
  for (int i = 0; i < 6; ++i) {
    // Six rays, 60 degrees apart; the white disc comes after the loop to cover the place where
    // they meet.
    const float a = static_cast<float>(i) * engine::kPi / 3.0f;
    p.Line(o, {o.x + std::cos(a) * s, o.y + std::sin(a) * s}, s * 0.25f, Tinted(c, t));
  }
  p.FillCircle(o, s * 0.35f, Tinted(pal::kWhite, t));
}

void Flame(Painter& p, Rect r, Color t, float time) {
  // The two tips move against each other: with `f` at 0.05 the outer one rises to 1.05, a little
  // above the rect, while the inner one sinks to 0.65.
  const float f = 0.05f * std::sin(time * 14.0f);
  const std::array<Vec2, 5> outer{At(r, 0.5f, 1.0f + f), At(r, 0.9f, 0.35f), At(r, 0.7f, 0.02f), At(r, 0.3f, 0.02f),
                                  At(r, 0.1f, 0.35f)};
  p.FillPolygon(outer, Tinted(pal::kOrange, t));
  const std::array<Vec2, 4> inner{At(r, 0.5f, 0.7f - f), At(r, 0.72f, 0.25f), At(r, 0.5f, 0.05f), At(r, 0.28f, 0.25f)};
  p.FillPolygon(inner, Tinted(pal::kGold, t));
}

void HudBar(Painter& p, Rect r, Color t, float) {
  p.FillRect(r, Tinted(pal::kInk.WithAlpha(0.92f), t));
  // The edge lines are 3% of the height but at most 6 thick, a limit reached at a height of 200.
  const float edge = std::min(6.0f, r.h * 0.03f);
  p.FillRect({r.x, r.y, r.w, edge}, Tinted(pal::kEdge, t));
  p.FillRect({r.x, r.y + r.h - edge, r.w, edge}, Tinted(pal::kEdge, t));
}

void CostBadge(Painter& p, Rect r, Color t, Color c) { p.FillRoundRect(r, Small(r) * 0.5f, Tinted(c, t)); }

// One firework burst: twelve rays with a bright dot at each tip, alternating two colours.
void Burst(Painter& p, Vec2 o, float radius, Color a, Color b, Color t) {
  // The count of rays is even, so the two colours still alternate where the circle closes. The
  // dots are centred on `radius` itself, so a burst reaches 1.09 times that far.
  for (int i = 0; i < 12; ++i) {
    const float ang = static_cast<float>(i) * engine::kPi / 6.0f;
    const Vec2 dir{std::cos(ang), std::sin(ang)};
    const Color c = Tinted(i % 2 == 0 ? a : b, t);
    p.Line({o.x + dir.x * radius * 0.3f, o.y + dir.y * radius * 0.3f},
           {o.x + dir.x * radius * 0.85f, o.y + dir.y * radius * 0.85f}, radius * 0.07f, c);
    p.FillCircle({o.x + dir.x * radius, o.y + dir.y * radius}, radius * 0.09f, c);
  }
  p.FillCircle(o, radius * 0.14f, Tinted(pal::kWhite, t));
}

// Three bursts of a firework cluster, largest in the middle.
void Fireworks(Painter& p, Rect r, Color t, std::array<Color, 3> colours) {
  const float s = Small(r);
  // The colours go round in pairs, so each of the three appears in two bursts and the cluster
  // looks like one set.
  Burst(p, At(r, 0.5f, 0.55f), s * 0.3f, colours[0], colours[1], t);
  Burst(p, At(r, 0.2f, 0.28f), s * 0.18f, colours[1], colours[2], t);
  Burst(p, At(r, 0.8f, 0.3f), s * 0.2f, colours[2], colours[0], t);
}

}  // namespace

// A function with just the four common parameters is registered as it is; the others are wrapped
// in a lambda that supplies the extra colour, count or shape.
void RegisterBattleArt(engine::ArtRegistry& art) {
  art.Register("launcher", Launcher);
  art.Register("launch_marker", Marker);
  art.Register("girl", Girl);
  art.Register("ball", Ball);
  RegisterBallLookArt(art);
  art.Register("wall", Wall);
  art.Register("field", [](Painter& p, Rect r, Color t, float) { FieldBackdrop(p, r, t, pal::kField, pal::kInk); });
  // Names count from 1 while the table counts from 0, giving "field_1" to "field_5". The index is
  // captured by value, since each picture needs its own. "field_1" has the same colours as plain
  // "field".
  for (std::size_t i = 0; i < kFieldBackgrounds.size(); ++i)
    art.Register("field_" + std::to_string(i + 1), [i](Painter& p, Rect r, Color t, float) {
      FieldBackdrop(p, r, t, kFieldBackgrounds[i].first, kFieldBackgrounds[i].second);
    });
  art.Register("hud_bar", HudBar);
  art.Register("icon_heart", Heart);
  art.Register("icon_mana", ManaDrop);
  art.Register("icon_energy", Bolt);
  art.Register("icon_pause", PauseIcon);
  art.Register("icon_resume", ResumeIcon);
  art.Register("icon_speed_slow", SlowIcon);
  art.Register("icon_speed_1", [](Painter& p, Rect r, Color t, float) { SpeedIcon(p, r, t, 1, pal::kBlue); });
  art.Register("icon_speed_2", [](Painter& p, Rect r, Color t, float) { SpeedIcon(p, r, t, 2, pal::kOrange); });
  const std::array<std::tuple<const char*, Color, Wave>, 3> marks{{{"progress_gray", kGray, Wave::ToCome},
                                                                   {"progress_green", pal::kGreen, Wave::Passed},
                                                                   {"progress_yellow", pal::kGold, Wave::Current}}};
  // The table is local to this function, so each lambda takes its own copies of face and shape.
  for (const auto& [name, face, wave] : marks)
    art.Register(name, [face = face, wave = wave](Painter& p, Rect r, Color t, float) {
      ProgressMark(p, r, face, t, wave);
    });
  art.Register("line_bottom", [](Painter& p, Rect r, Color t, float) { Line(p, r, pal::kCyan.WithAlpha(0.7f), t, false); });
  art.Register("line_alert", [](Painter& p, Rect r, Color t, float) { Line(p, r, pal::kRed.WithAlpha(0.6f), t, true); });
  art.Register("panel_pause", Panel);
  art.Register("alert_panel", AlertBand);
  art.Register("boss_alert", BossBanner);
  art.Register("shot_default", [](Painter& p, Rect r, Color t, float) { ShotIcon(p, r, t, pal::kBlue, pal::kWhite); });
  art.Register("shot_fire", [](Painter& p, Rect r, Color t, float) { ShotIcon(p, r, t, pal::kRed, pal::kOrange); });
  art.Register("shot_bomb", [](Painter& p, Rect r, Color t, float) { ShotIcon(p, r, t, kMetalDark, pal::kInk); });
  art.Register("shot_double", [](Painter& p, Rect r, Color t, float) {
    RoundButton(p, r, pal::kGreen, t);
    p.FillCircle(At(r, 0.38f, 0.58f), Small(r) * 0.17f, Tinted(pal::kWhite, t));
    p.FillCircle(At(r, 0.62f, 0.58f), Small(r) * 0.17f, Tinted(pal::kWhite, t));
  });
  art.Register("spell_frost", [](Painter& p, Rect r, Color t, float) {
    RoundButton(p, r, pal::kCyan, t);
    // Each line runs through the centre to both sides, so three of them, 60 degrees apart, make a
    // six-armed snowflake.
    for (int i = 0; i < 3; ++i) {
      const float a = static_cast<float>(i) * engine::kPi / 3.0f;
      const Vec2 c = At(r, 0.5f, 0.56f);
      const Vec2 d{std::cos(a) * Small(r) * 0.28f, std::sin(a) * Small(r) * 0.28f};
      p.Line(c - d, c + d, r.w * 0.07f, Tinted(pal::kWhite, t));
    }
  });
  art.Register("spell_tnt", [](Painter& p, Rect r, Color t, float) {
    RoundButton(p, r, pal::kOrange, t);
    p.FillRoundRect({r.x + r.w * 0.3f, r.y + r.h * 0.3f, r.w * 0.4f, r.h * 0.46f}, r.w * 0.06f, Tinted(pal::kRed, t));
    // The fuse starts at 0.76 of the height, exactly the top of the red block (0.3 + 0.46); move
    // the two together.
    p.Line(At(r, 0.5f, 0.76f), At(r, 0.62f, 0.88f), r.w * 0.05f, Tinted(pal::kInk, t));
  });
  art.Register("spell_lightning", [](Painter& p, Rect r, Color t, float time) {
    RoundButton(p, r, pal::kViolet, t);
    // The energy icon's bolt again, in a smaller rect that keeps it clear of the button's edge.
    Bolt(p, {r.x + r.w * 0.2f, r.y + r.h * 0.2f, r.w * 0.6f, r.h * 0.65f}, t, time);
  });
  art.Register("spell_aim", [](Painter& p, Rect r, Color t, float) {
    RoundButton(p, r, pal::kGreen, t);
    p.FillRing(At(r, 0.5f, 0.55f), Small(r) * 0.25f, Small(r) * 0.06f, Tinted(pal::kWhite, t));
    p.FillCircle(At(r, 0.5f, 0.55f), Small(r) * 0.07f, Tinted(pal::kWhite, t));
  });
  art.Register("cost_badge", [](Painter& p, Rect r, Color t, float) { CostBadge(p, r, t, pal::kInk); });
  art.Register("lock", Lock);
  art.Register("glow", Glow);
  art.Register("hit_spark", [](Painter& p, Rect r, Color t, float) { Spark(p, r, t, pal::kGold); });
  art.Register("hit_shield", [](Painter& p, Rect r, Color t, float) { Spark(p, r, t, pal::kCyan); });
  art.Register("combo_flame", Flame);
  art.Register("firework_yellow", [](Painter& p, Rect r, Color t, float) {
    Fireworks(p, r, t, {pal::kGold, pal::kOrange, pal::kWhite});
  });
  art.Register("firework", [](Painter& p, Rect r, Color t, float) {
    Fireworks(p, r, t, {pal::kPink, pal::kCyan, pal::kGreen});
  });
}

}  // namespace game
