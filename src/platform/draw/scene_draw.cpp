/*
 * Builds each widget from a few filled primitives sized as fractions of the rectangle it is given,
 * so the shapes scale with their layout. Capsule is the base for the strokes: lines, dashes, the
 * check mark and the close cross go through it. Later fills cover earlier ones, so the order of
 * calls in a shape is its stacking order.
 */
#include "platform/draw/scene_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::draw {

Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Capsule(Painter& p, Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float r = width * 0.5f;
  if (d.Length() < 1e-6f) {
    p.FillCircle(a, r, c);
    return;
  }
  // The outline is a half circle of 11 points round b, then one round a, and the polygon's closing
  // edges form the straight sides. For a segment along +x it runs from below b over its right to
  // above b, then from above a over its left to below a.
  float base = std::atan2(d.y, d.x);
  constexpr int kHalf = 10;
  std::vector<Vec2> pts;
  pts.reserve(2 * (kHalf + 1));
  for (int i = 0; i <= kHalf; ++i) {  // round end at b, then at a
    float t = base - kPi * 0.5f + kPi * static_cast<float>(i) / kHalf;
    pts.push_back(b + Vec2{std::cos(t), std::sin(t)} * r);
  }
  for (int i = 0; i <= kHalf; ++i) {
    float t = base + kPi * 0.5f + kPi * static_cast<float>(i) / kHalf;
    pts.push_back(a + Vec2{std::cos(t), std::sin(t)} * r);
  }
  p.FillPolygon(pts, c);
}

void Polyline(Painter& p, std::span<const Vec2> points, float width, Color c, bool dashed) {
  // The width check also keeps the dashed loop finite: with a zero width both dash and gap would
  // be zero and `at` would not advance.
  if (points.size() < 2 || width <= 0) return;
  if (!dashed) {
    // Opaque lines get round joins; translucent ones butt joints so nothing is drawn twice.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (c.a >= 0.999f) Capsule(p, points[i], points[i + 1], width, c);
      else p.Line(points[i], points[i + 1], width, c);
    }
    return;
  }
  const float dash = width * 2.2f, gap = width * 1.6f;
  // It carries over from one segment to the next, so the pattern runs on round corners. At width
  // 10 a dash takes 22 and a gap 16, a period of 38.
  float phase = 0.0f;  // distance into the current dash-and-gap period
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    float len = Vec2::Distance(a, b);
    if (len < 1e-6f) continue;
    Vec2 dir = (b - a) / len;
    float at = 0.0f;
    while (at < len) {
      if (phase < dash) {
        float run = std::min(dash - phase, len - at);
        // Round ends stay inside the dash, so dashes keep their length.
        float inset = std::min(width * 0.5f, run * 0.5f);
        // With width 10 and a full dash of 22 the inset is 5: the capsule's axis runs from 5 to 17
        // and its round ends reach 0 and 22.
        Capsule(p, a + dir * (at + inset), a + dir * (at + run - inset), width, c);
        at += run;
        phase += run;
      } else {
        float run = std::min(dash + gap - phase, len - at);
        at += run;
        phase += run;
        if (phase >= dash + gap) phase = 0.0f;
      }
    }
  }
}

void SliderShape(Painter& p, Rect r, float fraction, bool interactable) {
  const float fade = interactable ? 1.0f : 0.5f;
  auto a = [&](Color c) { return c.WithAlpha(c.a * fade); };
  const float knobR = std::min(r.h * 0.32f, r.w * 0.1f);
  const float h = knobR * 0.55f;
  // The knob's centre stops one radius short of each edge, so at 0 and 1 the knob still lies
  // within the rectangle's width.
  const float x0 = r.x + knobR, x1 = r.x + r.w - knobR;
  const float y = r.Center().y;
  const float x = x0 + (x1 - x0) * std::clamp(fraction, 0.0f, 1.0f);
  p.FillRoundRect({x0 - h * 0.5f, y - h * 0.5f, x1 - x0 + h, h}, h * 0.5f, a(kTrack));
  p.FillRoundRect({x0 - h * 0.5f, y - h * 0.5f, x - x0 + h, h}, h * 0.5f, a(kGo));
  p.FillCircle({x, y - knobR * 0.1f}, knobR, a(Color::RGB(0x000000, 0.16f)));
  p.FillCircle({x, y}, knobR, a(kWhite));
  p.FillCircle({x, y}, knobR * 0.45f, a(kGo));
}

