/*
 * Paints the pictures of the level-end panels and related widgets from plain shapes, with no image
 * files. Each registered painter gets a rect, a tint and a clock value, and derives its shapes
 * from these alone, so nothing is kept between frames. Within a painter later shapes cover earlier
 * ones, so the order of the fills is the layering. The y axis points up. RegisterLevelEndArt ties
 * every painter to the name it is drawn by.
 */
#include "battle/LevelEndArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;  // shared drawing helpers

constexpr Color kCard = Color::RGB(0x2E3A63);
// Shared by the star's rim, the victory band, the gold button's edge, the box lid and the coin's
// rim, so a change shows in all of them.
constexpr Color kGoldDeep = Color::RGB(0xF2A516);
constexpr Color kGreenDeep = Color::RGB(0x2A9C58);
constexpr Color kBrown = Color::RGB(0x9B5B2E);
constexpr Color kBrownDeep = Color::RGB(0x6B3B1C);

// A five-pointed star: its outline is star-shaped around its centre.
void Star(Painter& p, Vec2 o, float outer, Color c) {
  std::array<Vec2, 10> pts{};
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Ten corners 36 degrees apart, starting straight up: corner 0 is a tip at 90 degrees, corner
    // 1 a notch at 126 degrees and 0.45 of the radius.
    const float a = engine::kPi * 0.5f + static_cast<float>(i) * engine::kPi / 5.0f;
    const float rad = i % 2 == 0 ? outer : outer * 0.45f;
    pts[i] = {o.x + std::cos(a) * rad, o.y + std::sin(a) * rad};
  }
  p.FillPolygon(pts, c);
}

void StarGold(Painter& p, Rect r, Color t, float time) {
  const Vec2 o = r.Center();
  const float s = Small(r) * 0.5f;
  Star(p, o, s, Tinted(kGoldDeep, t));
  Star(p, o, s * 0.78f, Tinted(pal::kGold, t));
  // Swings between 0 and 1 about every 2.1 seconds, which moves the spot's alpha between 0.5 and
  // 0.9.
  const float glint = 0.5f + 0.5f * std::sin(time * 3.0f);
  p.FillCircle({o.x - s * 0.18f, o.y + s * 0.2f}, s * 0.1f, Tinted(pal::kWhite.WithAlpha(0.5f + 0.4f * glint), t));
}

void StarSlot(Painter& p, Rect r, Color t, float) {
  const Vec2 o = r.Center();
  const float s = Small(r) * 0.5f;
  // Same outer radius as StarGold, so a gold star drawn in the same rect covers the slot
  // completely.
  Star(p, o, s, Tinted(pal::kInk.WithAlpha(0.85f), t));
  Star(p, o, s * 0.8f, Tinted(Color::RGB(0x3B4670), t));
}

void Card(Painter& p, Rect r, Color t, Color band) {
  const float rad = Small(r) * 0.08f;
  p.FillRoundRect(r, rad, Tinted(pal::kEdgeLight, t));
  p.FillRoundRect({r.x + 8, r.y + 8, r.w - 16, r.h - 16}, rad * 0.8f, Tinted(kCard, t));
  // Border and band are fixed sizes while the corners scale. In a card 600 high the band runs from
  // 480 to 592, ending level with the inner face; a card much under 120 high would have its band
  // stick out below.
  p.FillRoundRect({r.x + 8, r.y + r.h - 120, r.w - 16, 112}, rad * 0.8f, Tinted(band, t));
}

void CardVictory(Painter& p, Rect r, Color t, float) { Card(p, r, t, kGoldDeep); }
void CardDefeat(Painter& p, Rect r, Color t, float) { Card(p, r, t, pal::kRed); }
void CardReward(Painter& p, Rect r, Color t, float) { Card(p, r, t, kGreenDeep); }

void Button(Painter& p, Rect r, Color t, Color face, Color edge) {
  const float rad = r.h * 0.3f;
  p.FillRoundRect(r, rad, Tinted(edge, t));
  // The face starts a tenth of the height up, so the edge colour stays visible as a lip along the
  // bottom.
  p.FillRoundRect({r.x, r.y + r.h * 0.1f, r.w, r.h * 0.9f}, rad, Tinted(face, t));
}

void ButtonGreen(Painter& p, Rect r, Color t, float) { Button(p, r, t, pal::kGreen, kGreenDeep); }
void ButtonGold(Painter& p, Rect r, Color t, float) { Button(p, r, t, pal::kGold, kGoldDeep); }

// Falling paper, drawn from the clock so it needs no state: each piece has its own lane,
// speed, sway and colour.
void Confetti(Painter& p, Rect r, Color t, float time) {
  constexpr std::array<Color, 5> colours{pal::kGold, pal::kRed, pal::kGreen, pal::kBlue, pal::kPink};
  for (int i = 0; i < 60; ++i) {
    const float fi = static_cast<float>(i);
    // Multiples of the golden ratio's fraction spread neighbouring pieces without a visible
    // pattern: pieces 1, 2 and 3 get lanes 0.618, 0.236 and 0.854.
    const float lane = std::fmod(fi * 0.618034f, 1.0f);
    const float speed = 0.12f + 0.1f * std::fmod(fi * 0.3819f, 1.0f);
    // Share of the way down, wrapping to the top at 1; the offset per piece keeps them from
    // starting in one row. At 0.12 to 0.22 heights a second a fall takes roughly 4.5 to 8.3
    // seconds.
    const float fall = std::fmod(time * speed + fi * 0.137f, 1.0f);
    const float x = r.x + r.w * lane + std::sin(time * 2.0f + fi) * r.w * 0.02f;
    const float y = r.y + r.h * (1.0f - fall);
    // Half the drawn width, shrinking to 0.6 and back so the paper seems to turn.
    const float w = r.w * 0.012f * (0.6f + 0.4f * std::fabs(std::sin(time * 4.0f + fi)));
    const Color c = colours[static_cast<std::size_t>(i) % colours.size()];
    p.FillRect({x - w, y - r.w * 0.008f, 2 * w, r.w * 0.016f}, Tinted(c, t));
  }
}

