#include "platform/text/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Reads one flat object of texts into `texts`; false when the file is missing or not an object.
bool ReadTable(const std::filesystem::path& path, std::unordered_map<std::string, std::string>& texts,
               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + EscapeControls(path.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    error = EscapeControls(path.string()) + " is not a JSON object";
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (value.is_string()) texts.insert_or_assign(key, value.get<std::string>());
  return true;
}

}  // namespace

bool Localization::Load(const std::string& dir, std::string_view code) {
  // The code names one of the tables the game ships, never a path: a stored or typed
  // "../x" must not reach outside the texts.
  const auto known = Available(dir);
  if (std::find(known.begin(), known.end(), code) == known.end()) {
    log_.Write("localization: no language \"" + EscapeControls(code) + "\"");
    return false;
  }
  const std::filesystem::path base(dir);
  std::unordered_map<std::string, std::string> texts;
  std::string error;
  if (!ReadTable(base / (std::string(code) + ".json"), texts, error)) {
    log_.Write("localization: " + error);
    return false;
  }
  // Each part of the game may keep its texts in <dir>/<code>/<area>.json; read in name order.
  std::vector<std::filesystem::path> parts;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base / std::string(code), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") parts.push_back(it->path());
  std::sort(parts.begin(), parts.end());
  for (const auto& part : parts)
    if (!ReadTable(part, texts, error)) log_.Write("localization: " + error);
  texts_ = std::move(texts);
  language_ = code;
  // Numbered across every table of the process, so a table made anew at the same address
  // never repeats a number.
  static uint64_t loads = 0;
  revision_ = ++loads;
  reported_.clear();
  return true;
}

std::string Localization::Get(std::string_view key) const {
  std::string k(key);
  if (auto it = texts_.find(k); it != texts_.end()) return it->second;
  if (reported_.insert(k).second) log_.Write("localization: no text for " + EscapeControls(k) + " in '" + language_ + "'");
  return k;
}

std::vector<std::string> Localization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(texts_.size());
  for (const auto& entry : texts_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> Localization::Available(const std::string& dir) {
  std::vector<std::string> codes;
  std::error_code ec;
  // The error_code forms throughout: a vanishing directory must not throw.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") codes.push_back(it->path().stem().string());
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::vector<Localization::LanguageTable> Localization::Languages(const std::string& dir) {
  std::vector<LanguageTable> out;
  for (const auto& code : Available(dir)) {
    std::unordered_map<std::string, std::string> texts;
    std::string error;
    if (!ReadTable(std::filesystem::path(dir) / (code + ".json"), texts, error)) continue;
    auto it = texts.find("Language.Name");
    out.push_back({code, it != texts.end() && !it->second.empty() ? it->second : code});
  }
  return out;
}

}  // namespace engine
