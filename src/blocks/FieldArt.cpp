// The pictures of the field, drawn in code in one flat, bright style: rounded shapes in
// the colour of their hit points, a light band on top and a shade below, dark outlines
// kept thin so the number stays the strongest thing on a block.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/FieldSetup.h"
#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;  // shared drawing helpers

constexpr Color kInk = Color::RGB(0x1B1B2F);

// Cracks for the damage pictures: none at level 2, one at level 1, three at level 0.
void Cracks(Painter& p, Rect r, int level) {
  if (level >= 2) return;
  Color c = kInk.WithAlpha(0.55f);
  // Widths are fractions of the picture's width, here and in the other painters, so a block keeps
  // its look at any size.
  float w = r.w * 0.045f;
  p.Line(At(r, 0.18f, 0.82f), At(r, 0.42f, 0.55f), w, c);
  p.Line(At(r, 0.42f, 0.55f), At(r, 0.36f, 0.3f), w, c);
  if (level >= 1) return;
  p.Line(At(r, 0.85f, 0.7f), At(r, 0.6f, 0.48f), w, c);
  p.Line(At(r, 0.6f, 0.48f), At(r, 0.72f, 0.18f), w, c);
  // Joins the bends of the two cracks, (0.42, 0.55) and (0.6, 0.48), so the lowest level reads as
  // one broken web.
  p.Line(At(r, 0.42f, 0.55f), At(r, 0.6f, 0.48f), w, c);
}

// Heights grow upward. The dark shape goes down first and the tinted one starts 8% higher, which
// leaves a dark lip at the foot; the light band then covers 74% to 86% of the height. Painters
// that build on this must call it first, as it covers the whole cell.
void SquareBase(Painter& p, Rect r, Color tint) {
  Rect b = Inset(r, 0.02f);
  float rad = r.w * 0.16f;
  p.FillRoundRect(b, rad, Darker(tint, 0.35f));
  p.FillRoundRect({b.x, b.y + b.h * 0.08f, b.w, b.h * 0.92f}, rad, tint);
  p.FillRoundRect({b.x + b.w * 0.12f, b.y + b.h * 0.74f, b.w * 0.76f, b.h * 0.12f}, rad * 0.5f,
                  Lighter(tint, 0.45f).WithAlpha(0.7f));
}

// Has the Family signature, like the other painters with damage levels, so that RegisterFieldArt
// can keep them in one table.
void PlainSquare(Painter& p, Rect r, Color tint, int level) {
  SquareBase(p, r, tint);
  Cracks(p, r, level);
}

void CommonSquare(Painter& p, Rect r, Color tint, int level) {
  SquareBase(p, r, tint);
  // A studded frame: the sturdier block. Dark enough to read at a glance in any band's
  // colour, since the colour itself says only how many hit points are left.
  Rect in = Inset(r, 0.17f);
  p.FillRoundRect(in, r.w * 0.08f, Darker(tint, 0.4f));
  p.FillRoundRect(Inset(in, 0.13f), r.w * 0.06f, tint);
  for (float u : {0.12f, 0.88f})
    for (float v : {0.12f, 0.86f}) p.FillCircle(At(r, u, v), r.w * 0.04f, Lighter(tint, 0.55f));
  Cracks(p, r, level);
}

void BrickSquare(Painter& p, Rect r, Color tint, int level) {
  SquareBase(p, r, tint);
  // Mortar bold enough to tell a brick from a plain block of the same colour.
  Color mortar = Darker(tint, 0.5f).WithAlpha(0.9f);
  float w = r.w * 0.055f;
  for (float v : {0.36f, 0.64f}) p.Line(At(r, 0.05f, v), At(r, 0.95f, v), w, mortar);
  p.Line(At(r, 0.5f, 0.08f), At(r, 0.5f, 0.36f), w, mortar);
  p.Line(At(r, 0.3f, 0.36f), At(r, 0.3f, 0.64f), w, mortar);
  p.Line(At(r, 0.72f, 0.36f), At(r, 0.72f, 0.64f), w, mortar);
  p.Line(At(r, 0.5f, 0.64f), At(r, 0.5f, 0.92f), w, mortar);
  // Lost chunks as it wears down.
  if (level <= 1) p.FillPolygon(std::array{At(r, 0.02f, 0.98f), At(r, 0.26f, 0.98f), At(r, 0.02f, 0.72f)}, kInk.WithAlpha(0.5f));
  if (level == 0) p.FillPolygon(std::array{At(r, 0.98f, 0.02f), At(r, 0.98f, 0.3f), At(r, 0.7f, 0.02f)}, kInk.WithAlpha(0.5f));
  Cracks(p, r, level);
}

