// The short fading streak behind a ball in flight: the last stretch of its path, cut into
// a few pieces that grow thinner and fainter away from the ball. It follows the path
// itself (a bounce bends it) and keeps its length in world units whatever the game's
// speed; while the game stands still it stands still too. The pieces are line renderers
// on the ball's own object, drawn just under the ball.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class BallTrail : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BallTrail)

  static constexpr int kPieces = 3;
  // Length and width at the ball, in ball diameters; each piece's share of both, from the ball.
  static constexpr float kLength = 2.4f, kWidth = 0.7f;
  static constexpr std::array<float, kPieces> kPieceWidth{1.0f, 0.7f, 0.4f};
  static constexpr std::array<float, kPieces> kPieceAlpha{1.0f, 0.9f, 0.7f};

  // Adds the pieces to `ball` in `colour`, for a ball `diameter` wide drawn at `order`.
  static BallTrail& Attach(engine::GameObject& ball, engine::Color colour, float diameter, int order);

  // The path from `head` back through `behind` (newest first), cut into kPieces pieces of
  // equal length covering at most `length` of it; a path shorter than that is cut whole.
  static std::array<std::vector<engine::Vec2>, kPieces> Cut(engine::Vec2 head, std::span<const engine::Vec2> behind,
                                                            float length);

  // The same, into the given lists (cleared first), keeping their storage.
  static void CutInto(engine::Vec2 head, std::span<const engine::Vec2> behind, float length,
                      const std::array<std::vector<engine::Vec2>*, kPieces>& out);

  void Start() override;
  void Update() override;

  const std::array<engine::LineRenderer*, kPieces>& Pieces() const { return pieces_; }

 private:
  static constexpr std::size_t kKept = 8;  // points kept behind the ball
  void Redraw();

  std::array<engine::LineRenderer*, kPieces> pieces_{};
  float length_ = 0.4f;
  std::array<engine::Vec2, kKept> behind_{};  // newest first
  std::size_t count_ = 0;
};

}  // namespace game
