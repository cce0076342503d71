/*
 * Draws the shots, spell effects, pick-ups and mana offer controls from simple shapes, and
 * registers each drawing under a picture name. The drawing functions keep nothing between calls:
 * rectangle, tint and time decide the whole picture, so animation comes from sines of the time.
 * Sizes are mostly fractions of the rectangle's smaller side, and heights grow upwards. Later
 * shapes cover earlier ones, so the order of calls within a function matters.
 */
#include "battle/ShotArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;  // shared drawing helpers

constexpr Color kAim = Color::RGB(0xE8F6FF);
constexpr Color kIce = Color::RGB(0xA8ECFF);
constexpr Color kIceDeep = Color::RGB(0x4FB6E8);
constexpr Color kFire = Color::RGB(0xFF5A2E);
constexpr Color kFlame = Color::RGB(0xFFB627);
constexpr Color kEmber = Color::RGB(0xFFF1A8);
constexpr Color kBomb = Color::RGB(0x2B2F45);
constexpr Color kBombLight = Color::RGB(0x5B6285);
constexpr Color kFuse = Color::RGB(0xC9A26B);
constexpr Color kBolt = Color::RGB(0xFFF6A0);
constexpr Color kBoltGlow = Color::RGB(0x9BE7FF);
constexpr Color kHeart = Color::RGB(0xFF4B5C);
constexpr Color kPanel = Color::RGB(0x2C3A66);

// A bounce marker: a ring that breathes, with a bright centre, readable over any block.
void AimMarker(Painter& p, Rect r, Color t, float time) {
  const float s = Small(r);
  // Swings between 0.8 and 1.0 about every 0.79 seconds. It never passes 1, so the dark disc stays
  // inside the rectangle.
  const float pulse = 0.9f + 0.1f * std::sin(time * 8.0f);
  // The dark disc goes down first, to set the pale ring off from a bright block behind it.
  p.FillCircle(r.Center(), s * 0.5f * pulse, Tinted(pal::kInk.WithAlpha(0.35f), t));
  p.FillRing(r.Center(), s * 0.45f * pulse, s * 0.12f, Tinted(kAim, t));
  p.FillCircle(r.Center(), s * 0.14f, Tinted(pal::kCyan, t));
}

// Tongues of flame around a hot core; they flicker with time.
void FireBall(Painter& p, Rect r, Color t, float time) {
  const float s = Small(r);
  const Vec2 c = r.Center();
  for (int i = 0; i < 6; ++i) {
    // 1.0472 is a sixth of a full turn in radians, spacing the six tongues evenly; the time term
    // turns them all once in about 1.26 seconds.
    const float a = static_cast<float>(i) * 1.0472f + time * 5.0f;
    // Ranges from 0.28 to 0.44 of the size. The 2.1 per tongue shifts their phases so they do not
    // swell together. At most a tongue ends at 0.14 + 0.44 * 0.6 = 0.404 from the centre, inside
    // the half size.
    const float reach = s * (0.36f + 0.08f * std::sin(time * 17.0f + static_cast<float>(i) * 2.1f));
    p.FillCircle({c.x + std::cos(a) * s * 0.14f, c.y + std::sin(a) * s * 0.14f}, reach * 0.6f,
                 Tinted(kFire.WithAlpha(0.75f), t));
  }
  p.FillCircle(c, s * 0.3f, Tinted(kFlame, t));
  p.FillCircle(c, s * 0.16f, Tinted(kEmber, t));
}

void Bomb(Painter& p, Rect r, Color t, float time) {
  const float s = Small(r);
  // The body sits left of and below the middle to leave the upper right corner for the fuse and
  // its spark.
  const Vec2 c = At(r, 0.46f, 0.42f);
  p.FillCircle(c, s * 0.36f, Tinted(kBomb, t));
  p.FillCircle({c.x - s * 0.12f, c.y + s * 0.12f}, s * 0.09f, Tinted(kBombLight, t));
  p.Line({c.x + s * 0.2f, c.y + s * 0.26f}, At(r, 0.8f, 0.84f), s * 0.07f, Tinted(kFuse, t));
  // The spark's radius runs from 0.05 to 0.13 of the size, about four times a second. Its glow is
  // 1.6 times as large, up to 0.208, so in a square rectangle it can reach slightly past the top
  // and right edges.
  const float spark = s * (0.09f + 0.04f * std::sin(time * 25.0f));
  p.FillCircle(At(r, 0.82f, 0.86f), spark * 1.6f, Tinted(kFlame.WithAlpha(0.6f), t));
  p.FillCircle(At(r, 0.82f, 0.86f), spark, Tinted(kEmber, t));
}

