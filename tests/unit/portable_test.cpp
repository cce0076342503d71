/*
 * Compares FloatToChars with std::to_chars over a range of values and precisions, and checks
 * CharsToFloat against a table of texts. FloatToChars returns the end of what it wrote, or null
 * when the buffer is too small. CharsToFloat returns how many characters it used and reports
 * errors through its last argument.
 */
#include "platform/base/portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// The portable conversions must print and parse exactly as the standard library's do on
// the desktop, since saved texts and the driver's output depend on them.
TEST(Portable, FloatToCharsMatchesTheStandardLibrary) {
  const double values[] = {0.0, -0.0, 1.0, 2.5, 0.1, 1e7, 12345678.0, -3.25e-5, 1e300, 5e-324,
                           123.456789012345, std::numeric_limits<double>::max()};
  for (double v : values) {
    for (int precision : {0, 1, 7, 15, 17}) {
      // 512 bytes leave room for the largest double in fixed form, which has 309 digits.
      char mine[512], theirs[512];
      char* end = FloatToChars(mine, mine + sizeof mine, v, FloatFormat::General, precision);
      auto ref = std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::general, precision);
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(std::string(mine, end), std::string(theirs, ref.ptr)) << v << " %." << precision << "g";
    }
    // The fixed form is compared for whole numbers alone, hence the trunc; -3.25e-5 becomes a
    // negative zero here.
    char mine[512], theirs[512];
    char* end = FloatToChars(mine, mine + sizeof mine, std::trunc(v), FloatFormat::Fixed, 0);
    auto ref = std::to_chars(theirs, theirs + sizeof theirs, std::trunc(v), std::chars_format::fixed, 0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(mine, end), std::string(theirs, ref.ptr)) << v;
  }
  char tiny[3];
  EXPECT_EQ(FloatToChars(tiny, tiny + sizeof tiny, 12345.0, FloatFormat::General, 7), nullptr);
}

TEST(Portable, CharsToFloatFollowsTheStandardGrammar) {
  // The used count can be shorter than the text: "1e" uses 1 character, as an exponent without
  // digits is not part of the number. "1e400" uses all 5 and still fails as out of range.
  struct Case {
    const char* text;
    std::size_t used;
    double value;
    std::errc ec;
  };
  const Case cases[] = {
      {"2.5", 3, 2.5, std::errc()},       {"-0.125x", 6, -0.125, std::errc()}, {"1e3", 3, 1000, std::errc()},
      {"1e", 1, 1, std::errc()},          {".5", 2, 0.5, std::errc()},        {"5.", 2, 5, std::errc()},
      {"+1", 0, 0, std::errc::invalid_argument}, {" 1", 0, 0, std::errc::invalid_argument},
      {"", 0, 0, std::errc::invalid_argument},   {".", 0, 0, std::errc::invalid_argument},
      {"inf", 3, INFINITY, std::errc()},  {"-Infinity", 9, -INFINITY, std::errc()},
      {"1e400", 5, 7, std::errc::result_out_of_range},
  };
  for (const Case& c : cases) {
    // No row expects 7 from a successful parse, so a 7 that remains shows that nothing was
    // written.
    double v = 7;
    std::errc ec{};
    EXPECT_EQ(CharsToFloat(c.text, v, ec), c.used) << c.text;
    EXPECT_EQ(ec, c.ec) << c.text;
    if (c.used && ec == std::errc()) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    if (ec == std::errc::result_out_of_range) {
      EXPECT_EQ(v, 7) << "left unchanged: " << c.text;
    }
  }
  double nan = 0;
  std::errc ec{};
  EXPECT_EQ(CharsToFloat("nan", nan, ec), 3u);
  // NaN is not equal to itself, so it cannot be a row in the table.
  EXPECT_TRUE(std::isnan(nan));
  float f = 0;
  EXPECT_EQ(CharsToFloat("0.1", f, ec), 3u);
  EXPECT_EQ(f, 0.1f);
}

}  // namespace
}  // namespace engine
