/*
 * Checks number-to-text conversion against tables of exact expected strings. FormatNumber puts one
 * value through a pattern, FormatNumbers fills indexed placeholders from a list, and FormatGeneral
 * gives the plain form that FormatNumber falls back to when a pattern is empty or not understood.
 * The tests share no state, so a row can be added or moved on its own.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Case {
  double value;
  const char* pattern;
  const char* expected;
};

// Rounding comes before the checks for zero and sign, so -0.4 under "#" gives an empty text, not
// "-". The sign goes in front of a literal prefix: -5 under "x #" gives "-x 5". D patterns cut the
// fraction off, 5.9 to 05, where "00" rounds 59.7 to 60.
TEST(NumberFormat, Patterns) {
  const Case cases[] = {
      // "#": whole, midpoint away from zero, empty for zero
      {0, "#", ""},
      {-0.0, "#", ""},
      {0.4, "#", ""},
      {-0.4, "#", ""},
      {0.5, "#", "1"},
      {5, "#", "5"},
      {2.5, "#", "3"},
      {-2.5, "#", "-3"},
      {3.5f, "#", "4"},
      {2.4999999999999996, "#", "3"},  // 2.5 at 15 digits
      {2.4999, "#", "2"},
      {1234567, "#", "1234567"},
      {1e15, "#", "1000000000000000"},
      {-37.2, "#", "-37"},
      // "0", "00"
      {0, "0", "0"},
      {-0.4, "0", "0"},
      {7.6, "0", "8"},
      {-7.6, "0", "-8"},
      {5, "00", "05"},
      {59.7, "00", "60"},
      {0, "00", "00"},
      {123, "00", "123"},
      {-5, "00", "-05"},
      // literal prefixes
      {2, "/#", "/2"},
      {0, "/#", "/"},
      {3, ": #", ": 3"},
      {0, ": 0", ": 0"},
      {4, "x #", "x 4"},
      {-5, "x #", "-x 5"},
      {12, "- #", "- 12"},
      {500, "+#", "+500"},
      {0, "+#", "+"},
      // D and composites
      {5, "D2", "05"},
      {5.9, "D2", "05"},
      {-5, "{0:D2}", "-05"},
      {5, "{0:D2}", "05"},
      {123, "{0:D2}", "123"},
      {7, "D", "7"},
      {12.5, "{0:0}%", "13%"},
      {0, "{0:0}%", "0%"},
      {100, "{0:0}%", "100%"},
      {0, "{0:#}", ""},
      {5, "Level {0}", "Level 5"},
      {5, "{{0}}", "{0}"},
      {5, "{1}", "{1}"},
      {5, "{0", "{0"},
      // anything else is the general form
      {2.5, "", "2.5"},
      {2.5, "G", "2.5"},
      {2.5, "abc", "2.5"},
      {2.5, "#.##", "2.5"},
      {std::numeric_limits<double>::quiet_NaN(), "#", "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " '" << c.pattern << "'";
}

TEST(NumberFormat, SeveralValues) {
  EXPECT_EQ(FormatNumbers("{0:D2}:{1:D2}", {4, 7}), "04:07");
  EXPECT_EQ(FormatNumbers("{0:D2}:{1:D2}", {-1, -30}), "-01:-30");
  // The index in braces picks the value, so the first value may go unused.
  EXPECT_EQ(FormatNumbers("{1:00}:{2:00}", {1, 2, 3}), "02:03");
  // An index past the end of the list leaves its placeholder in the text as written.
  EXPECT_EQ(FormatNumbers("{0}/{1}", {3}), "3/{1}");
}

// Labels as the interface builds them.
TEST(NumberFormat, InterfaceLabels) {
  EXPECT_EQ(FormatNumber(37, "#") + "/100", "37/100");
  EXPECT_EQ(FormatNumber(3, "#") + FormatNumber(16, "/#"), "3/16");
  EXPECT_EQ(FormatNumber(0, "0") + FormatNumber(15, "/#"), "0/15");
  EXPECT_EQ(std::string("x") + FormatNumber(0, "0"), "x0");
  EXPECT_EQ(std::string("Charges") + FormatNumber(1, ": #"), "Charges: 1");
  EXPECT_EQ(FormatNumber(500, "+#"), "+500");
  EXPECT_EQ(FormatNumber(std::fmod(119.7, 60), "00"), "60");  // 59.7 s left reads 60
}

TEST(NumberFormat, General) {
  const std::pair<double, const char*> cases[] = {
      {3, "3"},
      {2.5, "2.5"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"},
      {-1.25, "-1.25"},
      {100, "100"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {1e7, "1E+07"},
      {12345678, "1.234568E+07"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FormatGeneral(value), expected) << value;
}

}  // namespace
}  // namespace engine
