// Pictures of the upgrades, achievements and settings panels, drawn in code in the game's
// palette: ladder pips, medals and the claimed mark, the settings' icons (the speaker in
// both states, the language's globe) and the promo reward's pile of gold.
#include "menu/PanelArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/draw/art.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;

// The darker gold that lies under gold discs as their shaded edge and draws fine detail on top of
// them.
constexpr Color kGoldDeep = Color::RGB(0xE59A1C);

// Painted back to front: a dark disc 3 units lower, the gold face, a highlight at the upper left
// and a glinting rim. Y grows upwards throughout these pictures, so a negative offset is a shadow
// below.
void PipFull(Painter& p, Rect r, Color t, float time) {
  const Vec2 c = r.Center();
  const float rad = Small(r) * 0.42f;
  p.FillCircle(c + Vec2{0, -3}, rad, Tinted(kGoldDeep, t));
  p.FillCircle(c, rad, Tinted(pal::kGold, t));
  // The white is not passed through Tinted, so the tint's alpha is multiplied in by hand. Without
  // that the highlight would stay at full strength while the rest of the picture fades.
  p.FillCircle(c + Vec2{-rad * 0.3f, rad * 0.3f}, rad * 0.32f, pal::kWhite.WithAlpha(0.45f * t.a));
  // A slow glint, so bought steps look alive.
  const float k = 0.5f + 0.5f * std::sin(time * 2.0f + c.x * 0.05f);
  // k swings between 0 and 1, and the pip's x shifts its phase. Two pips 60 units apart differ by
  // 3 radians, almost half a cycle, so a ladder shimmers instead of blinking as one.
  p.FillRing(c, rad, rad * 0.12f, Lighter(pal::kGold, 0.4f * k).WithAlpha(t.a));
}

// The centre and radius match PipFull, so a step does not jump or change size when it is bought.
// The unused time stays in the signature because the registered painters share one form.
void PipEmpty(Painter& p, Rect r, Color t, float) {
  const Vec2 c = r.Center();
  const float rad = Small(r) * 0.42f;
  p.FillCircle(c, rad, Tinted(pal::kDeep, t));
  p.FillRing(c, rad, rad * 0.14f, Tinted(pal::kEdge, t));
}

// A row's rounded plate; the tint colours it (claimed rows are greyed by their overlay).
void RowPlate(Painter& p, Rect r, Color t, float) {
  // The corner grows with the height up to a limit: a row 100 high gets 30, and one 200 high gets
  // 36 instead of 60.
  const float rad = std::min(36.0f, r.h * 0.3f);
  p.FillRoundRect({r.x, r.y - 5, r.w, r.h}, rad, Tinted(pal::kDeep.WithAlpha(0.7f), t));
  p.FillRoundRect(r, rad, Tinted(pal::kField, t));
  // A faint gloss over the upper part, from 0.55 to 0.95 of the height and 6 units in from both
  // sides.
  p.FillRoundRect({r.x + 6, r.y + r.h * 0.55f, r.w - 12, r.h * 0.4f}, rad * 0.8f, pal::kWhite.WithAlpha(0.04f * t.a));
}

