#include "battle/BallLookArt.h"

#include <string>

#include "battle/BallTrail.h"
#include "platform/draw/art.h"
#include "progression/BallLooks.h"
#include "ui/ArtKit.h"
#include "ui/Palette.h"

namespace game {

namespace {

using namespace art;  // shared drawing helpers

void LookBall(Painter& p, Rect r, Color t, const BallLook& look) {
  const float s = Small(r);
  if (look.highContrast) {
    // A heavy dark rim around a white body: it stands out from the field and from pale blocks.
    p.FillCircle(r.Center(), s * 0.5f, Tinted(look.rim, t));
    p.FillCircle(r.Center(), s * 0.34f, Tinted(look.core, t));
    return;
  }
  p.FillCircle(r.Center(), s * 0.5f, Tinted(look.rim, t));
  p.FillCircle(At(r, 0.45f, 0.55f), s * 0.38f, Tinted(look.core, t));
  p.FillCircle(At(r, 0.36f, 0.66f), s * 0.1f, Tinted(pal::kWhite.WithAlpha(0.75f), t));
}

// The ball up and to the right, its trail running back down to the left, as in flight:
// the trail's length, widths and fading are the battle's.
void LookPreview(Painter& p, Rect r, Color t, float time, const BallLook& look, const engine::ArtPainter* ball) {
  const float d = Small(r) * 0.42f;  // the ball's diameter
  const Vec2 head = BallLooks::HasTrail(look) ? At(r, 0.5f, 0.5f) + Vec2{d * 1.0f, d * 0.4f} : r.Center();
  if (BallLooks::HasTrail(look)) {
    const Vec2 back = Vec2{-1.0f, -0.42f}.Normalized() * (BallTrail::kLength * d / BallTrail::kPieces);
    for (int i = 0; i < BallTrail::kPieces; ++i) {
      const Vec2 a = head + back * static_cast<float>(i), b = head + back * static_cast<float>(i + 1);
      const Color c = look.trail.WithAlpha(look.trail.a * BallTrail::kPieceAlpha[static_cast<std::size_t>(i)]);
      p.Line(a, b, BallTrail::kWidth * d * BallTrail::kPieceWidth[static_cast<std::size_t>(i)], Tinted(c, t));
    }
  }
  const Rect at{head.x - d * 0.5f, head.y - d * 0.5f, d, d};
  if (ball) (*ball)(p, at, t, time);
}

}  // namespace

void RegisterBallLookArt(engine::ArtRegistry& art) {
  for (const BallLook& look : BallLooks::All()) {
    const std::string sprite(BallLooks::Sprite(look));
    if (&look != &BallLooks::Default())
      art.Register(sprite, [&look](Painter& p, Rect r, Color t, float) { LookBall(p, r, t, look); });
    engine::ArtRegistry* registry = &art;
    art.Register(std::string(BallLooks::Preview(look)), [&look, registry, sprite](Painter& p, Rect r, Color t, float time) {
      LookPreview(p, r, t, time, look, registry->Find(sprite));
    });
  }
}

}  // namespace game