void GoldBox(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  const Vec2 o = r.Center();
  p.FillRoundRect({o.x - s * 0.45f, o.y - s * 0.4f, s * 0.9f, s * 0.55f}, s * 0.05f, Tinted(kBrownDeep, t));
  p.FillRoundRect({o.x - s * 0.42f, o.y - s * 0.37f, s * 0.84f, s * 0.49f}, s * 0.04f, Tinted(kBrown, t));
  // The lid overlaps the top of the body, and the strap comes after both so that it crosses them
  // unbroken.
  p.FillRoundRect({o.x - s * 0.48f, o.y + s * 0.1f, s * 0.96f, s * 0.28f}, s * 0.06f, Tinted(kGoldDeep, t));
  p.FillRect({o.x - s * 0.07f, o.y - s * 0.4f, s * 0.14f, s * 0.78f}, Tinted(pal::kGold, t));
  p.FillCircle({o.x, o.y + s * 0.05f}, s * 0.08f, Tinted(pal::kWhite, t));
}

void Coin(Painter& p, Vec2 o, float rad, Color t) {
  p.FillCircle(o, rad, Tinted(kGoldDeep, t));
  p.FillCircle(o, rad * 0.78f, Tinted(pal::kGold, t));
}

void CoinIcon(Painter& p, Rect r, Color t, float) { Coin(p, r.Center(), Small(r) * 0.45f, t); }

// A ring of coins turning around the box.
void CoinBlast(Painter& p, Rect r, Color t, float time) {
  const Vec2 o = r.Center();
  const float s = Small(r) * 0.5f;
  for (int i = 0; i < 12; ++i) {
    const float a = time * 0.8f + static_cast<float>(i) * engine::kPi / 6.0f;
    // The ring breathes between 0.70 and 0.86 of the half size; with a coin radius of 0.09 it
    // reaches 0.95 at most and stays inside the rect.
    const float rad = s * (0.78f + 0.08f * std::sin(time * 3.0f + static_cast<float>(i)));
    Coin(p, {o.x + std::cos(a) * rad, o.y + std::sin(a) * rad}, s * 0.09f, t);
  }
}

void AdvertIcon(Painter& p, Rect r, Color t, float) {
  const Vec2 o = r.Center();
  const float s = Small(r) * 0.5f;
  p.FillRoundRect({o.x - s, o.y - s * 0.7f, 2 * s, 1.4f * s}, s * 0.25f, Tinted(pal::kInk, t));
  const std::array<Vec2, 3> play{Vec2{o.x - s * 0.3f, o.y - s * 0.4f}, Vec2{o.x + s * 0.45f, o.y},
                                 Vec2{o.x - s * 0.3f, o.y + s * 0.4f}};
  p.FillPolygon(play, Tinted(pal::kWhite, t));
}

// A pointing hand, finger up; the prompts turn it to face their control.
void Hand(Painter& p, Rect r, Color t, float) {
  const float s = Small(r);
  const Vec2 o = r.Center();
  p.FillRoundRect({o.x - s * 0.1f, o.y, s * 0.2f, s * 0.48f}, s * 0.1f, Tinted(pal::kInk, t));
  p.FillRoundRect({o.x - s * 0.07f, o.y + s * 0.03f, s * 0.14f, s * 0.42f}, s * 0.07f, Tinted(pal::kSkin, t));
  // The palm comes after the finger to hide its lower end; its ink rim leaves a dark line at the
  // finger's root.
  p.FillRoundRect({o.x - s * 0.3f, o.y - s * 0.45f, s * 0.55f, s * 0.55f}, s * 0.16f, Tinted(pal::kInk, t));
  p.FillRoundRect({o.x - s * 0.27f, o.y - s * 0.42f, s * 0.49f, s * 0.49f}, s * 0.14f, Tinted(pal::kSkin, t));
}

void BarBack(Painter& p, Rect r, Color t, float) { p.FillRoundRect(r, r.h * 0.5f, Tinted(pal::kInk, t)); }
// Fills its whole rect, so a partly full bar has to come from the rect or clipping it is drawn
// with.
void BarFill(Painter& p, Rect r, Color t, float) { p.FillRoundRect(r, r.h * 0.5f, Tinted(pal::kGreen, t)); }

}  // namespace

// The painters are local to this file, so these names are the only way to reach them; a renamed
// entry must be renamed wherever it is asked for.
void RegisterLevelEndArt(engine::ArtRegistry& art) {
  art.Register("star_gold", StarGold);
  art.Register("star_slot", StarSlot);
  art.Register("card_victory", CardVictory);
  art.Register("card_defeat", CardDefeat);
  art.Register("card_reward", CardReward);
  art.Register("button_green", ButtonGreen);
  art.Register("button_gold", ButtonGold);
  art.Register("confetti", Confetti);
  art.Register("gold_box", GoldBox);
  art.Register("coin", CoinIcon);
  art.Register("coin_blast", CoinBlast);
  art.Register("icon_advert", AdvertIcon);
  art.Register("tutorial_hand", Hand);
  art.Register("bar_back", BarBack);
  art.Register("bar_fill", BarFill);
}

}  // namespace game