// A medal on a ribbon; the tint is the reward tier's colour.
void Medal(Painter& p, Rect r, Color t, float) {
  const Vec2 c = At(r, 0.5f, 0.42f);
  const float rad = Small(r) * 0.34f;
  const Color ribbon = Darker(t, 0.25f);
  // The two strips lean towards each other and overlap around the middle at their lower ends. The
  // right one is painted second and darker so that the crossing can be seen, and the disc painted
  // afterwards hides the cut ends.
  const std::array<Vec2, 4> left{At(r, 0.22f, 0.98f), At(r, 0.42f, 0.98f), At(r, 0.56f, 0.55f), At(r, 0.38f, 0.55f)};
  const std::array<Vec2, 4> right{At(r, 0.58f, 0.98f), At(r, 0.78f, 0.98f), At(r, 0.62f, 0.55f), At(r, 0.44f, 0.55f)};
  p.FillPolygon(left, ribbon);
  p.FillPolygon(right, Darker(ribbon, 0.15f));
  p.FillCircle(c + Vec2{0, -4}, rad, Darker(t, 0.35f));
  p.FillCircle(c, rad, t);
  p.FillCircle(c, rad * 0.72f, Lighter(t, 0.25f));
  // A star is concave, so the list begins with its centre: taken as a fan from the first point,
  // the triangles run from the centre to two neighbouring rim points and do not spill across the
  // notches.
  std::vector<Vec2> star{c};
  // Eleven rim points for ten corners: the last repeats the first and closes the shape. The steps
  // are 36 degrees from straight up, with even points at 0.55 of the radius as tips and odd ones
  // at 0.24 as notches.
  for (int i = 0; i <= 10; ++i) {
    const float a = engine::kPi * 0.5f + static_cast<float>(i) * engine::kPi / 5.0f;
    const float rr = (i % 2 == 0 ? 0.55f : 0.24f) * rad;
    star.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
  }
  p.FillPolygon(star, pal::kWhite.WithAlpha(0.9f * t.a));
}

// The claimed mark: a green disc with a tick.
void Claimed(Painter& p, Rect r, Color t, float) {
  const Vec2 c = r.Center();
  const float rad = Small(r) * 0.45f;
  p.FillCircle(c + Vec2{0, -4}, rad, Tinted(Darker(pal::kGreen, 0.35f), t));
  p.FillCircle(c, rad, Tinted(pal::kGreen, t));
  const float w = rad * 0.22f;
  // Both strokes use the same elbow point, down and left of the centre, so the tick has no gap.
  // Move that point in both lines together.
  p.Line(c + Vec2{-rad * 0.45f, 0}, c + Vec2{-rad * 0.1f, -rad * 0.35f}, w, Tinted(pal::kWhite, t));
  p.Line(c + Vec2{-rad * 0.1f, -rad * 0.35f}, c + Vec2{rad * 0.5f, rad * 0.35f}, w, Tinted(pal::kWhite, t));
}

// Takes a finished colour, so Speaker and SpeakerMuted share one outline and differ only in
// strength and in what they add on the right. The narrow box runs from 0.12 to 0.3 of the width
// and the cone opens out to 0.52.
void SpeakerBody(Painter& p, Rect r, Color c) {
  const std::array<Vec2, 6> body{At(r, 0.12f, 0.38f), At(r, 0.3f, 0.38f), At(r, 0.52f, 0.18f),
                                 At(r, 0.52f, 0.82f), At(r, 0.3f, 0.62f), At(r, 0.12f, 0.62f)};
  p.FillPolygon(body, c);
}

// Sound off: the speaker without its waves, crossed out in red.
void SpeakerMuted(Painter& p, Rect r, Color t, float) {
  // WithAlpha replaces the alpha Tinted has worked out, so t.a is multiplied in again to keep
  // fading intact.
  SpeakerBody(p, r, Tinted(pal::kWhite, t).WithAlpha(0.7f * t.a));
  const float w = Small(r) * 0.08f;
  const Color red = Tinted(pal::kRed, t);
  // The cross starts at 0.62 of the width, clear of the cone's edge at 0.52, in the space where
  // Speaker has its waves.
  p.Line(At(r, 0.62f, 0.34f), At(r, 0.9f, 0.66f), w, red);
  p.Line(At(r, 0.62f, 0.66f), At(r, 0.9f, 0.34f), w, red);
}

