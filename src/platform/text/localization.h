// Interface texts by key, one flat JSON object per language in <dir>/<code>.json
// ("en.json", "ru.json"), plus any <dir>/<code>/<area>.json (battle, menu, ...) so each
// part of the game keeps its own texts. The menu owns one Localization and hands references around;
// main thread only. A key missing from the table shows as the key itself and is
// logged once, so a gap is visible without breaking a label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/log.h"

namespace engine {

class Localization {
 public:
  explicit Localization(Log& log) : log_(log) {}

  // Replaces the table with <dir>/<code>.json and then <dir>/<code>/*.json in name order
  // (a later file wins on a shared key). On a missing or unreadable main file the
  // current table and language stay, the failure is logged and false returned.
  // Entries whose value is not a string are skipped.
  bool Load(const std::string& dir, std::string_view code);
  std::string Get(std::string_view key) const;
  // Whether the loaded table has `key` (nothing is logged).
  bool Has(std::string_view key) const { return texts_.count(std::string(key)) != 0; }
  // The code of the loaded table ("en"), empty before the first successful Load.
  const std::string& Language() const { return language_; }
  // Changes with every successful Load (and differs between tables): a text looked up
  // before is still right while it stays the same. 0 before the first Load.
  uint64_t Revision() const { return revision_; }
  // Every key of the loaded table, sorted.
  std::vector<std::string> Keys() const;
  // Codes of the tables in `dir`, sorted.
  static std::vector<std::string> Available(const std::string& dir);
  // A table's code and its name in its own words (its "Language.Name").
  struct LanguageTable {
    std::string code;
    std::string name;
  };
  // The tables in `dir` that can be read, by code, each with its name (the code itself for
  // a table without one).
  static std::vector<LanguageTable> Languages(const std::string& dir);

 private:
  Log& log_;
  std::string language_;
  uint64_t revision_ = 0;
  std::unordered_map<std::string, std::string> texts_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace engine