// A bar of ice with facets and a cold shimmer running along it.
void FrostWall(Painter& p, Rect r, Color t, float time) {
  p.FillRoundRect(r, r.h * 0.5f, Tinted(kIceDeep.WithAlpha(0.85f), t));
  p.FillRoundRect({r.x, r.y + r.h * 0.45f, r.w, r.h * 0.55f}, r.h * 0.3f, Tinted(kIce.WithAlpha(0.9f), t));
  const int facets = 14;
  for (int i = 0; i < facets; ++i) {
    // The half step centres each facet in its own fourteenth of the width: the first stands at
    // 1/28, the last at 27/28.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(facets);
    // The facets rise from the bar's top edge to 1.6 times its height, so the picture is taller
    // than its rectangle by 0.6 of that height.
    const float x = r.x + r.w * u;
    const std::array<Vec2, 3> tri{Vec2{x - r.h * 0.5f, r.y + r.h}, Vec2{x, r.y + r.h * 1.6f},
                                  Vec2{x + r.h * 0.5f, r.y + r.h}};
    p.FillPolygon(tri, Tinted(kIce.WithAlpha(0.8f), t));
  }
  // Runs from 0 to 1 and starts over, one pass in about 1.67 seconds. The shimmer is centred on
  // it, so at either end half of it, 0.06 of the width, hangs outside the bar.
  const float run = std::fmod(time * 0.6f, 1.0f);
  p.FillRoundRect({r.x + r.w * run - r.w * 0.06f, r.y + r.h * 0.55f, r.w * 0.12f, r.h * 0.25f}, r.h * 0.12f,
                  Tinted(pal::kWhite.WithAlpha(0.7f), t));
}

// The strike: a jagged bolt down the rectangle's height into a flash at its foot.
void LightningBolt(Painter& p, Rect r, Color t, float time) {
  // Line widths follow the rectangle's width alone, so a taller strike gets longer, not thicker.
  const float s = r.w;
  // Sideways positions of the bolt's corners, from top to foot. Nine points make eight steps of
  // equal height: the one at index 2 lies at 0.62 across and 1 - 2/8 = 0.75 up. Adding points
  // needs only the array's size changed.
  const std::array<float, 9> zig{0.5f, 0.3f, 0.62f, 0.36f, 0.7f, 0.42f, 0.6f, 0.45f, 0.5f};
  Vec2 prev = At(r, zig[0], 1.0f);
  // Dims only the wide glow, between half and full strength; the thin core stays steady, so the
  // bolt never vanishes.
  const float flicker = 0.75f + 0.25f * std::sin(time * 40.0f);
  for (std::size_t i = 1; i < zig.size(); ++i) {
    const Vec2 next = At(r, zig[i], 1.0f - static_cast<float>(i) / static_cast<float>(zig.size() - 1));
    p.Line(prev, next, s * 0.22f, Tinted(kBoltGlow.WithAlpha(0.45f * flicker), t));
    p.Line(prev, next, s * 0.08f, Tinted(kBolt, t));
    prev = next;
  }
}

void LightningFlash(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  p.FillCircle(r.Center(), s * 0.5f, Tinted(kBoltGlow.WithAlpha(0.25f), t));
  p.FillRing(r.Center(), s * 0.5f, s * 0.05f, Tinted(kBolt.WithAlpha(0.9f), t));
  p.FillCircle(r.Center(), s * 0.12f, Tinted(pal::kWhite, t));
}

void FirePoof(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  for (int i = 0; i < 7; ++i) {
    // 0.8976 is a seventh of a full turn in radians. The time is not used, so the puff itself
    // stands still.
    const float a = static_cast<float>(i) * 0.8976f;
    p.FillCircle({r.Center().x + std::cos(a) * s * 0.25f, r.Center().y + std::sin(a) * s * 0.25f}, s * 0.16f,
                 Tinted(kFlame.WithAlpha(0.8f), t));
  }
  p.FillCircle(r.Center(), s * 0.22f, Tinted(kEmber, t));
}

// Pick-ups float in a bubble, bobbing, so they read as something to collect.
void Bubble(Painter& p, Rect r, Color t, float time) {
  const float s = Small(r);
  // The pick-up drawings repeat this bob for their contents. Changing its height or speed here
  // alone would make the symbols slide about inside the bubble.
  const Vec2 c{r.Center().x, r.Center().y + s * 0.04f * std::sin(time * 3.0f)};
  p.FillCircle(c, s * 0.46f, Tinted(pal::kWhite.WithAlpha(0.22f), t));
  p.FillRing(c, s * 0.46f, s * 0.05f, Tinted(pal::kWhite.WithAlpha(0.8f), t));
  p.FillCircle({c.x - s * 0.2f, c.y + s * 0.2f}, s * 0.06f, Tinted(pal::kWhite.WithAlpha(0.9f), t));
}