// The language: a globe of meridians and parallels.
void Globe(Painter& p, Rect r, Color t, float) {
  const Color c = Tinted(pal::kWhite, t);
  const Vec2 o = r.Center();
  const float rad = Small(r) * 0.4f, w = Small(r) * 0.06f;
  p.FillRing(o, rad, w, c);
  p.Line(o + Vec2{0, -rad}, o + Vec2{0, rad}, w, c);
  p.Line(o + Vec2{-rad, 0}, o + Vec2{rad, 0}, w, c);
  for (float k : {-0.5f, 0.5f}) {
    // Half the chord of the circle at height k, so the parallels end on the ring. For k = 0.5 it
    // is the root of 0.75, about 0.87 of the radius.
    const float half = rad * std::sqrt(1.0f - k * k);
    p.Line(o + Vec2{-half, rad * k}, o + Vec2{half, rad * k}, w * 0.8f, c);
  }
  // The two meridians beside the middle one, as ellipse halves of short strokes.
  for (float side : {-1.0f, 1.0f}) {
    Vec2 prev = o + Vec2{0, -rad};
    for (int i = 1; i <= 8; ++i) {
      // The angle runs from -90 to 90 degrees in eight steps, from the bottom pole to the top one.
      // Halfway, at i = 4, the cosine is 1 and the curve is widest, at half the radius. The loop
      // begins at 1 because prev already holds the point for 0.
      const float a = -1.5708f + 3.1416f * static_cast<float>(i) / 8.0f;
      const Vec2 q = o + Vec2{side * rad * 0.5f * std::cos(a), rad * std::sin(a)};
      p.Line(prev, q, w * 0.8f, c);
      prev = q;
    }
  }
}

void Speaker(Painter& p, Rect r, Color t, float) {
  const Color c = Tinted(pal::kWhite, t);
  SpeakerBody(p, r, c);
  // Two sound waves, as arcs of short strokes.
  const Vec2 o = At(r, 0.5f, 0.5f);
  for (float rad : {Small(r) * 0.2f, Small(r) * 0.34f}) {
    Vec2 prev = o + Vec2{std::cos(-0.9f), std::sin(-0.9f)} * rad;
    for (int i = 1; i <= 6; ++i) {
      // Six strokes of 0.3 radians cover about 52 degrees above and below the horizontal, on the
      // right side only. In a square the inner arc starts near 0.62 of the width, so it does not
      // touch the cone.
      const float a = -0.9f + 1.8f * static_cast<float>(i) / 6.0f;
      const Vec2 q = o + Vec2{std::cos(a), std::sin(a)} * rad;
      p.Line(prev, q, Small(r) * 0.06f, c);
      prev = q;
    }
  }
}

void Ticket(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.12f);
  p.FillRoundRect({b.x, b.y + b.h * 0.2f, b.w, b.h * 0.6f}, b.h * 0.1f, Tinted(pal::kGold, t));
  // The notches are ink discs centred on the side edges, not real holes, so their outer halves
  // also show beyond the ticket.
  p.FillCircle(At(b, 0.0f, 0.5f), b.h * 0.12f, Tinted(pal::kInk, t));
  p.FillCircle(At(b, 1.0f, 0.5f), b.h * 0.12f, Tinted(pal::kInk, t));
  // Four dashes start at 0.28, 0.40, 0.52 and 0.64 of the height. Being 0.07 tall they leave gaps
  // of 0.05 and end at 0.71, inside the body, which reaches from 0.2 to 0.8.
  for (int i = 0; i < 4; ++i)
    p.FillRect({b.x + b.w * 0.68f, b.y + b.h * (0.28f + 0.12f * static_cast<float>(i)), b.w * 0.04f, b.h * 0.07f},
               Tinted(kGoldDeep, t));
  p.Text("%", At(b, 0.36f, 0.5f), b.h * 0.38f, Tinted(pal::kInk, t));
}

void Person(Painter& p, Rect r, Color t, float) {
  const Color c = Tinted(pal::kWhite, t);
  // In a square the head ends at 0.48 of the height and the shoulders begin at 0.44, which leaves
  // a thin gap between two shapes of the same colour.
  p.FillCircle(At(r, 0.5f, 0.66f), Small(r) * 0.18f, c);
  p.FillRoundRect({r.x + r.w * 0.22f, r.y + r.h * 0.12f, r.w * 0.56f, r.h * 0.32f}, r.h * 0.14f, c);
}

