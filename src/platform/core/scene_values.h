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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/math.h"
#include "platform/core/describe.h"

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

  // Settings, by a dotted path such as "adverts.ManaAD" ("field.rows.3.kind": a number
  // indexes an array). The typed readers give the fallback for an absent setting; one of
  // the wrong kind, not finite, out of range or not among the names gives the fallback too
  // and records the first such error (Error()), which stops the application with it after
  // the frame. Every number is read with the range its reader can live with.
  const nlohmann::json* Setting(std::string_view dottedPath) const;
  std::string SettingText(std::string_view dottedPath, std::string_view fallback = "") const;
  double SettingNumber(std::string_view dottedPath, double fallback, ValueRange range) const;
  int SettingInt(std::string_view dottedPath, int fallback, ValueRange range) const;
  Vec2 SettingPair(std::string_view dottedPath, Vec2 fallback, ValueRange range) const;
  // A text that must be one of `names` (a kind, a shape): the fallback when absent.
  std::string SettingName(std::string_view dottedPath, std::string_view fallback,
                          std::span<const std::string_view> names) const;
  // The array's length; 0 when absent (an error when not an array).
  std::size_t SettingCount(std::string_view dottedPath) const;
  // The length of a list whose entries are all objects (an error when any is not).
  std::size_t SettingObjects(std::string_view dottedPath) const;
  std::vector<std::string> SettingTexts(std::string_view dottedPath) const;
  // "path: settings.PLACE: expected ..., found ..." for the first setting read wrongly.
  const std::string& Error() const { return error_; }

  const std::string& Path() const { return path_; }
  const nlohmann::json& Json() const { return json_; }

 private:
  void Fail(std::string_view dottedPath, const std::string& expected, const nlohmann::json& found) const;

  nlohmann::json json_;
  std::string path_;
  mutable std::string error_;
};

}  // namespace engine
