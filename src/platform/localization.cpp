/*
 * Loads one language's texts from a JSON file, looks them up by key and lists the languages a
 * directory offers. Load replaces the texts only once the new file has parsed, so a failed switch
 * keeps the old language for Get.
 */
#include "platform/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

bool Localization::Load(const std::string& dir, std::string_view code) {
  const std::string path = dir + "/" + std::string(code) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log_.Write("localization: cannot open " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    log_.Write("localization: " + path + " is not a JSON object");
    return false;
  }
  std::unordered_map<std::string, std::string> texts;
  // Values that are not strings are skipped without a log line; looking one up gives back its key.
  for (const auto& [key, value] : doc.items())
    if (value.is_string()) texts.emplace(key, value.get<std::string>());
  texts_ = std::move(texts);
  language_ = code;
  reported_.clear();
  return true;
}

std::string Localization::Get(std::string_view key) const {
  std::string k(key);
  if (auto it = texts_.find(k); it != texts_.end()) return it->second;
  // insert tells whether the key is new, so a missing text is logged once until the next
  // successful Load.
  if (reported_.insert(k).second) log_.Write("localization: no text for " + k + " in '" + language_ + "'");
  return k;
}

std::vector<std::string> Localization::Available(const std::string& dir) {
  std::vector<std::string> codes;
  std::error_code ec;
  // The error_code forms throughout: a vanishing directory must not throw.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") codes.push_back(it->path().stem().string());
  // Directory order is unspecified, so sorting keeps the list stable.
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace engine
