#include "menu/AppIconArt.h"

#include <array>
#include <cmath>

#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;

constexpr Color kSky = Color::RGB(0x3A2F6B);

void Night(Painter& p, Rect r) {
  const int bands = 48;
  for (int i = 0; i < bands; ++i) {
    const float k = static_cast<float>(i) / (bands - 1);
    p.FillRect({r.x, r.y + r.h * k - 1.0f, r.w, r.h / bands + 2.0f}, Mix(pal::kDeep, kSky, k));
  }
}

// The game in one picture, inside `r`: a wall of numbered bricks, a ball on its way up and
// the dotted aim line it came along.
void Scene(Painter& p, Rect r) {
  const Color cols[] = {pal::kRed, pal::kOrange, pal::kGold, pal::kGreen, pal::kBlue};
  const float bw = r.w * 0.28f, bh = r.h * 0.17f, gap = r.w * 0.03f;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3 - row; ++i) {
      const float x = r.x + r.w * 0.5f + (static_cast<float>(i) - (2.0f - row) * 0.5f) * (bw + gap) - bw * 0.5f;
      const float y = r.y + r.h * (0.8f - 0.2f * static_cast<float>(row)) - bh;
      const Rect brick{x, y, bw, bh};
      p.FillRoundRect({x, y - bh * 0.1f, bw, bh}, bh * 0.22f, Darker(cols[(i + row * 3) % 5], 0.35f));
      p.FillRoundRect(brick, bh * 0.22f, cols[(i + row * 3) % 5]);
      p.Text(row == 0 ? std::array{"3", "7", "2"}[static_cast<std::size_t>(i)] : std::array{"5", "9"}[static_cast<std::size_t>(i)],
             brick.Center(), bh * 0.62f, pal::kWhite, engine::Align::Center, pal::kInk);
    }
  const Vec2 from = At(r, 0.5f, 0.02f), ball = At(r, 0.76f, 0.4f);
  for (int i = 0; i < 6; ++i) {
    const float k = static_cast<float>(i) / 6.0f;
    p.FillCircle(from + (ball - from) * k, r.w * 0.018f, pal::kPale.WithAlpha(0.55f + 0.07f * static_cast<float>(i)));
  }
  p.FillCircle(ball, r.w * 0.075f, pal::kPale);
  p.FillCircle(ball + Vec2{-r.w * 0.02f, r.w * 0.02f}, r.w * 0.055f, pal::kWhite);
}

void Icon(Painter& p, Rect r, Color, float) {
  const float rad = Small(r) * 0.2f;
  p.FillRoundRect(r, rad, pal::kEdge);
  // The night in three rounded steps: a picture cannot clip, and the corners must stay round.
  const Rect inner = Inset(r, 0.025f);
  p.FillRoundRect(inner, rad * 0.9f, pal::kDeep);
  p.FillRoundRect({inner.x, inner.y + inner.h * 0.3f, inner.w, inner.h * 0.7f}, rad * 0.9f, Mix(pal::kDeep, kSky, 0.5f));
  p.FillRoundRect({inner.x, inner.y + inner.h * 0.6f, inner.w, inner.h * 0.4f}, rad * 0.9f, kSky);
  Scene(p, Inset(r, 0.13f));
}

void Maskable(Painter& p, Rect r, Color, float) {
  Night(p, r);
  Scene(p, Inset(r, 0.22f));  // the middle 56 %: inside the circle a round mask keeps
}

}  // namespace

void RegisterAppIconArt(engine::ArtRegistry& art) {
  art.Register("app_icon", Icon);
  art.Register("app_icon_maskable", Maskable);
}

}  // namespace game
