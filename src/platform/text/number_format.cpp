/*
 * Turns doubles into text under a small pattern language. A pattern with an opening brace is
 * expanded item by item, and an item's own format goes back through FormatNumber; otherwise the
 * decimal form is tried, then the prefix form, and what neither accepts is printed with seven
 * significant digits. A pattern that does not parse raises no error: the number appears in general
 * form, or the broken item is copied out as it stands.
 */
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/base/portable.h"
#include "platform/base/saturating_cast.h"

namespace engine {

namespace {

// Midpoint away from zero, judged on the value's first 15 significant digits.
double RoundWhole(double v) {
  // Only values very near a half pay for the trip through text. 100.49999999999999 becomes 100.5
  // at 15 digits and so rounds to 101; from 1e15 up, 15 digits could not hold the whole part.
  double frac = std::fabs(v - std::trunc(v));
  if (std::fabs(frac - 0.5) < 1e-6 && std::fabs(v) < 1e15) {
    char buf[32];
    if (char* end = FloatToChars(buf, buf + sizeof buf, v, FloatFormat::General, 15)) {
      std::errc ec{};
      CharsToFloat(std::string_view(buf, static_cast<size_t>(end - buf)), v, ec);
    }
  }
  return std::round(v);
}

// Digits of a whole, non-negative double, padded with zeros to `minDigits`.
std::string WholeDigits(double whole, int minDigits) {
  // The largest double has 309 digits before the point, so 400 leaves room.
  char buf[400];
  char* end;
  if (whole < 0x1p64) {  // exactly a uint64: the same digits as printf's, without printf
    end = std::to_chars(buf, buf + sizeof buf, SaturatingCast<uint64_t>(whole)).ptr;
  } else {
    end = FloatToChars(buf, buf + sizeof buf, whole, FloatFormat::Fixed, 0);
  }
  std::string digits(buf, end ? end : buf);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

// prefix + run of '#'/'0': the number rounded to whole, at least as many digits as
// there are zeros, nothing for zero when there are none.
bool FormatCustom(double value, std::string_view pattern, std::string& out) {
  size_t bodyStart = pattern.find_last_not_of("#0") + 1;  // npos + 1 == 0
  if (bodyStart == pattern.size()) return false;
  std::string_view prefix = pattern.substr(0, bodyStart);
  // A prefix with one of these characters is refused, so "0.00" ends up in general form instead of
  // printing "0." as literal text.
  if (prefix.find_first_of(".,%;\\\"'{}") != prefix.npos) return false;
  if (!std::isfinite(value)) {
    out = FormatGeneral(value);
    return true;
  }
  int zeros = 0;
  for (char c : pattern.substr(bodyStart)) zeros += c == '0';

  double r = RoundWhole(value);
  out.clear();
  // The sign is taken after rounding and goes before the prefix: with "x00", -5 gives "-x05" and
  // -0.4 gives "x00".
  if (r < 0) out += '-';
  out += prefix;
  if (r != 0 || zeros > 0) out += WholeDigits(std::fabs(r), zeros);
  return true;
}

// "D" or "D<n>": the integer part, padded to n digits.
bool FormatDecimal(double value, std::string_view pattern, std::string& out) {
  if (pattern.empty() || (pattern[0] != 'D' && pattern[0] != 'd')) return false;
  int width = 0;
  std::string_view n = pattern.substr(1);
  if (!n.empty()) {
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), width);
    // A word that merely starts with D fails here and goes on to FormatCustom, so "Damage 0" still
    // works as a prefix.
    if (ec != std::errc() || end != n.data() + n.size() || width < 0 || width > 99) return false;
  }
  double t = std::trunc(value);
  if (std::isnan(t) || std::isinf(t)) {
    out = FormatGeneral(value);
    return true;
  }
  out = WholeDigits(std::fabs(t), width);
  if (t < 0) out.insert(out.begin(), '-');
  return true;
}

// "{0:D3}/{1}" with 7 and 20 gives "007/20". An item's format is shorter than the pattern holding
// it, so the recursion through FormatNumber ends.
std::string FormatComposite(std::string_view pattern, const double* values, size_t count) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    size_t close = c == '{' ? pattern.find('}', i) : pattern.npos;
    if (close == pattern.npos) {
      out += c;
      ++i;
      continue;
    }
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    if (size_t colon = item.find(':'); colon != item.npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    size_t index = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || index >= count) {
      // An item without a valid index below `count` stays visible, braces included.
      out += pattern.substr(i, close - i + 1);
    } else {
      out += format.empty() ? FormatGeneral(values[index]) : FormatNumber(values[index], format);
    }
    i = close + 1;
  }
  return out;
}

}  // namespace

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buf[64];
  if (std::fabs(value) < 1e7 && value == std::trunc(value)) {  // what %.7g prints for a whole number
    char* end = std::to_chars(buf, buf + sizeof buf, SaturatingCast<int64_t>(value)).ptr;
    return std::string(buf, end);
  }
  char* end = FloatToChars(buf, buf + sizeof buf, value, FloatFormat::General, 7);
  std::string out(buf, end ? end : buf);
  if (size_t e = out.find('e'); e != out.npos) out[e] = 'E';
  return out;
}

std::string FormatNumber(double value, std::string_view pattern) {
  if (pattern.find('{') != pattern.npos) return FormatComposite(pattern, &value, 1);
  std::string out;
  if (FormatDecimal(value, pattern, out) || FormatCustom(value, pattern, out)) return out;
  return FormatGeneral(value);
}

std::string FormatNumbers(std::string_view pattern, std::initializer_list<double> values) {
  // The D and prefix forms apply only inside braces here: "D3" alone comes out as the text "D3",
  // whereas FormatNumber(7, "D3") gives "007".
  return FormatComposite(pattern, values.begin(), values.size());
}

}  // namespace engine
