/*
 * Converts floating-point numbers to text and back through the C library's snprintf, strtod and
 * strtof. Both parsing overloads share one template, which first measures how much of the text is
 * a number and hands only that piece to the C function. Results are reported by pointer, length or
 * error code, and no exception is thrown for text that is not a number.
 */
#include "platform/base/portable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

char* FloatToChars(char* first, char* last, double value, FloatFormat format, int precision) {
  if (first >= last) return nullptr;
  const auto room = static_cast<std::size_t>(last - first);
  // printf's %g and %f are what to_chars with a precision is defined by.
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, format == FloatFormat::General ? "%.*g" : "%.*f", precision, value);
  // snprintf returns the length without its terminator, so n must stay below the buffer size, or
  // the text was cut. It may equal room, because no terminator is copied out.
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf || static_cast<std::size_t>(n) > room) return nullptr;
  for (int i = 0; i < n; ++i) first[i] = buf[i] == ',' ? '.' : buf[i];  // never a locale's comma
  return first + n;
}

namespace {

// Length of the longest decimal floating-point number at the start of `t` in from_chars'
// grammar, 0 if none.
std::size_t NumberLength(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  auto word = [&](const char* w) {
    const std::size_t n = std::strlen(w);
    if (t.size() - i < n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if ((t[i + k] | 0x20) != w[k]) return false;
    return true;
  };
  // The longer word goes first: testing "inf" first would use only 3 characters of "infinity".
  if (word("infinity")) return i + 8;
  if (word("inf")) return i + 3;
  if (word("nan")) {
    std::size_t j = i + 3;
    if (j < t.size() && t[j] == '(') {
      std::size_t k = j + 1;
      while (k < t.size() && (std::isalnum(static_cast<unsigned char>(t[k])) || t[k] == '_')) ++k;
      if (k < t.size() && t[k] == ')') return k + 1;
    }
    return j;
  }
  const std::size_t start = i;
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  }
  if (!digits) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    // An exponent counts only if it has digits: "2e+" gives length 1, leaving "e+" unread.
    if (j > expStart) i = j;
  }
  return i > start ? i : 0;
}

template <typename T, typename Parse>
std::size_t ParseFloat(std::string_view text, T& out, std::errc& ec, Parse parse) {
  ec = std::errc();
  const std::size_t n = NumberLength(text);
  if (n == 0) {
    ec = std::errc::invalid_argument;
    return 0;
  }
  // strtod needs a terminated string, and would read "0x10" as hexadecimal; the cut leaves just
  // "0".
  const std::string copy(text.substr(0, n));
  errno = 0;
  char* end = nullptr;
  const T v = parse(copy.c_str(), &end);
  // ERANGE may also accompany a tiny but nonzero result, which is kept. A literal "inf" sets no
  // ERANGE, so it passes too.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) {
    ec = std::errc::result_out_of_range;
    return n;
  }
  out = v;
  return n;
}

}  // namespace

std::size_t CharsToFloat(std::string_view text, double& out, std::errc& ec) {
  return ParseFloat(text, out, ec, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::size_t CharsToFloat(std::string_view text, float& out, std::errc& ec) {
  return ParseFloat(text, out, ec, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace engine
