// How a label's text is laid into its box: greedy wrapping at blanks, and the size it is
// drawn at when the player asks for larger text. A label grows by the player's text scale
// where its box holds the larger text, and otherwise only as far as the box allows (never
// below the size it was laid out at), so a larger text wraps or stays smaller instead of
// spilling out of its box. Main thread; the painter must have its fonts loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/draw/art.h"

namespace engine {

// Line pitch of wrapped text, in font sizes.
inline constexpr float kTextLinePitch = 1.15f;

// `text` wrapped greedily to `width` at `height` (no wrap when width <= 0); explicit line
// breaks are kept.
std::vector<std::string> WrapText(Painter& p, const std::string& text, float height, float width);

// Whether `text` at `height` sits in a box of `box` (width, height): no word wider than the
// box, and the wrapped lines within its height and `slack` font sizes more (the space above
// capitals and below the baseline is empty, so a label laid out at its own size may pass its
// box by a fifth of the size).
bool TextFits(Painter& p, const std::string& text, float height, Vec2 box, float slack = 0.2f);

// The size to draw `text` at in `box`: `authored` × `scale` where that fits, else the
// largest size between the two that does, else `authored` (a label that did not fit at
// its own size keeps it). Grown text keeps within the box itself, without the slack, so
// neighbouring labels laid out edge to edge do not meet. A scale of 1 or less, or not a
// number, gives `authored`.
float FittedTextSize(Painter& p, const std::string& text, float authored, float scale, Vec2 box);

// The size to draw a world-space text at: `authored` × `scale`, but no wider than
// `maxWidth` (0: no limit) and never below `authored`.
float FittedMeshSize(Painter& p, const std::string& text, float authored, float scale, float maxWidth);

}  // namespace engine
