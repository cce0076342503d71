// The game's shared colours: a navy night with flat, bright accents, used by the battle's,
// the field's and the menu's pictures alike. A colour that only one set of pictures uses
// stays beside those pictures. Compile-time constants, any thread.
#pragma once

#include "platform/base/math.h"

namespace game::pal {

using engine::Color;

// The navy, from the deepest shade to the lightest.
inline constexpr Color kDeep = Color::RGB(0x141A2E);       // shadows under sheets, empty slots
inline constexpr Color kInk = Color::RGB(0x1B2238);        // outlines and eyes, the night behind the field
inline constexpr Color kField = Color::RGB(0x25304F);      // the field, and plates set into sheets
inline constexpr Color kEdge = Color::RGB(0x6B7BB3);       // walls and the rims of sheets
inline constexpr Color kStone = Color::RGB(0x8E9CC7);      // metal and stone
inline constexpr Color kEdgeLight = Color::RGB(0x9AA9E0);  // the light line along walls and cards
inline constexpr Color kPale = Color::RGB(0xBFD4FF);       // the shade of white things
inline constexpr Color kWhite = Color::RGB(0xFFFFFF);

// The accents.
inline constexpr Color kRed = Color::RGB(0xFF5466);
inline constexpr Color kPink = Color::RGB(0xFF8FB1);
inline constexpr Color kOrange = Color::RGB(0xFF9234);
inline constexpr Color kGold = Color::RGB(0xFFD23F);
inline constexpr Color kSkin = Color::RGB(0xFFD9B8);
inline constexpr Color kGreen = Color::RGB(0x46D37E);
inline constexpr Color kCyan = Color::RGB(0x5CE1E6);
inline constexpr Color kBlue = Color::RGB(0x4FA8FF);       // also mana
inline constexpr Color kViolet = Color::RGB(0x7A3FD1);

}  // namespace game::pal