// Point 0 is the corner with the right angle, and points 1 and 2 are the ends of the slanted side.
// Triangle relies on this order for its highlight and its cracks, so keep it when changing a case.
std::array<Vec2, 3> TrianglePoints(Rect r, int corner) {
  // corner: 0 down-left, 1 down-right, 2 up-left, 3 up-right holds the right angle.
  switch (corner) {
    case 0: return {At(r, 0, 0), At(r, 1, 0), At(r, 0, 1)};
    case 1: return {At(r, 1, 0), At(r, 1, 1), At(r, 0, 0)};
    case 2: return {At(r, 0, 1), At(r, 0, 0), At(r, 1, 1)};
    default: return {At(r, 1, 1), At(r, 0, 1), At(r, 1, 0)};
  }
}

// Draws its own cracks because those made for squares would leave the shape: with corner 0 the
// slanted side runs where u + v = 1, and the point (0.85, 0.7) lies beyond it.
void Triangle(Painter& p, Rect r, Color tint, int corner, int level) {
  auto outer = TrianglePoints(Inset(r, 0.02f), corner);
  auto inner = TrianglePoints(Inset(r, 0.1f), corner);
  p.FillPolygon(outer, Darker(tint, 0.35f));
  p.FillPolygon(inner, tint);
  p.Line(inner[1], inner[2], r.w * 0.05f, Lighter(tint, 0.45f).WithAlpha(0.8f));
  if (level < 2) {
    // The cracks start at the centroid and stop halfway to an end of the slanted side, so they
    // stay inside for every corner. On a unit triangle with corner 0 the centroid is (0.33, 0.33)
    // and the first crack ends at (0.67, 0.17).
    Vec2 c = (inner[0] + inner[1] + inner[2]) / 3.0f;
    Color ink = kInk.WithAlpha(0.55f);
    p.Line(c, (c + inner[1]) * 0.5f, r.w * 0.045f, ink);
    if (level == 0) p.Line(c, (c + inner[2]) * 0.5f, r.w * 0.045f, ink);
  }
}

void Mage(Painter& p, Rect r, Color tint, int level) {
  SquareBase(p, r, tint);
  // A violet hood across the top with glowing eyes, and a dark badge for the countdown.
  Color hood = Color::RGB(0x3A0CA3);
  p.FillPolygon(std::array{At(r, 0.06f, 0.66f), At(r, 0.7f, 0.66f), At(r, 0.38f, 0.98f)}, hood);
  p.FillCircle(At(r, 0.3f, 0.75f), r.w * 0.035f, Color::RGB(0x9BFFFA));
  p.FillCircle(At(r, 0.46f, 0.75f), r.w * 0.035f, Color::RGB(0x9BFFFA));
  // Centre 0.81 plus radius 0.16 makes 0.97, so the badge stays just inside the cell. The
  // countdown text has to sit here to be readable.
  p.FillCircle(At(r, 0.81f, 0.81f), r.w * 0.16f, hood);
  p.FillRing(At(r, 0.81f, 0.81f), r.w * 0.16f, r.w * 0.03f, Color::RGB(0xF72585));
  Cracks(p, r, level);
}

// The tint is ignored: a chest looks the same whatever its hit points, and only the cracks tell
// its wear.
void Chest(Painter& p, Rect r, Color, int level) {
  Color wood = Color::RGB(0xB5651D), dark = Color::RGB(0x7A3E12), gold = pal::kGold;
  Rect b = Inset(r, 0.05f);
  p.FillRoundRect(b, r.w * 0.1f, dark);
  p.FillRoundRect({b.x, b.y + b.h * 0.06f, b.w, b.h * 0.64f}, r.w * 0.08f, wood);
  p.FillRoundRect({b.x, b.y + b.h * 0.74f, b.w, b.h * 0.26f}, r.w * 0.1f, Lighter(wood, 0.15f));
  // The box ends at 0.70 of the height and the lid starts at 0.74. This strip runs from 0.70 to
  // 0.77, hiding the gap and the lid's lower edge, so it must be drawn after both.
  p.FillRect({b.x, b.y + b.h * 0.7f, b.w, b.h * 0.07f}, gold);
  // Gold corner fittings; the middle stays plain wood for the number.
  for (float u : {0.0f, 0.86f})
    for (float v : {0.06f, 0.8f}) p.FillRect({b.x + b.w * u, b.y + b.h * v, b.w * 0.14f, b.h * 0.14f}, gold);
  p.FillCircle(At(r, 0.5f, 0.865f), r.w * 0.06f, gold);
  Cracks(p, r, level);
}

