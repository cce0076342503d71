/*
 * Reads a JSON file into a document, writes its scene and template values into behaviours' fields,
 * and answers typed questions about its settings. Load goes through several checks and stops at
 * the first that fails. Apply then walks the object, type and field names and leaves the test of
 * kind and range to Assign, which also does the writing. The typed setting readers share Setting
 * for the lookup and Fail for the error record. Apply needs the objects and behaviours it names to
 * exist already.
 */
#include "platform/core/scene_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/base/saturating_cast.h"
#include "platform/core/describe.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"

namespace engine {

namespace {

std::string LineCol(const std::string& text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// A value as short text for an error message (a huge or deep value is cut).
std::string Shown(const nlohmann::json& v) {
  std::string d = v.dump();
  // 37 bytes and the three dots keep a cut value at 40, the same limit an uncut one has.
  return d.size() > 40 ? d.substr(0, 37) + "..." : d;
}

// The bounds are narrowed to float for display alone; the comparisons themselves are made in
// double.
std::string RangeText(double lo, double hi) {
  return FormatGeneral(static_cast<float>(lo)) + " to " + FormatGeneral(static_cast<float>(hi));
}

// Checks a JSON value against a described field: empty when it fits (and is written),
// else what was expected. Numbers must be finite and within the field's range; a whole
// number must also fit an int.
std::string Assign(const FieldList::Entry& e, const nlohmann::json& v) {
  const ValueRange r = e.range;
  // Writes `out` even when the range test then fails, so callers pass a local double and touch the
  // real field only after a true result. The finite test comes first because a range may itself be
  // unbounded.
  auto number = [&](const nlohmann::json& n, double lo, double hi, double& out) {
    if (!n.is_number()) return false;
    out = n.get<double>();
    return std::isfinite(out) && out >= lo && out <= hi;
  };
  // Picks the test by the type of pointer the field entry holds. Each overload checks fully before
  // it writes through the pointer, so a refused value leaves the field as it was.
  struct V {
    const nlohmann::json& v;
    const ValueRange r;
    decltype(number)& num;
    std::string operator()(bool* b) const {
      if (!v.is_boolean()) return "true or false";
      *b = v.get<bool>();
      return {};
    }
    std::string operator()(int* i) const {
      // The field's range is cut to what an int can hold, so a field with an upper bound of 1e12
      // accepts at most 2147483647 and the cast below has nothing to saturate.
      const double lo = std::max(r.lo, double(std::numeric_limits<int>::min()));
      const double hi = std::min(r.hi, double(std::numeric_limits<int>::max()));
      double d = 0;
      // The kind is that of the JSON literal: 3 passes, while 3.0 is stored as a floating number
      // and is refused.
      if (!v.is_number_integer() || !num(v, lo, hi, d)) return "a whole number from " + RangeText(lo, hi);
      *i = SaturatingCast<int>(d);
      return {};
    }
    std::string operator()(float* f) const {
      double d = 0;
      // A whole number is welcome here too, so 2 fits a float field. The range is tested on the
      // double, before narrowing.
      if (!num(v, r.lo, r.hi, d)) return "a number from " + RangeText(r.lo, r.hi);
      *f = static_cast<float>(d);
      return {};
    }
    std::string operator()(std::string* s) const {
      if (!v.is_string()) return "a text";
      *s = v.get<std::string>();
      return {};
    }
    std::string operator()(Vec2* p) const {
      double x = 0, y = 0;
      // The size is tested before either element is read, since indexing a constant array past its
      // end is undefined. Both numbers must pass before the pair is assigned, so one bad
      // coordinate cannot leave half a value.
      if (!v.is_array() || v.size() != 2 || !num(v[0], r.lo, r.hi, x) || !num(v[1], r.lo, r.hi, y))
        return "a pair [x, y] of numbers from " + RangeText(r.lo, r.hi);
      *p = {static_cast<float>(x), static_cast<float>(y)};
      return {};
    }
  };
  return std::visit(V{v, r, number}, e.ref);
}

// Nesting deeper than the file's shape needs is refused before anything recursive (the
// parser's value, an error message's dump) sees it. Returns the offset of the first
// bracket too deep, or npos. Brackets inside strings do not count.
constexpr int kMaxDepth = 16;

// A flat scan without recursion, so its own cost does not grow with the nesting. Sixteen open
// brackets pass; with seventeen in a row from the start, the last one at offset 16 is returned.
// Surplus closing brackets are not judged here, as the syntax check reports them.
std::size_t TooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash hides the next character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Finds where the text is malformed; numbers beyond the double range are errors of
// their own for the parser (they would throw out of a plain parse).
class SyntaxCheck final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // The value events are accepted and dropped: true tells the parser to go on. Only parse_error
  // leaves anything behind.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // The parser counts the characters read so far, so one is taken off to get the offset of the
  // last one; 0 is kept, because the unsigned subtraction would wrap. Returning false ends the
  // parse.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    byte = position > 0 ? position - 1 : 0;
    // Overflow arrives through the same callback as bad syntax and is told apart by the library's
    // message text. For 1e999 the reason becomes "number out of range: 1e999".
    const bool overflow = std::string_view(e.what()).find("number overflow") != std::string_view::npos;
    reason = overflow ? "number out of range: " + token.substr(0, 40) : "malformed JSON";
    return false;
  }

