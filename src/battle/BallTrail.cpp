/*
 * Draws a fading tail behind a ball as a chain of line renderers, each with its own width and
 * alpha. Attach adds the component and its lines to the ball; from then on Start and Update record
 * past positions, newest first, and Redraw cuts the path from the ball back through them into
 * equal lengths, one per line. The cutting is static and touches no component state.
 */
#include "battle/BallTrail.h"

#include <algorithm>

#include "platform/core/object.h"

namespace game {

BallTrail& BallTrail::Attach(engine::GameObject& ball, engine::Color colour, float diameter, int order) {
  auto& trail = ball.Add<BallTrail>();
  trail.length_ = kLength * diameter;
  for (int i = 0; i < kPieces; ++i) {
    auto& line = ball.Add<engine::LineRenderer>();
    line.width = kWidth * diameter * kPieceWidth[i];
    line.color = colour.WithAlpha(colour.a * kPieceAlpha[i]);
    line.sortingOrder = order;
    trail.pieces_[i] = &line;
  }
  return trail;
}

std::array<std::vector<engine::Vec2>, BallTrail::kPieces> BallTrail::Cut(engine::Vec2 head,
                                                                       std::span<const engine::Vec2> behind,
                                                                       float length) {
  std::array<std::vector<engine::Vec2>, kPieces> pieces;
  std::array<std::vector<engine::Vec2>*, kPieces> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = &pieces[i];
  CutInto(head, behind, length, out);
  return pieces;
}

// The pointers in `out` must be valid; old points are cleared first, so a ball that has not moved
// leaves every piece empty.
void BallTrail::CutInto(engine::Vec2 head, std::span<const engine::Vec2> behind, float length,
                        const std::array<std::vector<engine::Vec2>*, kPieces>& out) {
  for (auto* piece : out) piece->clear();
  float total = 0.0f;
  engine::Vec2 at = head;
  for (engine::Vec2 p : behind) {
    total += engine::Vec2::Distance(at, p);
    at = p;
  }
  // A path still shorter than the trail is shared among all the pieces, so a young trail shows its
  // full fade.
  total = std::min(total, length);
  if (!(total > 0.0f)) return;
  const float share = total / kPieces;
  // One walk down the path: `from` is where it stands, `walked` how far it has come, `next`
  // the next point behind it.
  engine::Vec2 from = head;
  float walked = 0.0f;
  std::size_t next = 0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    std::vector<engine::Vec2>& piece = *out[k];
    piece.push_back(from);
    const float end = share * static_cast<float>(k + 1);
    while (next < behind.size()) {
      const float step = engine::Vec2::Distance(from, behind[next]);
      // Skips repeated points, which would otherwise divide by zero below.
      if (!(step > 0.0f)) {
        ++next;
        continue;
      }
      if (walked + step >= end) {
        // Cuts inside a step: with 0.25 walked, a step of 0.1 and an end at 0.3, it goes halfway.
        // `next` stays, as the following piece continues towards the same point.
        from = from + (behind[next] - from) * ((end - walked) / step);
        walked = end;
        break;
      }
      walked += step;
      from = behind[next++];
      piece.push_back(from);
    }
    if (piece.size() < 2 || !(piece.back() == from)) piece.push_back(from);
  }
}

void BallTrail::Start() {
  behind_[0] = object().Position();
  count_ = 1;
  Redraw();
}

void BallTrail::Update() {
  const engine::Vec2 head = object().Position();
  // A point is kept each time the ball has gone a sixth of the trail, so the points behind
  // it always reach the trail's length, at the slow button's speed as at double speed.
  if (count_ == 0 || engine::Vec2::Distance(head, behind_[0]) >= length_ / 6.0f) {
    // When the array is full the oldest point drops out; shifting from the back keeps points from
    // being overwritten before they are copied.
    const std::size_t keep = std::min(count_, kKept - 1);
    for (std::size_t i = keep; i > 0; --i) behind_[i] = behind_[i - 1];
    behind_[0] = head;
    count_ = keep + 1;
  }
  Redraw();
}

void BallTrail::Redraw() {
  std::array<std::vector<engine::Vec2>*, kPieces> out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!pieces_[i]) return;
    // The cut writes straight into the renderers' own vectors, reusing their capacity each frame.
    out[i] = &pieces_[i]->points;
  }
  CutInto(object().Position(), std::span(behind_.data(), count_), length_, out);
}

}  // namespace game