// Takes the time in place of a damage level, so it has one picture that moves and never shows
// wear.
void Explosive(Painter& p, Rect r, Color, float time) {
  Color red = Color::RGB(0xE63946);
  SquareBase(p, r, red);
  // Hazard stripes along the foot only, so the number in the middle stays clear.
  Rect band{r.x + r.w * 0.08f, r.y + r.h * 0.08f, r.w * 0.84f, r.h * 0.16f};
  p.FillRect(band, pal::kGold);
  // Each stripe is 0.1 wide and leans 0.08 to the right on its way up. The last one ends at 0.74 +
  // 0.18 = 0.92, exactly the right end of the gold band.
  for (float u : {0.14f, 0.34f, 0.54f, 0.74f})
    p.FillPolygon(std::array{At(r, u, 0.08f), At(r, u + 0.1f, 0.08f), At(r, u + 0.18f, 0.24f), At(r, u + 0.08f, 0.24f)},
                  kInk);
  // The fuse and its flickering spark.
  p.Line(At(r, 0.72f, 0.9f), At(r, 0.86f, 0.98f), r.w * 0.04f, kInk);
  // The core's radius swings between 0.025 and 0.075 of the width; the orange glow is 0.03 larger
  // at every moment and so is never covered.
  float s = 0.05f + 0.025f * std::sin(time * 18.0f);
  p.FillCircle(At(r, 0.88f, 0.98f), r.w * (s + 0.03f), Color::RGB(0xFF9F1C, 0.8f));
  p.FillCircle(At(r, 0.88f, 0.98f), r.w * s, Color::RGB(0xFFF3B0));
}

void Shield(Painter& p, Rect r, Color, float time) {
  // Used as opacity, swinging between 0.4 and 0.7, so the shield is never solid and the block
  // behind it stays visible.
  float glow = 0.55f + 0.15f * std::sin(time * 3.0f);
  Color c = Color::RGB(0x7FDBFF, glow);
  float w = r.w * 0.08f;
  // Around the lower half and up both sides, like the collider.
  Vec2 a = At(r, 0.04f, 0.58f), b = At(r, 0.04f, 0.04f), d = At(r, 0.96f, 0.04f), e = At(r, 0.96f, 0.58f);
  // The sides stop at 0.58 of the height. FieldLayout::ShieldPoints ends its collider at h * 0.15,
  // which is 0.575 of a cell with half size h, so change the two together or balls will seem to
  // bounce off nothing.
  p.Line(a, b, w, c);
  p.Line(b, d, w, c);
  p.Line(d, e, w, c);
  Color soft = Color::RGB(0xCFF6FF, glow * 0.5f);
  p.Line(At(r, 0.1f, 0.5f), At(r, 0.1f, 0.1f), w * 0.4f, soft);
  p.Line(At(r, 0.1f, 0.1f), At(r, 0.9f, 0.1f), w * 0.4f, soft);
  p.Line(At(r, 0.9f, 0.1f), At(r, 0.9f, 0.5f), w * 0.4f, soft);
}

void BossGolem(Painter& p, Rect r, Color, float time) {
  Color stone = Color::RGB(0x5C6BC0), deep = Color::RGB(0x303F9F);
  Rect b = Inset(r, 0.03f);
  p.FillRoundRect(b, r.w * 0.18f, deep);
  p.FillRoundRect({b.x, b.y + b.h * 0.05f, b.w, b.h * 0.95f}, r.w * 0.18f, stone);
  // Horns and crown.
  p.FillPolygon(std::array{At(r, 0.12f, 0.8f), At(r, 0.02f, 1.0f), At(r, 0.3f, 0.86f)}, Color::RGB(0xFFF3B0));
  // The left horn mirrored about the middle: each u becomes 1 - u.
  p.FillPolygon(std::array{At(r, 0.88f, 0.8f), At(r, 0.7f, 0.86f), At(r, 0.98f, 1.0f)}, Color::RGB(0xFFF3B0));
  p.FillPolygon(std::array{At(r, 0.5f, 0.98f), At(r, 0.34f, 0.82f), At(r, 0.42f, 0.9f), At(r, 0.5f, 0.8f),
                           At(r, 0.58f, 0.9f), At(r, 0.66f, 0.82f)},
                pal::kGold);
  // Angry brows, glowing eyes, a jagged mouth; the lower band stays clear for the number.
  float pulse = 0.8f + 0.2f * std::sin(time * 4.0f);
  p.Line(At(r, 0.2f, 0.76f), At(r, 0.42f, 0.68f), r.w * 0.05f, kInk);
  p.Line(At(r, 0.8f, 0.76f), At(r, 0.58f, 0.68f), r.w * 0.05f, kInk);
  p.FillCircle(At(r, 0.32f, 0.62f), r.w * 0.07f, Color::RGB(0xFF4B5C, pulse));
  p.FillCircle(At(r, 0.68f, 0.62f), r.w * 0.07f, Color::RGB(0xFF4B5C, pulse));
  p.FillRoundRect({r.x + r.w * 0.27f, r.y + r.h * 0.38f, r.w * 0.46f, r.h * 0.12f}, r.w * 0.04f, kInk);
  // Four teeth hang from the mouth's upper edge at 0.5 down to 0.44. The last ends at 0.71, inside
  // the mouth, which spans 0.27 to 0.73.
  for (float u : {0.31f, 0.42f, 0.53f, 0.64f})
    p.FillPolygon(std::array{At(r, u, 0.5f), At(r, u + 0.07f, 0.5f), At(r, u + 0.035f, 0.44f)},
                  pal::kWhite);
}