void ToggleShape(Painter& p, Rect r, float on, bool interactable) {
  const float fade = interactable ? 1.0f : 0.5f;
  auto a = [&](Color c) { return c.WithAlpha(c.a * fade); };
  Vec2 ctr = r.Center();
  if (r.w >= r.h * 1.4f) {
    // A 200 by 100 rectangle gives a track 180 wide and 100 high, whose knob centre travels from
    // 50 to 130. `on` must already be within 0..1, as the knob's position is not clamped.
    float h = std::min(r.h, r.w * 0.55f), w = std::min(r.w, h * 1.8f);
    Rect track{ctr.x - w * 0.5f, ctr.y - h * 0.5f, w, h};
    p.FillRoundRect(track, h * 0.5f, a(Mix(kTrack, kGo, on)));
    float knobR = h * 0.41f;
    float x = track.x + h * 0.5f + (w - h) * on;
    p.FillCircle({x, ctr.y - h * 0.04f}, knobR, a(Color::RGB(0x000000, 0.16f)));
    p.FillCircle({x, ctr.y}, knobR, a(kWhite));
    return;
  }
  float side = std::min(r.w, r.h) * 0.9f;
  Rect box{ctr.x - side * 0.5f, ctr.y - side * 0.5f, side, side};
  float border = side * 0.08f;
  p.FillRoundRect(box, side * 0.22f, a(Mix(kTrack, kGo, on)));
  Rect inner{box.x + border, box.y + border, side - 2 * border, side - 2 * border};
  // Taking the border off the radius keeps both corners concentric. At `on` = 1 the inside has the
  // border's colour and the box looks solid.
  p.FillRoundRect(inner, side * 0.22f - border, a(Mix(kWhite, kGo, on)));
  if (on > 0.01f) {
    Color tick = a(kWhite.WithAlpha(on));
    float s = side;
    Vec2 p0 = ctr + Vec2{-0.24f * s, 0.0f}, p1 = ctr + Vec2{-0.07f * s, -0.18f * s}, p2 = ctr + Vec2{0.26f * s, 0.2f * s};
    Capsule(p, p0, p1, s * 0.12f, tick);
    Capsule(p, p1, p2, s * 0.12f, tick);
  }
}

void FieldShape(RenderSurface& s, Rect r, std::string_view text, std::string_view placeholder, bool focused,
                bool interactable, float time) {
  const float radius = std::min(r.h * 0.22f, 28.0f);
  const float border = std::max(3.0f, r.h * 0.03f);
  s.FillRoundRect(r, radius, focused ? kAccent : kTrack);
  Rect inner{r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border};
  s.FillRoundRect(inner, radius - border, interactable ? kWhite : Color::RGB(0xEEF0F5));
  const float size = r.h * 0.42f, pad = r.h * 0.28f;
  Rect textArea{inner.x + pad * 0.5f, inner.y, inner.w - pad, inner.h};
  s.PushClip(textArea);
  s.SetBold(false);
  float y = r.Center().y;
  float width = text.empty() ? 0.0f : s.TextWidth(text, size);
  float room = inner.w - 2 * pad;
  // When the text is longer than the box, its end (where the caret is) stays in view.
  float left = inner.x + pad;
  // With room for 300 and a text of 340, x lies 40 left of `left`, and the clip hides the start.
  float x = width > room ? left + room - width : left;
  if (text.empty()) s.Text(placeholder, {left, y}, size, kMuted, Align::Left);
  else s.Text(text, {x, y}, size, kInk, Align::Left);
  if (focused && std::fmod(time, 1.0f) < 0.55f) {
    float cx = x + width + size * 0.08f;
    s.FillRect({cx, y - size * 0.5f, std::max(3.0f, size * 0.07f), size}, kAccent);
  }
  // Bold is left on whatever it was before, so callers drawing regular text afterwards must switch
  // it off again.
  s.SetBold(true);
  s.PopClip();
}

void CloseGlyph(Painter& p, Vec2 centre, float size, float width, Color c) {
  float h = size * 0.5f;
  Capsule(p, centre + Vec2{-h, -h}, centre + Vec2{h, h}, width, c);
  Capsule(p, centre + Vec2{-h, h}, centre + Vec2{h, -h}, width, c);
}

}  // namespace engine::draw
