/*
 * Turns described fields into text and text back into fields. A FieldRef holds a pointer to the
 * live variable, and std::visit picks the conversion by its type, so reading and writing act
 * directly on the owner's data. Text that does not parse returns false and leaves the field as it
 * was. The lookups at the end find a field or operation by name.
 */
#include "platform/core/describe.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/base/saturating_cast.h"
#include "platform/text/number_format.h"

namespace engine {

namespace {
// A finite number in any form strtod reads; the whole text must be the number.
bool ParseDouble(std::string_view t, double& out) {
  std::string s(t);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end check rejects trailing characters, as in "3x". Empty text needs its own test, since
  // there the end pointer equals the start and would pass. Overflow such as "1e999" comes back
  // infinite and is refused.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseFloat(std::string_view t, float& out) {
  double v = 0;
  // The range is tested while still a double, because converting a value beyond float's range is
  // undefined: "1e39" is refused here.
  if (!ParseDouble(t, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}
}  // namespace

std::string FieldToText(const FieldRef& ref) {
  struct V {
    std::string operator()(bool* b) const { return *b ? "true" : "false"; }
    std::string operator()(int* i) const { return std::to_string(*i); }
    std::string operator()(float* f) const { return FormatGeneral(*f); }
    std::string operator()(std::string* s) const {
      std::string out;  // appended piecewise: GCC 12 warns falsely on "\"" + s + "\"" at -O3
      out.reserve(s->size() + 2);
      out.push_back('"');
      // Inner quotes are not escaped; reading back strips just the outer pair, so a"b survives the
      // round trip.
      out.append(*s);
      out.push_back('"');
      return out;
    }
    std::string operator()(Vec2* v) const {
      std::string out = "(";
      out.append(FormatGeneral(v->x));
      out.append(", ");
      out.append(FormatGeneral(v->y));
      out.push_back(')');
      return out;
    }
  };
  return std::visit(V{}, ref);
}

bool FieldFromText(const FieldRef& ref, std::string_view text) {
  text = Trim(text);
  struct V {
    std::string_view t;
    bool operator()(bool* b) const {
      if (t == "true" || t == "1") return *b = true, true;
      if (t == "false" || t == "0") return *b = false, true;
      return false;
    }
    bool operator()(int* i) const {
      int v = 0;
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        double d = 0;  // "3.0" is accepted for an int field, truncated as the game truncates
        if (!ParseDouble(t, d)) return false;
        // Truncating before the range test lets "2147483647.9" through as 2147483647, while
        // "3000000000" is still refused.
        d = std::trunc(d);
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
        v = SaturatingCast<int>(d);
      }
      *i = v;
      return true;
    }
    bool operator()(float* f) const { return ParseFloat(t, *f); }
    bool operator()(std::string* s) const {
      std::string_view u = t;
      // Quotes are optional, but they keep leading and trailing blanks that the trim above would
      // otherwise remove.
      if (u.size() >= 2 && u.front() == '"' && u.back() == '"') u = u.substr(1, u.size() - 2);
      *s = std::string(u);
      return true;
    }
    bool operator()(Vec2* v) const {
      std::string_view u = t;
      if (u.size() >= 2 && u.front() == '(' && u.back() == ')') u = u.substr(1, u.size() - 2);
      auto comma = u.find(',');
      if (comma == std::string_view::npos) return false;
      // Both halves are parsed into a temporary, so "(1, x)" cannot change x alone. "(1, 2, 3)"
      // fails because the second half is "2, 3".
      Vec2 out;
      if (!ParseFloat(Trim(u.substr(0, comma)), out.x) || !ParseFloat(Trim(u.substr(comma + 1)), out.y)) return false;
      *v = out;
      return true;
    }
  };
  return std::visit(V{text}, ref);
}

// A linear search: with duplicate names the first entry wins. The result points into the list
// itself, so it must not outlive that entry.
const FieldList::Entry* FieldList::FindField(std::string_view name) const {
  for (const auto& e : fields)
    if (e.name == name) return &e;
  return nullptr;
}

const FieldList::OpEntry* FieldList::FindOp(std::string_view name) const {
  for (const auto& e : ops)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
