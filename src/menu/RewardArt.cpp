/*
 * Draws the reward and shop pictures as layers of plain shapes and registers each drawer under a
 * name. A drawer works from painter, rect, tint and time and keeps no state, so the same arguments
 * give the same picture. Shapes painted later cover earlier ones, which makes the order of calls
 * part of each picture. The shared parts are helpers: Polar and Slice for the round shapes, Coin
 * for the gold, ChestBody for both states of the chest.
 */
#include "menu/RewardArt.h"

#include <cmath>
#include <vector>

#include "platform/base/saturating_cast.h"
#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;

constexpr Color kGoldDark = Color::RGB(0xC98A12);

// Angles run counterclockwise from the right with y upwards: 0 is right, 90 the top, -45 the lower
// right.
Vec2 Polar(Vec2 c, float radius, float degrees) {
  const float a = degrees * engine::kDeg2Rad;
  return c + Vec2{std::cos(a), std::sin(a)} * radius;
}

// A wedge when r0 is zero or less, otherwise a piece of a ring, as one polygon. Ten steps
// approximate the arc, so a 45 degree sector bends every 4.5 degrees.
void Slice(Painter& p, Vec2 c, float r0, float r1, float from, float to, Color col) {
  std::vector<Vec2> pts;
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) pts.push_back(Polar(c, r1, from + (to - from) * static_cast<float>(i) / steps));
  if (r0 <= 0) {
    pts.insert(pts.begin(), c);
  } else {
    // The inner arc runs back from `to` to `from`; walked the same way as the outer one, the
    // outline would cross itself.
    for (int i = steps; i >= 0; --i) pts.push_back(Polar(c, r0, from + (to - from) * static_cast<float>(i) / steps));
  }
  p.FillPolygon(pts, col);
}

// Sector j (0-based) is centred (j + 1) x 45 degrees clockwise from the top, so the wheel
// turned by that angle brings it under the pointer.
void WheelFace(Painter& p, Rect r, Color tint, float time) {
  const Vec2 c = r.Center();
  const float R = Small(r) * 0.5f;
  p.FillCircle(c + Vec2{0, -R * 0.03f}, R, Tinted(Color::RGB(0x000000, 0.3f), tint));
  p.FillCircle(c, R, Tinted(Color::RGB(0x6B3A1E), tint));
  p.FillRing(c, R, R * 0.035f, Tinted(kGoldDark, tint));
  const float inner = R * 0.86f;
  for (int j = 0; j < 8; ++j) {
    // Sector 0 lands at 45 degrees, sector 1 at 0 (the right) and sector 7 at -270, which is the
    // top, so an unturned wheel shows sector 7 under the pointer.
    const float centre = 90.0f - 45.0f * static_cast<float>(j + 1);
    const Color col = Tinted(Color::RGB(kWheelSectorColours[j]), tint);
    Slice(p, c, 0, inner, centre - 22.5f, centre + 22.5f, col);
    // The lighter band lies over the outer part of the wedge just drawn, from 0.55 of its radius
    // to the edge, and so has to come second.
    Slice(p, c, inner * 0.55f, inner, centre - 22.5f, centre + 22.5f, Tinted(Lighter(Color::RGB(kWheelSectorColours[j]), 0.18f), tint));
  }
  for (int j = 0; j < 8; ++j) {
    const float edge = 90.0f - 45.0f * static_cast<float>(j) - 22.5f;
    p.Line(c, Polar(c, inner, edge), R * 0.022f, Tinted(Color::RGB(0xFFF3D6), tint));
  }
  // Bulbs round the rim, chasing.
  const int chase = engine::SaturatingCast<int>(time * 6.0f) % 3;
  // Every third bulb is lit, and 24 divides by 3, so the pattern closes without a seam. As `chase`
  // goes 0, 1, 2 the lit bulb goes from 3 to 2 to 1, one place clockwise each step.
  for (int i = 0; i < 24; ++i) {
    const bool lit = (i + chase) % 3 == 0;
    const Vec2 at = Polar(c, R * 0.93f, static_cast<float>(i) * 15.0f);
    p.FillCircle(at, R * 0.035f, Tinted(lit ? Color::RGB(0xFFF7C2) : Color::RGB(0xE0A040), tint));
  }
}

