// The scene-values file: every tuning value the scenes and templates set on their
// behaviours, plus the game's settings (advert units, addresses, promo codes), read once
// at start from one JSON file shipped with the game.
//
//   { "scenes":    { "<scene>":    { "<object path>": { "<Type>": { "<field>": value } } } },
//     "templates": { "<template>": { "<path below the root, or .>": { "<Type>": {...} } } },
//     "settings":  { ... } }
//
// Values are applied right after a scene or template is built and before any early
// start-up, so a behaviour sees them in Awake. A missing or malformed file, an unknown
// object, type or field, or a value of the wrong kind is an error naming the file and the
// place; the application stops with it (never a crash). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;
class GameObject;

class SceneValues {
 public:
  // Reads and parses the file; on failure returns nullopt and sets `error`.
  static std::optional<SceneValues> Load(const std::string& path, std::string& error);
  static SceneValues FromJson(nlohmann::json j, std::string path = "<memory>");

  // Applies the values of a scene (root == nullptr) or of a template (its root object).
  // Returns the first error, empty when all went well.
  std::string Apply(World& world, std::string_view scope, GameObject* root) const;

  // Settings, by a dotted path such as "adverts.ManaAD".
  const nlohmann::json* Setting(std::string_view dottedPath) const;
  std::string SettingText(std::string_view dottedPath, std::string_view fallback = "") const;
  double SettingNumber(std::string_view dottedPath, double fallback = 0.0) const;
  std::vector<std::string> SettingTexts(std::string_view dottedPath) const;

  const std::string& Path() const { return path_; }
  const nlohmann::json& Json() const { return json_; }

 private:
  nlohmann::json json_;
  std::string path_;
};

}  // namespace engine
