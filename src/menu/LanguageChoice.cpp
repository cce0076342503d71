/*
 * Switches between the language tables in the data's lang directory and remembers the choice.
 * NextLanguage only works out a code; ChooseLanguage is what loads and stores one.
 */
#include "menu/LanguageChoice.h"

#include <algorithm>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace game {

namespace {
constexpr std::string_view kLanguageKey = "Language";  // the application reads it at start

std::string LanguageDir() { return std::string(BRICKSPELL_DATA_DIR) + "/lang"; }
}  // namespace

std::vector<engine::Localization::LanguageTable> ShippedLanguages() { return engine::Localization::Languages(LanguageDir()); }

bool ChooseLanguage(engine::World& w, std::string_view code) {
  const auto shipped = engine::Localization::Available(LanguageDir());
  if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) return false;
  engine::Localization* l10n = w.platform().l10n;
  // Loading comes before storing, so a table that cannot be read is not kept for the next start.
  if (!l10n || !l10n->Load(LanguageDir(), code)) return false;
  if (auto* store = w.platform().store) store->SetString(kLanguageKey, code);
  return true;
}

std::string CurrentLanguage(const engine::World& w) {
  const engine::Localization* l10n = w.platform().l10n;
  return l10n && !l10n->Language().empty() ? l10n->Language() : "en";
}

std::string NextLanguage(std::string_view code) {
  const auto shipped = ShippedLanguages();  // in the language panel's order
  if (shipped.empty()) return std::string(code);
  const auto at = std::find_if(shipped.begin(), shipped.end(), [code](const auto& l) { return l.code == code; });
  // The end test must come first, since at + 1 is invalid there. With en, fr, de listed: en gives
  // fr, while de or an unlisted code gives en.
  if (at == shipped.end() || at + 1 == shipped.end()) return shipped.front().code;
  return (at + 1)->code;
}

}  // namespace game
