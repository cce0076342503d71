// Whether a label's text fits its box with the game's own font, wrapped greedily at blanks
// as the renderer wraps it: no word wider than the box, and the lines within its height.
// The menu's and the battle's label tests share it, at each text size the player may choose:
// a label is checked at the size the renderer draws it at. Main thread; the painter must
// have its fonts loaded.
#pragma once

#include <cmath>
#include <string>

#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/sdl_painter.h"
#include "platform/draw/text_fit.h"

namespace game::testing {

inline constexpr float kLinePitch = 1.15f;  // the renderer's line pitch, in font sizes
// The text sizes the player may choose, as scales.
inline constexpr float kTextScales[] = {1.0f, 1.25f, 1.5f};

// The lines `text` takes in `width` at `size`, or -1 when a single word is wider.
inline int LinesNeeded(engine::SdlPainter& p, const std::string& text, float size, float width) {
  int lines = 1;
  std::string line;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t sp = text.find(' ', i);
    const std::string word = text.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    if (p.TextWidth(word, size) > width) return -1;
    const std::string trial = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.TextWidth(trial, size) > width) {
      ++lines;
      line = word;
    } else {
      line = trial;
    }
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  return lines;
}

// The size the renderer draws `text` of `t` at with the player's text scale.
inline float DrawnSize(engine::SdlPainter& p, const engine::Text& t, const std::string& text, float textScale) {
  const engine::Rect r = t.ScreenRect();
  p.SetBold(t.bold);
  return engine::FittedTextSize(p, text, t.fontSize * std::fabs(t.object().LossyScale().y), textScale,
                                {std::fabs(r.w), std::fabs(r.h)});
}

// Empty when `text` fits the box of `t` (its size, scale and weight) at the size it is
// drawn at for `textScale`; else why not.
inline std::string LabelFit(engine::SdlPainter& p, const engine::Text& t, const std::string& text,
                            float textScale = 1.0f) {
  const engine::Rect r = t.ScreenRect();
  const float size = DrawnSize(p, t, text, textScale);
  p.SetBold(t.bold);
  const int lines = LinesNeeded(p, text, size, r.w);
  if (lines < 0) return "a word is wider than " + std::to_string(r.w);
  // The first line takes the font size, every further one a line pitch; the block may pass
  // the box by a fifth of the size, which the space above capitals and below the baseline
  // leaves empty.
  const float needed = size + size * kLinePitch * static_cast<float>(lines - 1);
  if (needed > r.h + size * 0.2f)
    return std::to_string(lines) + " lines need " + std::to_string(needed) + ", the box is " + std::to_string(r.h);
  return {};
}

inline std::string LabelFit(engine::SdlPainter& p, const engine::Text& t, float textScale = 1.0f) {
  return LabelFit(p, t, t.text, textScale);
}

}  // namespace game::testing