  std::size_t byte = 0;
  std::string reason;
};

// Takes one name per round, so "Panel/Title" asks root for Panel and that child for Title. A
// missing step ends the walk with null; an empty path gives root itself.
GameObject* Below(GameObject* root, std::string_view path) {
  GameObject* cur = root;
  while (cur && !path.empty()) {
    auto s = path.find('/');
    cur = cur->Child(path.substr(0, s));
    path = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
  }
  return cur;
}

}  // namespace

std::optional<SceneValues> SceneValues::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // The depth test has to precede both parses and any dump, as they are what deep nesting would
  // burden.
  if (std::size_t deep = TooDeep(text); deep != std::string::npos) {
    error = path + ": " + LineCol(text, deep) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  SyntaxCheck syntax;
  // The first flag demands that nothing follow the top-level value. This pass builds no document;
  // it exists for the offset that LineCol turns into a place.
  if (!nlohmann::json::sax_parse(text, &syntax, nlohmann::json::input_format_t::json, true, true)) {
    error = path + ": " + LineCol(text, syntax.byte) + ": " + (syntax.reason.empty() ? "malformed JSON" : syntax.reason);
    return std::nullopt;
  }
  // With exceptions switched off, a failed parse yields a discarded value, which is tested instead
  // of caught.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": malformed JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = path + ": line 1: the top level must be an object";
    return std::nullopt;
  }
  // A missing section is fine; only one that is present with another kind is refused.
  for (const char* section : {"scenes", "templates", "settings"})
    if (auto it = j.find(section); it != j.end() && !it->is_object()) {
      error = path + ": " + section + ": expected an object, found " + Shown(*it);
      return std::nullopt;
    }
  return FromJson(std::move(j), path);
}

// Takes the document without checking its shape, which is why Apply tests the sections again. The
// path serves only as the prefix of messages.
SceneValues SceneValues::FromJson(nlohmann::json j, std::string path) {
  SceneValues v;
  v.json_ = std::move(j);
  v.path_ = std::move(path);
  return v;
}

// Stops at the first error, and the fields written before it keep their new values. Objects, types
// and fields come in the JSON library's key order, not in the order of the file.
std::string SceneValues::Apply(World& world, std::string_view scope, GameObject* root) const {
  const char* section = root ? "templates" : "scenes";
  auto sec = json_.find(section);
  // Having no values is not an error: a missing section or scope returns the same empty text as
  // success.
  if (sec == json_.end() || !sec->is_object()) return {};
  auto sc = sec->find(std::string(scope));
  if (sc == sec->end()) return {};
  std::string where = path_ + ": " + section + "." + std::string(scope);
  if (!sc->is_object()) return where + ": expected an object";
  for (auto& [objPath, types] : sc->items()) {
    // In a template "." names the root and other paths start below it. In a scene the whole path
    // goes to World::Find, where a plain name matches the first such object at any depth.
    GameObject* obj = root ? (objPath == "." ? root : Below(root, objPath)) : world.Find(objPath);
    std::string at = where + "." + objPath;
    if (!obj) return at + ": no such object";
    if (!types.is_object()) return at + ": expected an object of behaviour types";
    for (auto& [type, fields] : types.items()) {
      Behaviour* beh = nullptr;
      // Of two behaviours with the same type name, the first in the object's list receives the
      // values.
      for (const auto& b : obj->Behaviours())
        if (type == b->TypeName()) {
          beh = b.get();
          break;
        }
      if (!beh) return at + "." + type + ": the object has no such behaviour";
      if (!fields.is_object()) return at + "." + type + ": expected an object of fields";
      FieldList list;
      // The list is filled anew for this behaviour because its entries refer to the fields of one
      // instance, which Assign then writes directly.
      beh->Describe(list);
      for (auto& [name, value] : fields.items()) {
        const auto* f = list.FindField(name);
        if (!f) return at + "." + type + "." + name + ": no such field";
        if (std::string expected = Assign(*f, value); !expected.empty())
          return at + "." + type + "." + name + ": expected " + expected + ", found " + Shown(value);
      }
    }
  }
  return {};
}

