/*
 * Loads a JSON document of tuning values and writes them into live behaviours by name. Load turns
 * the file into a SceneValues, and Apply walks one scope of it from object to behaviour type to
 * field, handing each leaf to Assign. A wrong name or kind ends the walk with a message that
 * carries the path to the spot, while fields already written keep their new values. The Setting
 * methods only read, and answer a missing entry with null, a fallback or an empty list.
 */
#include "platform/scene_values.h"

#include <fstream>
#include <sstream>

#include "platform/describe.h"
#include "platform/world.h"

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

// Writes a JSON value into a described field; false when the kinds differ.
bool Assign(const FieldRef& ref, const nlohmann::json& v) {
  // One overload per kind a FieldRef can hold; the comma expressions assign first and then yield
  // true. A mismatch leaves the field untouched.
  struct V {
    const nlohmann::json& v;
    bool operator()(bool* b) const { return v.is_boolean() ? (*b = v.get<bool>(), true) : false; }
    // 3 is accepted here but 3.0 is not, while a float field takes both.
    bool operator()(int* i) const { return v.is_number_integer() ? (*i = v.get<int>(), true) : false; }
    bool operator()(float* f) const { return v.is_number() ? (*f = v.get<float>(), true) : false; }
    bool operator()(std::string* s) const { return v.is_string() ? (*s = v.get<std::string>(), true) : false; }
    bool operator()(Vec2* p) const {
      // Both elements are checked before the write, so a pair is never half set.
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
      *p = {v[0].get<float>(), v[1].get<float>()};
      return true;
    }
  };
  return std::visit(V{v}, ref);
}

const char* KindName(const FieldRef& ref) {
  struct V {
    const char* operator()(bool*) const { return "true or false"; }
    const char* operator()(int*) const { return "a whole number"; }
    const char* operator()(float*) const { return "a number"; }
    const char* operator()(std::string*) const { return "a text"; }
    const char* operator()(Vec2*) const { return "a pair [x, y]"; }
  };
  return std::visit(V{}, ref);
}

// For "a/b" the first pass looks up "a" and leaves "b", the second takes the whole rest and ends
// the loop. A missing child gives null, an empty path the root itself.
GameObject* Below(GameObject* root, std::string_view path) {
  GameObject* cur = root;
  while (cur && !path.empty()) {
    auto s = path.find('/');
    cur = cur->Child(path.substr(0, s));
    // On npos, s + 1 would wrap to 0 and the last name would be looked up again, so the end is set
    // by hand.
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
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    // Parse again with exceptions only to learn where it broke; caught right here.
    try {
      auto again = nlohmann::json::parse(text);
      (void)again;
    } catch (const nlohmann::json::parse_error& e) {
      // The parser counts bytes from 1 and LineCol from 0; the test keeps an unsigned 0 from
      // wrapping.
      error = path + ": " + LineCol(text, e.byte > 0 ? e.byte - 1 : 0) + ": malformed JSON";
      return std::nullopt;
    }
    error = path + ": malformed JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = path + ": line 1: the top level must be an object";
    return std::nullopt;
  }
  return FromJson(std::move(j), path);
}

SceneValues SceneValues::FromJson(nlohmann::json j, std::string path) {
  SceneValues v;
  v.json_ = std::move(j);
  v.path_ = std::move(path);
  return v;
}

std::string SceneValues::Apply(World& world, std::string_view scope, GameObject* root) const {
  const char* section = root ? "templates" : "scenes";
  auto sec = json_.find(section);
  // A scope without values is no error: the empty text means success.
  if (sec == json_.end() || !sec->is_object()) return {};
  auto sc = sec->find(std::string(scope));
  if (sc == sec->end()) return {};
  std::string where = path_ + ": " + section + "." + std::string(scope);
  if (!sc->is_object()) return where + ": expected an object";
  for (auto& [objPath, types] : sc->items()) {
    GameObject* obj = root ? (objPath == "." ? root : Below(root, objPath)) : world.Find(objPath);
    std::string at = where + "." + objPath;
    if (!obj) return at + ": no such object";
    if (!types.is_object()) return at + ": expected an object of behaviour types";
    for (auto& [type, fields] : types.items()) {
      Behaviour* beh = nullptr;
      // The first behaviour whose type name matches gets the values; a second one of the same type
      // on this object is not reached.
      for (const auto& b : obj->Behaviours())
        if (type == b->TypeName()) {
          beh = b.get();
          break;
        }
      if (!beh) return at + "." + type + ": the object has no such behaviour";
      if (!fields.is_object()) return at + "." + type + ": expected an object of fields";
      FieldList list;
      // The list refers to the behaviour's own fields, so Assign below writes straight into it.
      beh->Describe(list);
      for (auto& [name, value] : fields.items()) {
        const auto* f = list.FindField(name);
        if (!f) return at + "." + type + "." + name + ": no such field";
        if (!Assign(f->ref, value))
          return at + "." + type + "." + name + ": expected " + KindName(f->ref) + ", found " + value.dump();
      }
    }
  }
  return {};
}

// An empty path gives the whole settings object. The pointer leads into json_, so it must not
// outlive this object.
const nlohmann::json* SceneValues::Setting(std::string_view dotted) const {
  auto s = json_.find("settings");
  if (s == json_.end()) return nullptr;
  const nlohmann::json* cur = &*s;
  while (!dotted.empty()) {
    auto dot = dotted.find('.');
    std::string key(dotted.substr(0, dot));
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(key);
    if (it == cur->end()) return nullptr;
    cur = &*it;
    dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
  }
  return cur;
}

std::string SceneValues::SettingText(std::string_view p, std::string_view fallback) const {
  // A value of another kind counts as missing: the number 5 read as text gives the fallback.
  const auto* j = Setting(p);
  return j && j->is_string() ? j->get<std::string>() : std::string(fallback);
}

double SceneValues::SettingNumber(std::string_view p, double fallback) const {
  const auto* j = Setting(p);
  return j && j->is_number() ? j->get<double>() : fallback;
}

std::vector<std::string> SceneValues::SettingTexts(std::string_view p) const {
  std::vector<std::string> out;
  if (const auto* j = Setting(p); j && j->is_array())
    for (const auto& e : *j)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

}  // namespace engine