void WheelHub(Painter& p, Rect r, Color tint, float) {
  const Vec2 c = r.Center();
  const float R = Small(r) * 0.5f;
  p.FillCircle(c, R, Tinted(kGoldDark, tint));
  p.FillCircle(c, R * 0.82f, Tinted(pal::kGold, tint));
  p.FillCircle(c + Vec2{-R * 0.25f, R * 0.25f}, R * 0.25f, Tinted(pal::kWhite.WithAlpha(0.45f), tint));
}

// Points down at the wheel from above it.
void WheelPointer(Painter& p, Rect r, Color tint, float time) {
  const float wob = std::sin(time * 8.0f) * 0.0f;
  const Vec2 tip = At(r, 0.5f + wob, 0.02f);
  Vec2 shadow[3] = {At(r, 0.12f, 0.62f), At(r, 0.88f, 0.62f), tip + Vec2{0, -r.h * 0.04f}};
  p.FillPolygon(shadow, Tinted(Color::RGB(0x000000, 0.3f), tint));
  Vec2 tri[3] = {At(r, 0.1f, 0.66f), At(r, 0.9f, 0.66f), tip};
  p.FillPolygon(tri, Tinted(Color::RGB(0xE23A4E), tint));
  // The disc goes over the base of the triangle and gives the pointer a round head.
  p.FillCircle(At(r, 0.5f, 0.7f), Small(r) * 0.3f, Tinted(Color::RGB(0xE23A4E), tint));
  p.FillCircle(At(r, 0.5f, 0.7f), Small(r) * 0.14f, Tinted(pal::kWhite, tint));
}

// The dark disc sits 0.12 R lower, so only a crescent of it shows as the coin's thickness; leave
// that much room below. Colours go through `tint`, which lets CoinBurst fade a coin.
void Coin(Painter& p, Vec2 c, float R, Color tint) {
  p.FillCircle(c + Vec2{0, -R * 0.12f}, R, Tinted(kGoldDark, tint));
  p.FillCircle(c, R, Tinted(pal::kGold, tint));
  p.FillRing(c, R * 0.72f, R * 0.1f, Tinted(kGoldDark.WithAlpha(0.6f), tint));
  p.FillCircle(c + Vec2{-R * 0.3f, R * 0.3f}, R * 0.18f, Tinted(pal::kWhite.WithAlpha(0.6f), tint));
}

void PrizeGold(Painter& p, Rect r, Color tint, float) {
  const float R = Small(r) * 0.28f;
  Coin(p, At(r, 0.35f, 0.35f), R, tint);
  Coin(p, At(r, 0.65f, 0.38f), R, tint);
  // Drawn last, so the upper coin overlaps the two it rests on.
  Coin(p, At(r, 0.5f, 0.62f), R, tint);
}

void PrizeFire(Painter& p, Rect r, Color tint, float time) {
  const Vec2 c = At(r, 0.5f, 0.42f);
  const float R = Small(r) * 0.3f;
  // Only the tip flickers, between 0.92 and 1.08 of its height; the base stays on the diameter of
  // the disc drawn next, which hides the straight edge.
  const float f = 1.0f + 0.08f * std::sin(time * 14.0f);
  Vec2 flame[3] = {c + Vec2{-R, 0}, c + Vec2{R, 0}, c + Vec2{0, R * 2.3f * f}};
  p.FillPolygon(flame, Tinted(Color::RGB(0xFF7A1A), tint));
  p.FillCircle(c, R, Tinted(Color::RGB(0xFF5A1F), tint));
  p.FillCircle(c, R * 0.6f, Tinted(pal::kGold, tint));
}

void PrizeBomb(Painter& p, Rect r, Color tint, float time) {
  const Vec2 c = At(r, 0.45f, 0.42f);
  const float R = Small(r) * 0.32f;
  // The fuse starts inside the body, about 0.78 R from its centre, and is painted first so that
  // the body covers that end.
  p.Line(c + Vec2{R * 0.5f, R * 0.6f}, c + Vec2{R * 1.0f, R * 1.3f}, R * 0.18f, Tinted(Color::RGB(0x8A6A4A), tint));
  // The spark's size swings between 0.4 and 1.0 of its full radius and never reaches zero.
  const float spark = 0.7f + 0.3f * std::sin(time * 20.0f);
  p.FillCircle(c + Vec2{R * 1.05f, R * 1.38f}, R * 0.22f * spark, Tinted(pal::kGold, tint));
  p.FillCircle(c, R, Tinted(Color::RGB(0x2A2F45), tint));
  p.FillCircle(c + Vec2{-R * 0.35f, R * 0.35f}, R * 0.22f, Tinted(pal::kWhite.WithAlpha(0.35f), tint));
}