// Follows the path through objects by key and arrays by index. An empty path gives the settings
// object. The pointer leads into json_, so it must not outlive this object or a change of its
// document.
const nlohmann::json* SceneValues::Setting(std::string_view dotted) const {
  auto s = json_.find("settings");
  if (s == json_.end()) return nullptr;
  const nlohmann::json* cur = &*s;
  while (!dotted.empty()) {
    auto dot = dotted.find('.');
    std::string key(dotted.substr(0, dot));
    dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
    if (cur->is_array()) {
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
      // The whole key must be a number: "3x", "-1" and an empty key are refused, as is an index
      // equal to the size. They count as absent, not as errors.
      if (ec != std::errc() || end != key.data() + key.size() || index >= cur->size()) return nullptr;
      cur = &(*cur)[index];
      continue;
    }
    // A path that goes on below a plain value is absent too, so the typed readers give their
    // fallback and record nothing.
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(key);
    if (it == cur->end()) return nullptr;
    cur = &*it;
  }
  return cur;
}

void SceneValues::Fail(std::string_view p, const std::string& expected, const nlohmann::json& found) const {
  // Later errors are dropped to keep the first one. The typed readers are const, so the record is
  // mutable.
  if (error_.empty()) error_ = path_ + ": settings." + std::string(p) + ": expected " + expected + ", found " + Shown(found);
}

std::string SceneValues::SettingText(std::string_view p, std::string_view fallback) const {
  const auto* j = Setting(p);
  if (!j) return std::string(fallback);
  if (!j->is_string()) {
    Fail(p, "a text", *j);
    return std::string(fallback);
  }
  return j->get<std::string>();
}

double SceneValues::SettingNumber(std::string_view p, double fallback, ValueRange range) const {
  const auto* j = Setting(p);
  if (!j) return fallback;
  // A value that is no number becomes NaN, which lets the single range test below refuse a wrong
  // kind and a wrong size alike; it relies on Contains refusing NaN.
  const double v = j->is_number() ? j->get<double>() : std::nan("");
  if (!range.Contains(v)) {
    Fail(p, "a number from " + RangeText(range.lo, range.hi), *j);
    return fallback;
  }
  return v;
}

int SceneValues::SettingInt(std::string_view p, int fallback, ValueRange range) const {
  const auto* j = Setting(p);
  if (!j) return fallback;
  // The range is a copy, so cutting it to the int limits stays local, and the error message shows
  // the limits really applied.
  range.lo = std::max(range.lo, double(std::numeric_limits<int>::min()));
  range.hi = std::min(range.hi, double(std::numeric_limits<int>::max()));
  const double v = j->is_number_integer() ? j->get<double>() : std::nan("");
  if (!range.Contains(v)) {
    Fail(p, "a whole number from " + RangeText(range.lo, range.hi), *j);
    return fallback;
  }
  return SaturatingCast<int>(v);
}

Vec2 SceneValues::SettingPair(std::string_view p, Vec2 fallback, ValueRange range) const {
  const auto* j = Setting(p);
  if (!j) return fallback;
  auto ok = [&](const nlohmann::json& n) { return n.is_number() && range.Contains(n.get<double>()); };
  if (!j->is_array() || j->size() != 2 || !ok((*j)[0]) || !ok((*j)[1])) {
    Fail(p, "a pair [x, y] of numbers from " + RangeText(range.lo, range.hi), *j);
    return fallback;
  }
  return {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

// A count of 3 means that the entries p.0, p.1 and p.2 can be looked up with Setting.
std::size_t SceneValues::SettingCount(std::string_view p) const {
  const auto* j = Setting(p);
  if (!j) return 0;
  if (!j->is_array()) {
    Fail(p, "a list", *j);
    return 0;
  }
  return j->size();
}

// The fallback is returned as given, without being looked up in `names`. For the names "a" and "b"
// the recorded expectation reads "one of a, b".
std::string SceneValues::SettingName(std::string_view p, std::string_view fallback,
                                     std::span<const std::string_view> names) const {
  const auto* j = Setting(p);
  if (!j) return std::string(fallback);
  if (j->is_string() && std::find(names.begin(), names.end(), j->get<std::string>()) != names.end())
    return j->get<std::string>();
  std::string expected = "one of";
  for (std::size_t i = 0; i < names.size(); ++i) expected += (i ? ", " : " ") + std::string(names[i]);
  Fail(p, expected, *j);
  return std::string(fallback);
}

std::size_t SceneValues::SettingObjects(std::string_view p) const {
  const auto* j = Setting(p);
  if (!j) return 0;
  // One entry of another kind refuses the whole list, while an empty list passes and counts 0
  // without an error.
  if (!j->is_array() || !std::all_of(j->begin(), j->end(), [](const auto& e) { return e.is_object(); })) {
    Fail(p, "a list of objects", *j);
    return 0;
  }
  return j->size();
}

std::vector<std::string> SceneValues::SettingTexts(std::string_view p) const {
  std::vector<std::string> out;
  const auto* j = Setting(p);
  if (!j) return out;
  if (!j->is_array()) {
    Fail(p, "a list of texts", *j);
    return out;
  }
  for (const auto& e : *j) {
    if (!e.is_string()) {
      Fail(p, "a list of texts", *j);
      // The texts gathered so far are thrown away, so a caller gets the full list or none of it.
      return {};
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace engine