void Camera(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.14f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillRing(b.Center(), Small(b) * 0.5f, Small(b) * 0.1f, c);
  p.FillRing(b.Center(), Small(b) * 0.22f, Small(b) * 0.09f, c);
  // The small dot sits at the upper right, in the free band between the inner and the outer ring.
  p.FillCircle(At(b, 0.76f, 0.76f), Small(b) * 0.06f, c);
}

void Bubble(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.14f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillRoundRect({b.x, b.y + b.h * 0.25f, b.w, b.h * 0.7f}, b.h * 0.3f, c);
  // The tail's top edge is at 0.3 while the body starts at 0.25, so the two overlap and no seam
  // shows.
  const std::array<Vec2, 3> tail{At(b, 0.22f, 0.3f), At(b, 0.42f, 0.3f), At(b, 0.14f, 0.04f)};
  p.FillPolygon(tail, c);
  for (int i = 0; i < 3; ++i)
    p.FillCircle(At(b, 0.3f + 0.2f * static_cast<float>(i), 0.6f), b.h * 0.06f, Tinted(pal::kInk, t));
}

void Play(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.14f);
  p.FillRoundRect({b.x, b.y + b.h * 0.15f, b.w, b.h * 0.7f}, b.h * 0.2f, Tinted(pal::kWhite, t));
  // The corners average 0.49 across and 0.5 up, so the triangle's weight is near the middle of the
  // plate, although its box lies a little to the right.
  const std::array<Vec2, 3> tri{At(b, 0.4f, 0.32f), At(b, 0.4f, 0.68f), At(b, 0.68f, 0.5f)};
  p.FillPolygon(tri, Tinted(pal::kInk, t));
}

void Bag(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  // The handle is a whole ring in the body's colour; its lower part merges into the body and only
  // the arch stays visible.
  p.FillRing(At(b, 0.5f, 0.7f), b.w * 0.22f, b.w * 0.07f, c);
  p.FillRoundRect({b.x, b.y, b.w, b.h * 0.66f}, b.h * 0.1f, c);
}

void Heart(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  // In a square the two discs overlap at the middle, and at height 0.55 their outer edges lie at
  // 0.06 and 0.94. The triangle's upper corners are on those same points, so the sides run on
  // without a step.
  p.FillCircle(At(b, 0.3f, 0.62f), b.w * 0.25f, c);
  p.FillCircle(At(b, 0.7f, 0.62f), b.w * 0.25f, c);
  const std::array<Vec2, 4> v{At(b, 0.06f, 0.55f), At(b, 0.94f, 0.55f), At(b, 0.5f, 0.05f), At(b, 0.06f, 0.55f)};
  p.FillPolygon(std::span<const Vec2>(v.data(), 3), c);
}

void Shield(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  const std::array<Vec2, 6> s{At(b, 0.5f, 0.5f), At(b, 0.1f, 0.85f), At(b, 0.5f, 1.0f),
                              At(b, 0.9f, 0.85f), At(b, 0.85f, 0.35f), At(b, 0.5f, 0.0f)};
  const std::array<Vec2, 3> s2{At(b, 0.1f, 0.85f), At(b, 0.5f, 0.0f), At(b, 0.15f, 0.35f)};
  p.FillPolygon(s, c);
  p.FillPolygon(s2, c);
  p.Line(At(b, 0.32f, 0.52f), At(b, 0.46f, 0.38f), b.w * 0.09f, Tinted(pal::kInk, t));
  p.Line(At(b, 0.46f, 0.38f), At(b, 0.7f, 0.66f), b.w * 0.09f, Tinted(pal::kInk, t));
}