void LifeBonus(Painter& p, Rect r, Color t, float time) {
  Bubble(p, r, t, time);
  const float s = Small(r);
  const Vec2 c{r.Center().x, r.Center().y + s * 0.04f * std::sin(time * 3.0f)};
  // Two overlapping circles form the heart's lobes, and the triangle below joins them, nearly as
  // wide as both together, down to the point.
  p.FillCircle({c.x - s * 0.1f, c.y + s * 0.05f}, s * 0.13f, Tinted(kHeart, t));
  p.FillCircle({c.x + s * 0.1f, c.y + s * 0.05f}, s * 0.13f, Tinted(kHeart, t));
  const std::array<Vec2, 3> tip{Vec2{c.x - s * 0.225f, c.y + s * 0.01f}, Vec2{c.x, c.y - s * 0.25f},
                                Vec2{c.x + s * 0.225f, c.y + s * 0.01f}};
  p.FillPolygon(tip, Tinted(kHeart, t));
}

void ManaBonus(Painter& p, Rect r, Color t, float time) {
  Bubble(p, r, t, time);
  const float s = Small(r);
  const Vec2 c{r.Center().x, r.Center().y + s * 0.04f * std::sin(time * 3.0f)};
  p.FillCircle({c.x, c.y - s * 0.07f}, s * 0.16f, Tinted(pal::kBlue, t));
  // The base of the triangle is 0.04 above the circle's centre, where a circle of radius 0.16 is
  // about 0.155 wide to each side. The edges therefore meet without a step; change the radius and
  // these numbers must follow.
  const std::array<Vec2, 3> top{Vec2{c.x - s * 0.155f, c.y - s * 0.03f}, Vec2{c.x, c.y + s * 0.26f},
                                Vec2{c.x + s * 0.155f, c.y - s * 0.03f}};
  p.FillPolygon(top, Tinted(pal::kBlue, t));
  p.FillCircle({c.x - s * 0.05f, c.y - s * 0.09f}, s * 0.04f, Tinted(pal::kWhite.WithAlpha(0.8f), t));
}

// The classic pick-up: a white ball with a small plus, one more ball in every volley.
void BallBonus(Painter& p, Rect r, Color t, float time) {
  Bubble(p, r, t, time);
  const float s = Small(r);
  const Vec2 c{r.Center().x, r.Center().y + s * 0.04f * std::sin(time * 3.0f)};
  p.FillCircle({c.x - s * 0.06f, c.y}, s * 0.15f, Tinted(pal::kWhite, t));
  // Both bars of the plus are centred 0.18 right of the middle: this one spans 0.1 to 0.26, the
  // upright one 0.155 to 0.205.
  p.FillRect({c.x + s * 0.1f, c.y - s * 0.025f, s * 0.16f, s * 0.05f}, Tinted(pal::kGold, t));
  p.FillRect({c.x + s * 0.155f, c.y - s * 0.08f, s * 0.05f, s * 0.16f}, Tinted(pal::kGold, t));
}

void OfferPanel(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, Small(r) * 0.08f, Tinted(pal::kInk, t));
  // The rim is 8 units at any panel size, unlike the scaled corners, so the rectangle must be more
  // than 16 wide and high.
  p.FillRoundRect({r.x + 8, r.y + 8, r.w - 16, r.h - 16}, Small(r) * 0.07f, Tinted(kPanel, t));
}

void WatchButton(Painter& p, Rect r, Color t, float) {
  p.FillRoundRect(r, r.h * 0.3f, Tinted(pal::kGreen, t));
  // Taken from the height, so a wider button keeps the same play sign at its left and gains room
  // beside it.
  const float s = r.h;
  const Vec2 c = At(r, 0.16f, 0.5f);
  const std::array<Vec2, 3> play{Vec2{c.x - s * 0.14f, c.y + s * 0.2f}, Vec2{c.x + s * 0.2f, c.y},
                                 Vec2{c.x - s * 0.14f, c.y - s * 0.2f}};
  p.FillPolygon(play, Tinted(pal::kWhite, t));
}

void CloseButton(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  p.FillCircle(r.Center(), s * 0.48f, Tinted(pal::kRed, t));
  // Each stroke ends about 0.28 of the size from the centre, well within the disc's 0.48.
  const float d = s * 0.2f;
  p.Line({r.Center().x - d, r.Center().y - d}, {r.Center().x + d, r.Center().y + d}, s * 0.1f, Tinted(pal::kWhite, t));
  p.Line({r.Center().x - d, r.Center().y + d}, {r.Center().x + d, r.Center().y - d}, s * 0.1f, Tinted(pal::kWhite, t));
}

}  // namespace

// The names are the keys by which pictures are asked for, so renaming one means changing its users
// too.
void RegisterShotArt(engine::ArtRegistry& art) {
  art.Register("aim_marker", AimMarker);
  art.Register("fire_ball", FireBall);
  art.Register("bomb", Bomb);
  art.Register("frost_wall", FrostWall);
  art.Register("lightning_bolt", LightningBolt);
  art.Register("lightning_flash", LightningFlash);
  art.Register("fx_fire_poof", FirePoof);
  art.Register("bonus_life", LifeBonus);
  art.Register("bonus_mana", ManaBonus);
  art.Register("bonus_ball", BallBonus);
  art.Register("panel_mana_offer", OfferPanel);
  art.Register("button_watch", WatchButton);
  art.Register("button_close", CloseButton);
}

}  // namespace game