void PrizeDouble(Painter& p, Rect r, Color tint, float) {
  const float R = Small(r) * 0.2f;
  p.FillCircle(At(r, 0.33f, 0.5f), R, Tinted(pal::kBlue, tint));
  p.FillCircle(At(r, 0.62f, 0.5f), R, Tinted(Color::RGB(0x7FC4FF), tint));
  p.Text("x2", At(r, 0.5f, 0.18f), Small(r) * 0.3f, Tinted(pal::kWhite, tint), engine::Align::Center, Tinted(pal::kInk, tint));
}

void PrizeBall(Painter& p, Rect r, Color tint, float) {
  const Vec2 c = At(r, 0.5f, 0.5f);
  const float R = Small(r) * 0.34f;
  p.FillCircle(c, R, Tinted(Color::RGB(0xDDE6FF), tint));
  p.FillCircle(c, R * 0.86f, Tinted(pal::kWhite, tint));
  p.FillCircle(c + Vec2{-R * 0.3f, R * 0.3f}, R * 0.25f, Tinted(Color::RGB(0xC9D6FF), tint));
}

// Both states share the body's rect, so changing from the shut picture to the open one moves only
// the lid.
void ChestBody(Painter& p, Rect r, Color tint, bool open, float time) {
  const Color wood = Tinted(Color::RGB(0x9A5A2B), tint), woodDark = Tinted(Color::RGB(0x6B3A1E), tint);
  const Color band = Tinted(pal::kGold, tint);
  const Rect body{r.x + r.w * 0.1f, r.y + r.h * 0.1f, r.w * 0.8f, r.h * 0.45f};
  p.FillRoundRect({body.x, body.y - r.h * 0.03f, body.w, body.h}, r.w * 0.05f, Tinted(Color::RGB(0x000000, 0.3f), tint));
  p.FillRoundRect(body, r.w * 0.05f, wood);
  p.FillRect({body.x, body.y + body.h * 0.45f, body.w, body.h * 0.08f}, woodDark);
  p.FillRect({body.x + body.w * 0.12f, body.y, body.w * 0.08f, body.h}, band);
  p.FillRect({body.x + body.w * 0.8f, body.y, body.w * 0.08f, body.h}, band);
  if (open) {
    // The lid thrown back, coins heaped in front of it.
    const Rect lid{body.x, body.y + body.h * 1.05f, body.w, r.h * 0.3f};
    p.FillRoundRect(lid, r.w * 0.06f, woodDark);
    p.FillRoundRect(Inset(lid, 0.06f), r.w * 0.05f, Tinted(Color::RGB(0x4A2812), tint));
    p.FillRect({lid.x + lid.w * 0.12f, lid.y, lid.w * 0.08f, lid.h}, band);
    p.FillRect({lid.x + lid.w * 0.8f, lid.y, lid.w * 0.08f, lid.h}, band);
    // The sine depends on the coin's index and not on time, so the heap is uneven but still. The
    // centres run from 0.18 to 0.84 of the body's width.
    for (int i = 0; i < 7; ++i) {
      const float fi = static_cast<float>(i);
      Coin(p, {body.x + body.w * (0.18f + 0.11f * fi), body.y + body.h * (1.0f + 0.08f * std::sin(fi * 1.7f))},
           r.w * 0.07f, tint);
    }
    // The lock and its glint belong to the shut chest only.
    return;
  }
  const Rect lid{body.x, body.y + body.h * 0.98f, body.w, r.h * 0.28f};
  p.FillRoundRect(lid, r.w * 0.12f, wood);
  // Squares off the lid's rounded lower corners, so that it sits flat on the body.
  p.FillRect({lid.x, lid.y, lid.w, lid.h * 0.4f}, wood);
  p.FillRect({lid.x + lid.w * 0.12f, lid.y, lid.w * 0.08f, lid.h * 0.95f}, band);
  p.FillRect({lid.x + lid.w * 0.8f, lid.y, lid.w * 0.08f, lid.h * 0.95f}, band);
  // The lock, with a glint that sweeps across now and then.
  const Vec2 lock = {body.x + body.w * 0.5f, body.y + body.h * 0.98f};
  p.FillRoundRect({lock.x - r.w * 0.08f, lock.y - r.h * 0.1f, r.w * 0.16f, r.h * 0.17f}, r.w * 0.03f, band);
  p.FillCircle(lock, r.w * 0.025f, woodDark);
  // One cycle lasts 1 / 0.6, about 1.67 seconds, and the glint shows for its first fifth, about a
  // third of a second. In that time it crosses from -0.06 to +0.06 of the width around the lock.
  const float glint = std::fmod(time * 0.6f, 1.0f);
  if (glint < 0.2f) p.FillCircle({lock.x - r.w * 0.06f + glint * r.w * 0.6f, lock.y + r.h * 0.04f}, r.w * 0.02f,
                                 Tinted(pal::kWhite.WithAlpha(0.8f), tint));
}