void Trophy(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillRoundRect({b.x + b.w * 0.22f, b.y + b.h * 0.45f, b.w * 0.56f, b.h * 0.5f}, b.w * 0.2f, c);
  // The handles are rings centred on the cup's side edges, so their inner halves vanish into the
  // cup. The stem likewise reaches slightly into both cup and foot to avoid seams.
  p.FillRing(At(b, 0.22f, 0.72f), b.w * 0.16f, b.w * 0.06f, c);
  p.FillRing(At(b, 0.78f, 0.72f), b.w * 0.16f, b.w * 0.06f, c);
  p.FillRect({b.x + b.w * 0.44f, b.y + b.h * 0.16f, b.w * 0.12f, b.h * 0.3f}, c);
  p.FillRoundRect({b.x + b.w * 0.26f, b.y, b.w * 0.48f, b.h * 0.18f}, b.h * 0.05f, c);
}

void Bin(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.18f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillRoundRect({b.x + b.w * 0.12f, b.y, b.w * 0.76f, b.h * 0.72f}, b.w * 0.08f, c);
  // The lid starts at 0.78 while the body ends at 0.72; that gap is what separates two shapes of
  // one colour. The grip stands directly on the lid, at 0.88.
  p.FillRoundRect({b.x, b.y + b.h * 0.78f, b.w, b.h * 0.1f}, b.h * 0.04f, c);
  p.FillRect({b.x + b.w * 0.38f, b.y + b.h * 0.88f, b.w * 0.24f, b.h * 0.1f}, c);
  for (int i = 0; i < 3; ++i)
    p.FillRect({b.x + b.w * (0.3f + 0.17f * static_cast<float>(i)), b.y + b.h * 0.12f, b.w * 0.07f, b.h * 0.48f},
               Tinted(pal::kInk, t).WithAlpha(0.6f * t.a));
}

// Three sliders, each knob at its own place: the comfort settings.
void Sliders(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  // Listed from the bottom slider to the top one, whose lines lie at 0.2, 0.5 and 0.8 of the
  // height.
  const float knobs[] = {0.3f, 0.7f, 0.45f};
  for (int i = 0; i < 3; ++i) {
    const float y = 0.2f + 0.3f * static_cast<float>(i);
    p.Line(At(b, 0.0f, y), At(b, 1.0f, y), b.h * 0.07f, c);
    p.FillCircle(At(b, knobs[i], y), b.h * 0.11f, c);
  }
}

// A pair of quavers: the music.
void Note(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillCircle(At(b, 0.22f, 0.18f), b.w * 0.16f, c);
  p.FillCircle(At(b, 0.78f, 0.3f), b.w * 0.16f, c);
  // The stem is 0.08 wide around 0.34, so its right side falls at 0.38, exactly the edge of a note
  // head centred at 0.22 with radius 0.16. The second pair matches the same way at 0.94.
  p.Line(At(b, 0.34f, 0.2f), At(b, 0.34f, 0.92f), b.w * 0.08f, c);
  p.Line(At(b, 0.9f, 0.32f), At(b, 0.9f, 1.0f), b.w * 0.08f, c);
  p.Line(At(b, 0.34f, 0.88f), At(b, 0.9f, 0.98f), b.w * 0.14f, c);
}

// A ball whose trail is cut short: less motion.
void Calm(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillCircle(At(b, 0.72f, 0.5f), b.w * 0.2f, c);
  for (int i = 0; i < 3; ++i) {
    const float y = 0.3f + 0.2f * static_cast<float>(i);
    // The trail ends at 0.38 while the ball begins at 0.52, and the gap makes it look cut off. The
    // colour is already tinted, so its own alpha is scaled here.
    p.Line(At(b, 0.0f, y), At(b, 0.38f, y), b.h * 0.07f, c.WithAlpha(c.a * 0.6f));
  }
}

// A large and a small letter-like block: the text size.
void TextSize(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.16f);
  const Color c = Tinted(pal::kWhite, t);
  // Both blocks stand on the same base line, with the stems centred under their bars: at 0.3 for
  // the large one and 0.8 for the small one. The stems reach a little into the bars so that no
  // seam shows.
  p.FillRect({b.x, b.y + b.h * 0.86f, b.w * 0.6f, b.h * 0.14f}, c);
  p.FillRect({b.x + b.w * 0.23f, b.y, b.w * 0.14f, b.h * 0.9f}, c);
  p.FillRect({b.x + b.w * 0.6f, b.y + b.h * 0.46f, b.w * 0.4f, b.h * 0.1f}, c);
  p.FillRect({b.x + b.w * 0.75f, b.y, b.w * 0.1f, b.h * 0.5f}, c);
}

