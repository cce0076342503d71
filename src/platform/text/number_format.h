// Number texts for labels, with the patterns the game's interface uses. Pure
// functions, any thread. Locale-independent.
//
//   "#"      whole number, rounded (midpoint away from zero), '-' when negative, and
//            EMPTY when it rounds to 0 (labels switch to "0" for zero)
//   "0"      the same but "0" for zero; "00" pads to at least two digits ("05", "-05")
//   prefix + "#" or "0"...  a literal prefix, then the number: "/#", ": #", "x #",
//            "- #", "+#", ": 0". A minus sign goes before the prefix ("-x 5"), and
//            "/#" of 0 is just "/"
//   "D2"     an integer padded to two digits ("-05"); a fraction is truncated
//   "{0:D2}", "{0:0}%", "{0:D2}:{1:D2}", "{1:00}:{2:00}"  composite patterns: literal
//            text with {index} or {index:pattern} items; "{{" and "}}" are braces
//   anything else: the general form
//
// Rounding looks at the value to 15 significant digits first, so 2.4999999999999996
// rounds as 2.5 does. The general form gives up to 7 significant digits without
// trailing zeros: 3 -> "3", 2.5 -> "2.5", 0.1f -> "0.1", 1e7 -> "1E+07",
// 0.00001 -> "1E-05"; negative zero prints "0".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatGeneral(double value);
// A composite pattern with several values: FormatNumbers("{0:D2}:{1:D2}", {m, s}).
// An item whose index has no value is kept as written.
std::string FormatNumbers(std::string_view pattern, std::initializer_list<double> values);

}  // namespace engine