// A registered drawer has no parameter for the state, so each state gets a function and a name of
// its own.
void Chest(Painter& p, Rect r, Color tint, float time) { ChestBody(p, r, tint, false, time); }
void ChestOpen(Painter& p, Rect r, Color tint, float time) { ChestBody(p, r, tint, true, time); }

// Turning rays behind a reward.
void Rays(Painter& p, Rect r, Color tint, float time) {
  const Vec2 c = r.Center();
  const float R = Small(r) * 0.5f;
  for (int i = 0; i < 16; ++i) {
    // Rays stand 22.5 degrees apart and are 12 wide, leaving gaps of 10.5. At 25 degrees a second
    // a full turn takes 14.4 seconds.
    const float a = static_cast<float>(i) * 22.5f + time * 25.0f;
    Vec2 ray[3] = {c, Polar(c, R, a - 6.0f), Polar(c, R, a + 6.0f)};
    p.FillPolygon(ray, Tinted(Color::RGB(0xFFC02E, 0.22f), tint));
  }
  // The same translucent colour over the inner ends of the rays adds up to a brighter core.
  p.FillCircle(c, R * 0.45f, Tinted(Color::RGB(0xFFC02E, 0.22f), tint));
}

// A ready button's halo: a warm rounded glow round it that breathes, so it reads as
// "ready", never as a spinner waiting for something.
void ReadyGlow(Painter& p, Rect r, Color tint, float time) {
  const float k = 0.5f + 0.5f * std::sin(time * 3.0f);
  for (int i = 0; i < 3; ++i) {
    // The margins are in units, not fractions of the rect: `r` must reach 20 units past the button
    // on each side. The widest layer grows between 13.2 and 22 units.
    const float grow = (6.0f + 8.0f * static_cast<float>(i)) * (0.6f + 0.4f * k);
    const Rect g{r.x + 20.0f - grow, r.y + 20.0f - grow, r.w - 40.0f + grow * 2.0f, r.h - 40.0f + grow * 2.0f};
    // The three layers overlap, so the glow is densest near the button and thins outwards.
    p.FillRoundRect(g, g.h * 0.3f, Tinted(pal::kGold.WithAlpha(0.16f + 0.1f * k), tint));
  }
}

// Coins flying out of the middle, over and over.
void CoinBurst(Painter& p, Rect r, Color tint, float time) {
  const Vec2 c = r.Center();
  const float R = Small(r) * 0.5f;
  for (int i = 0; i < 12; ++i) {
    const float fi = static_cast<float>(i);
    // Each coin flies for about 1.1 seconds, and the 0.37 offset spreads the starts so that they
    // don't leave together.
    const float phase = std::fmod(time * 0.9f + fi * 0.37f, 1.0f);
    const float a = fi * 30.0f + 15.0f * std::sin(fi);
    Vec2 at = Polar(c, R * 0.15f + R * 0.8f * phase, a);
    at.y -= R * 0.5f * phase * phase;  // they fall as they fly
    Color t = tint;
    // The coin is nearly invisible by the time its phase wraps, which hides the jump back to the
    // middle. `t` is a copy, as the other coins need the full tint.
    t.a *= 1.0f - phase;
    Coin(p, at, R * 0.08f, t);
  }
}