// A dial with its hand held: the game speed kept.
void Dial(Painter& p, Rect r, Color t, float) {
  const Rect b = Inset(r, 0.14f);
  const Color c = Tinted(pal::kWhite, t);
  p.FillRing(b.Center(), Small(b) * 0.5f, Small(b) * 0.1f, c);
  p.Line(b.Center(), At(b, 0.78f, 0.72f), Small(b) * 0.1f, c);
  // The hub comes last so that it covers the blunt start of the hand.
  p.FillCircle(b.Center(), Small(b) * 0.1f, c);
}

// The shadow and rim are fractions of the radius, so a coin keeps its look at any size. The centre
// and radius come from the caller, which lets a heap be laid out freely.
void Coin(Painter& p, Vec2 c, float rad, Color t) {
  p.FillCircle(c + Vec2{0, -rad * 0.12f}, rad, Tinted(kGoldDeep, t));
  p.FillCircle(c, rad, Tinted(pal::kGold, t));
  p.FillRing(c, rad * 0.72f, rad * 0.1f, Tinted(kGoldDeep, t).WithAlpha(0.7f * t.a));
}

// The promo reward: a small heap of coins.
void GoldPile(Painter& p, Rect r, Color t, float time) {
  const float rad = Small(r) * 0.16f;
  // The coins are listed from the bottom row up, 3, 2 and 1. They overlap, so this order puts the
  // upper ones in front.
  const std::array<Vec2, 6> at{At(r, 0.25f, 0.22f), At(r, 0.5f, 0.2f), At(r, 0.75f, 0.22f),
                               At(r, 0.37f, 0.42f), At(r, 0.63f, 0.42f), At(r, 0.5f, 0.62f)};
  for (Vec2 c : at) Coin(p, c, rad, t);
  const float k = 0.5f + 0.5f * std::sin(time * 3.0f);
  // k runs from 0 to 1, so the sparkle's size factor runs from 0.6 to 1.6 and it never goes out
  // completely. It sits on the upper right of the top coin.
  p.FillCircle(At(r, 0.58f, 0.72f), rad * 0.18f * (0.6f + k), pal::kWhite.WithAlpha(0.8f * t.a));
}

}  // namespace

// Pictures are registered under these strings, so a painter can be renamed freely while a changed
// string has to be changed wherever it is asked for. Coin and SpeakerBody are left out because
// they are only parts of other pictures.
void RegisterPanelArt(engine::ArtRegistry& art) {
  art.Register("upg_pip_full", PipFull);
  art.Register("upg_pip_empty", PipEmpty);
  art.Register("panel_row", RowPlate);
  art.Register("achiv_medal", Medal);
  art.Register("achiv_claimed", Claimed);
  art.Register("icon_sound", Speaker);
  art.Register("icon_sound_off", SpeakerMuted);
  art.Register("icon_globe", Globe);
  art.Register("icon_ticket", Ticket);
  art.Register("icon_person", Person);
  art.Register("icon_camera", Camera);
  art.Register("icon_bubble", Bubble);
  art.Register("icon_play", Play);
  art.Register("icon_bag", Bag);
  art.Register("icon_patron", Heart);
  art.Register("icon_policy", Shield);
  art.Register("icon_trophy", Trophy);
  art.Register("icon_bin", Bin);
  art.Register("icon_comfort", Sliders);
  art.Register("icon_music", Note);
  art.Register("icon_motion", Calm);
  art.Register("icon_text_size", TextSize);
  art.Register("icon_speed_keep", Dial);
  art.Register("gold_pile", GoldPile);
}

}  // namespace game
