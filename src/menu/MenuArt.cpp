#include <array>
#include <cmath>

#include "ui/ArtKit.h"
#include "menu/MenuScene.h"
#include "platform/art.h"

namespace game {

namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;
using namespace art;

namespace pal {
constexpr Color kInk = Color::RGB(0x1B2238);
constexpr Color kNight = Color::RGB(0x25304F);
constexpr Color kDeep = Color::RGB(0x141A2E);
constexpr Color kSheet = Color::RGB(0x2E3A60);
constexpr Color kEdge = Color::RGB(0x6B7BB3);
constexpr Color kGold = Color::RGB(0xFFD23F);
constexpr Color kRed = Color::RGB(0xFF5466);
constexpr Color kWhite = Color::RGB(0xFFFFFF);
}  // namespace pal

void Card(Painter& p, Rect r, Color t, float) {
  const float rad = Small(r) * 0.08f;
  p.FillRoundRect({r.x, r.y - 8.0f, r.w, r.h}, rad, Tinted(pal::kDeep.WithAlpha(0.6f), t));
  p.FillRoundRect(r, rad, Tinted(pal::kEdge, t));
  p.FillRoundRect(Inset(r, 0.008f), rad * 0.9f, Tinted(pal::kSheet, t));
  p.FillRoundRect({r.x + 14.0f, r.y + r.h - 160.0f, r.w - 28.0f, 146.0f}, rad * 0.8f, Tinted(pal::kNight, t));
}

void CloseIcon(Painter& p, Rect r, Color t, float) {
  p.FillCircle(r.Center(), Small(r) * 0.5f, Tinted(pal::kRed, t));
  const float s = Small(r) * 0.2f;
  const Vec2 c = r.Center();
  p.Line(c - Vec2{s, s}, c + Vec2{s, s}, Small(r) * 0.1f, Tinted(pal::kWhite, t));
  p.Line(c - Vec2{s, -s}, c + Vec2{s, -s}, Small(r) * 0.1f, Tinted(pal::kWhite, t));
}

void ButtonShape(Painter& p, Rect r, Color t, float) {
  const float rad = Small(r) * 0.35f;
  p.FillRoundRect({r.x, r.y - 6.0f, r.w, r.h}, rad, Tinted(Darker(pal::kWhite, 0.45f), t));
  p.FillRoundRect(r, rad, t);
  p.FillRoundRect({r.x + r.w * 0.04f, r.y + r.h * 0.55f, r.w * 0.92f, r.h * 0.38f}, rad * 0.8f,
                  pal::kWhite.WithAlpha(0.18f * t.a));
}

void BadgeShape(Painter& p, Rect r, Color t, float time) {
  const float k = 1.0f + 0.06f * std::sin(time * 6.0f);
  p.FillCircle(r.Center(), Small(r) * 0.5f * k, Tinted(pal::kRed, t));
  p.Text("!", r.Center(), Small(r) * 0.7f, Tinted(pal::kWhite, t));
}

}  // namespace

void RegisterMenuArt(engine::ArtRegistry& art) {
  art.Register("menu_card", Card);
  art.Register("menu_close", CloseIcon);
  art.Register("menu_button", ButtonShape);
  art.Register("menu_badge", BadgeShape);
}

}  // namespace game