void Ribbon(Painter& p, Rect r, Color tint, float) {
  // The band fills 0.3 to 0.75 of the height, so a caption centred on it belongs at 0.525, not at
  // the middle of the rect.
  Vec2 band[4] = {At(r, 0.0f, 0.3f), At(r, 1.0f, 0.3f), At(r, 1.0f, 0.75f), At(r, 0.0f, 0.75f)};
  p.FillPolygon(band, Tinted(Color::RGB(0xE23A4E), tint));
  Vec2 tailL[3] = {At(r, 0.0f, 0.3f), At(r, 0.08f, 0.0f), At(r, 0.12f, 0.3f)};
  Vec2 tailR[3] = {At(r, 1.0f, 0.3f), At(r, 0.92f, 0.0f), At(r, 0.88f, 0.3f)};
  p.FillPolygon(tailL, Tinted(Color::RGB(0xA82234), tint));
  p.FillPolygon(tailR, Tinted(Color::RGB(0xA82234), tint));
}

void GoldPile(Painter& p, Rect r, Color tint, float) {
  const float R = Small(r) * 0.16f;
  // Listed from the bottom row up, three, two and one, so that each row overlaps the one below.
  const float rows[][2] = {{0.25f, 0.25f}, {0.5f, 0.22f}, {0.75f, 0.25f}, {0.37f, 0.45f}, {0.63f, 0.45f}, {0.5f, 0.66f}};
  for (const auto& rc : rows) Coin(p, At(r, rc[0], rc[1]), R, tint);
}

void NoAds(Painter& p, Rect r, Color tint, float) {
  const Vec2 c = r.Center();
  const float R = Small(r) * 0.42f;
  p.FillRoundRect({c.x - R * 0.7f, c.y - R * 0.45f, R * 1.4f, R * 0.9f}, R * 0.15f, Tinted(pal::kBlue, tint));
  Vec2 play[3] = {c + Vec2{-R * 0.18f, -R * 0.25f}, c + Vec2{-R * 0.18f, R * 0.25f}, c + Vec2{R * 0.28f, 0}};
  p.FillPolygon(play, Tinted(pal::kWhite, tint));
  p.FillRing(c, R, R * 0.14f, Tinted(Color::RGB(0xE23A4E), tint));
  // The ends are 180 degrees apart, making one straight stroke through the centre from upper left
  // to lower right; it comes last to cross out the picture.
  p.Line(Polar(c, R * 0.9f, 135), Polar(c, R * 0.9f, -45), R * 0.14f, Tinted(Color::RGB(0xE23A4E), tint));
}

// Reuses the prize drawers, so a change to one shows here too. The cells are 0.4 wide at steps of
// 0.3 and overlap by 0.1 of the width.
void Charges(Painter& p, Rect r, Color tint, float time) {
  PrizeFire(p, {r.x, r.y + r.h * 0.25f, r.w * 0.4f, r.h * 0.5f}, tint, time);
  PrizeBomb(p, {r.x + r.w * 0.3f, r.y + r.h * 0.25f, r.w * 0.4f, r.h * 0.5f}, tint, time);
  PrizeDouble(p, {r.x + r.w * 0.6f, r.y + r.h * 0.25f, r.w * 0.4f, r.h * 0.5f}, tint, time);
}

}  // namespace

// The strings are the lookup keys: a function can be renamed freely, but a changed string must
// change wherever the picture is asked for.
void RegisterRewardArt(engine::ArtRegistry& a) {
  a.Register("wheel_face", WheelFace);
  a.Register("wheel_hub", WheelHub);
  a.Register("wheel_pointer", WheelPointer);
  a.Register("prize_gold", PrizeGold);
  a.Register("prize_bullet1", PrizeFire);
  a.Register("prize_bullet2", PrizeBomb);
  a.Register("prize_bullet3", PrizeDouble);
  a.Register("prize_ball", PrizeBall);
  a.Register("reward_chest", Chest);
  a.Register("reward_chest_open", ChestOpen);
  a.Register("reward_rays", Rays);
  a.Register("ready_glow", ReadyGlow);
  a.Register("reward_coins", CoinBurst);
  a.Register("shop_ribbon", Ribbon);
  a.Register("shop_gold", GoldPile);
  a.Register("shop_noads", NoAds);
  a.Register("shop_charges", Charges);
}

}  // namespace game
