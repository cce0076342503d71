#include "menu/LanguagePanelLayout.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kRowsDrawn = 2;             // the card as drawn holds two rows
constexpr int kMostColumns = 3;
constexpr float kTallestCard = 1760.0f;   // clear of the screen's edges (1920 high)
constexpr float kGap = 40.0f;             // between two rows
constexpr float kColumnGap = 20.0f;
constexpr float kSmallestButton = 90.0f;  // below this a row splits into columns
constexpr float kDrawnWidth = 680.0f;
constexpr float kDrawnHeight = 150.0f;
}  // namespace

LanguagePanelLayout LanguagePanelLayout::For(int count) {
  const int n = std::max(count, 1);
  LanguagePanelLayout l;
  for (int columns = 1; columns <= kMostColumns; ++columns) {
    l = LanguagePanelLayout{};
    l.columns = columns;
    const int rows = (n + columns - 1) / columns;
    if (rows > kRowsDrawn) {
      const float drawnPitch = l.pitch;
      const float growth = std::min(static_cast<float>(rows - kRowsDrawn) * drawnPitch, kTallestCard - l.cardHeight);
      // The span from the first row's centre to the last one's grows with the card.
      l.pitch = std::min(drawnPitch, (drawnPitch * (kRowsDrawn - 1) + growth) / static_cast<float>(rows - 1));
      l.buttonHeight = std::min(l.buttonHeight, l.pitch - kGap);
      l.cardHeight += growth;
      l.firstY += growth * 0.5f;
      l.continueY -= growth * 0.5f;
    }
    if (l.buttonHeight >= kSmallestButton) break;
  }
  l.buttonWidth = (kDrawnWidth - kColumnGap * static_cast<float>(l.columns - 1)) / static_cast<float>(l.columns);
  l.columnPitch = l.buttonWidth + kColumnGap;
  return l;
}

engine::Vec2 LanguagePanelLayout::Offset(int i) const {
  const int row = i / columns, column = i % columns;
  const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * columnPitch;
  return {x, firstY - static_cast<float>(row) * pitch};
}

float LanguagePanelLayout::Scale() const { return std::min(buttonHeight / kDrawnHeight, buttonWidth / kDrawnWidth); }

}  // namespace game
