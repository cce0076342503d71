// Where the language panel puts its buttons: one per shipped language between the title
// and Continue. Two languages fit the card as drawn; each more makes the card a row
// taller, and once the card fills the screen's height the rows close up, then split into
// columns before a button gets too small to hit. Offsets in design units from the panel's
// centre. Pure, any thread.
#pragma once

#include "platform/base/math.h"

namespace game {

struct LanguagePanelLayout {
  static constexpr float kCardWidth = 860.0f;

  float cardHeight = 980.0f;
  int columns = 1;
  float pitch = 190.0f;          // from one row's centre to the next one's
  float columnPitch = 0.0f;      // from one column's centre to the next one's
  float buttonWidth = 680.0f;
  float buttonHeight = 150.0f;
  float firstY = 170.0f;         // the first row's centre
  float continueY = -330.0f;     // the Continue button's centre

  // The buttons for `count` languages (at least one button's room is kept).
  static LanguagePanelLayout For(int count);
  // The centre of language i's button, row by row.
  engine::Vec2 Offset(int i) const;
  // A button's size relative to the one drawn for two languages (for its flag and name).
  float Scale() const;
};

}  // namespace game