void BossWarlock(Painter& p, Rect r, Color, float time) {
  Color robe = Color::RGB(0x7B2CBF), deep = Color::RGB(0x3C096C);
  Rect b = Inset(r, 0.03f);
  p.FillRoundRect(b, r.w * 0.18f, deep);
  p.FillRoundRect({b.x, b.y + b.h * 0.05f, b.w, b.h * 0.95f}, r.w * 0.18f, robe);
  p.FillPolygon(std::array{At(r, 0.5f, 1.0f), At(r, 0.16f, 0.4f), At(r, 0.84f, 0.4f)}, deep);
  p.FillCircle(At(r, 0.5f, 0.58f), r.w * 0.17f, kInk);
  // The eyes' opacity runs from 0.4 to 1, a deeper pulse than the golem's 0.6 to 1.
  float pulse = 0.7f + 0.3f * std::sin(time * 5.0f);
  p.FillCircle(At(r, 0.44f, 0.6f), r.w * 0.045f, Color::RGB(0x9BFFFA, pulse));
  p.FillCircle(At(r, 0.56f, 0.6f), r.w * 0.045f, Color::RGB(0x9BFFFA, pulse));
  // Runes orbit the hood.
  for (int i = 0; i < 3; ++i) {
    // 2.094 is a third of a full turn in radians, which keeps the three runes evenly spaced while
    // time carries them round.
    float a = time * 1.5f + static_cast<float>(i) * 2.094f;
    // The path is an ellipse from 0.14 to 0.86 across and from 0.36 to 0.88 up, so the runes stay
    // on the robe.
    Vec2 c = At(r, 0.5f + 0.36f * std::cos(a), 0.62f + 0.26f * std::sin(a));
    p.FillCircle(c, r.w * 0.045f, Color::RGB(0xF72585, 0.9f));
  }
}

// A spiked star in its glow: coming down at the player, it never passes for a ball,
// whatever look the balls wear.
void MagShot(Painter& p, Rect r, Color, float time) {
  float k = 0.85f + 0.15f * std::sin(time * 20.0f);
  Vec2 c = r.Center();
  p.FillCircle(c, r.w * 0.5f * k, Color::RGB(0xF72585, 0.35f));
  std::vector<Vec2> star{c};
  for (int i = 0; i <= 12; ++i) {
    float a = static_cast<float>(i) * 6.2832f / 12.0f;
    float d = r.w * (i % 2 == 0 ? 0.46f : 0.2f);
    star.push_back({c.x + std::cos(a) * d, c.y + std::sin(a) * d});
  }
  p.FillPolygon(star, Color::RGB(0xF72585));
  p.FillCircle(c, r.w * 0.14f, Color::RGB(0xFFF3B0));
}

// A burst of particles around the centre; the effect's animation grows and fades it.
void Particles(Painter& p, Rect r, const std::vector<Color>& colours, int count, float size, bool squares) {
  // Nothing here is random, so repeated paints give the same burst. The list of colours must not
  // be empty, because its size is used as a divisor; a count of zero draws nothing.
  Vec2 c = r.Center();
  for (int i = 0; i < count; ++i) {
    // Even steps round the circle, pushed on by 0, 0.3 or 0.6 radians in turn, so the ring does
    // not look regular.
    float a = static_cast<float>(i) * 6.2832f / static_cast<float>(count) + 0.3f * static_cast<float>(i % 3);
    // Three distances in turn: 0.26, 0.38 and 0.5 of the width. Particles at 0.5 reach past the
    // edge of r.
    float d = r.w * (0.26f + 0.12f * static_cast<float>(i % 3));
    Vec2 q{c.x + std::cos(a) * d, c.y + std::sin(a) * d};
    Color col = colours[static_cast<std::size_t>(i) % colours.size()];
    // Every second particle is three quarters of the full size. For squares this is half the side.
    float s = r.w * size * (1.0f - 0.25f * static_cast<float>(i % 2));
    if (squares)
      p.FillRect({q.x - s, q.y - s, 2 * s, 2 * s}, col);
    else
      p.FillCircle(q, s, col);
  }
}

