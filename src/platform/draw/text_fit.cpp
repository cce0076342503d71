/*
 * Wraps text greedily, tests whether the lines sit in a box, and searches for the largest size
 * that does. FittedTextSize tries sizes through TextFits, which wraps afresh with WrapText, since
 * line breaks move as text grows. FittedMeshSize works from a single width without wrapping.
 */
#include "platform/draw/text_fit.h"

#include <algorithm>

namespace engine {

std::vector<std::string> WrapText(Painter& p, const std::string& text, float height, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= rather than <, empty text gives one empty line and a final line break gives an empty
  // last line, so the result has at least one entry.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (width <= 0 || p.TextWidth(para, height) <= width) {
      lines.push_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        std::size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && p.TextWidth(trial, height) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = trial;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool TextFits(Painter& p, const std::string& text, float height, Vec2 box, float slack) {
  const std::vector<std::string> lines = WrapText(p, text, height, box.x);
  for (const std::string& line : lines) {
    if (p.TextWidth(line, height) <= box.x) continue;
    // Only a single word wider than the box leaves a line too long.
    return false;
  }
  // The subtraction relies on WrapText returning at least one line. Two lines at size 20 need 20 +
  // 20 × 1.15 = 43.
  const float needed = height + height * kTextLinePitch * static_cast<float>(lines.size() - 1);
  return needed <= box.y + height * slack;
}

float FittedTextSize(Painter& p, const std::string& text, float authored, float scale, Vec2 box) {
  if (!(scale > 1.0f) || !(authored > 0.0f)) return authored;
  const float target = authored * scale;
  auto grownFits = [&](float size) { return TextFits(p, text, size, box, 0.0f); };
  if (grownFits(target)) return target;
  if (!grownFits(authored)) return authored;
  // The largest size that fits, to within a hundredth of the growth.
  float lo = authored, hi = target;
  // lo has passed the test and hi has failed it. Growing 20 towards 30 ends within 10 / 128, about
  // 0.08.
  for (int i = 0; i < 7; ++i) {
    const float mid = (lo + hi) * 0.5f;
    (grownFits(mid) ? lo : hi) = mid;
  }
  return lo;
}

float FittedMeshSize(Painter& p, const std::string& text, float authored, float scale, float maxWidth) {
  if (!(scale > 1.0f)) return authored;
  const float grown = authored * scale;
  if (!(maxWidth > 0.0f)) return grown;
  const float perUnit = p.TextWidth(text, 1.0f);  // width grows with the size
  if (perUnit <= 0.0f) return grown;
  // At 5 wide per unit, a limit of 120 cuts 30 to 24; a limit of 80 would give 16, so an authored
  // 20 stays.
  return std::max(authored, std::min(grown, maxWidth / perUnit));
}

}  // namespace engine