void Explosion(Painter& p, Rect r, Color, float) {
  Vec2 c = r.Center();
  std::vector<Vec2> star;
  star.push_back(c);
  // The centre is the first point and step 16 comes back to the direction of step 0, so triangles
  // fanned from the centre close the star. Even steps reach 0.48 and odd ones 0.3, which makes
  // eight spikes.
  for (int i = 0; i <= 16; ++i) {
    float a = static_cast<float>(i) * 6.2832f / 16.0f;
    float d = r.w * (i % 2 == 0 ? 0.48f : 0.3f);
    star.push_back({c.x + std::cos(a) * d, c.y + std::sin(a) * d});
  }
  p.FillPolygon(star, Color::RGB(0xFF9F1C, 0.9f));
  p.FillCircle(c, r.w * 0.26f, pal::kGold);
  p.FillCircle(c, r.w * 0.13f, Color::RGB(0xFFF8E1));
  p.FillRing(c, r.w * 0.46f, r.w * 0.03f, pal::kWhite.WithAlpha(0.7f));
}

using Family = void (*)(Painter&, Rect, Color, int);

}  // namespace

// FieldLayout::LookOf returns these block names without the level ending, so a name changed here
// must be changed there too. The families and the triangles make 15 + 12 = 27 damage pictures.
void RegisterFieldArt(engine::ArtRegistry& art) {
  // Families with three damage pictures: 0 low, 1 middle, 2 high hit points.
  const std::array<std::pair<const char*, Family>, 5> families{{
      {"block_square", PlainSquare},
      {"block_common", CommonSquare},
      {"block_brick", BrickSquare},
      {"block_mag", Mage},
      {"chest", Chest},
  }};
  for (const auto& family : families) {
    const Family paint = family.second;  // a named copy: lambdas may not capture a structured binding in clang 14
    for (int level = 0; level < 3; ++level)
      art.Register(std::string(family.first) + "_" + std::to_string(level),
                   [paint, level](Painter& p, Rect r, Color tint, float) { paint(p, r, tint, level); });
  }
  // The order must follow the corner numbers of TrianglePoints, since the index is passed on as
  // the corner.
  const std::array<const char*, 4> corners{"block_tri_dl", "block_tri_dr", "block_tri_ul", "block_tri_ur"};
  for (int corner = 0; corner < 4; ++corner)
    for (int level = 0; level < 3; ++level)
      art.Register(std::string(corners[static_cast<std::size_t>(corner)]) + "_" + std::to_string(level),
                   [corner, level](Painter& p, Rect r, Color tint, float) { Triangle(p, r, tint, corner, level); });

  // These have a single picture each and are registered without a level ending.
  art.Register("block_tnt", Explosive);
  art.Register("shield", Shield);
  art.Register("boss_golem", BossGolem);
  art.Register("boss_warlock", BossWarlock);
  art.Register("mag_shot", MagShot);
  art.Register("fx_explosion", Explosion);
  // The effects bring their own colours and ignore both tint and time.
  art.Register("fx_poof", [](Painter& p, Rect r, Color, float) {
    Particles(p, r, {pal::kWhite.WithAlpha(0.9f), Color::RGB(0xDDE6F0, 0.9f)}, 10, 0.07f, false);
  });
  art.Register("fx_shards", [](Painter& p, Rect r, Color, float) {
    Particles(p, r, {pal::kGold, Color::RGB(0x2EC4D6), Color::RGB(0xFF4B5C)}, 12, 0.05f, true);
  });
  art.Register("fx_rubble", [](Painter& p, Rect r, Color, float) {
    Particles(p, r, {Color::RGB(0xB5651D), Color::RGB(0x7A3E12), Color::RGB(0xE0A96D)}, 9, 0.07f, true);
  });
  art.Register("fx_ball_poof", [](Painter& p, Rect r, Color, float) {
    Particles(p, r, {pal::kWhite.WithAlpha(0.85f)}, 6, 0.09f, false);
  });
}

}  // namespace game
