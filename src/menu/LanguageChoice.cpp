/*
 * Accepts a language code only from the shipped list, loads its table and then writes the choice
 * to the store, so a code whose table failed to load is never remembered.
 */
#include "menu/LanguageChoice.h"

#include <algorithm>

#include "platform/localization.h"
#include "platform/platform.h"
#include "platform/store.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr std::string_view kLanguageKey = "Language";  // the application reads it at start
}

bool ChooseLanguage(engine::World& w, std::string_view code) {
  if (std::find(kShippedLanguages.begin(), kShippedLanguages.end(), code) == kShippedLanguages.end()) return false;
  engine::Localization* l10n = w.platform().l10n;
  if (!l10n || !l10n->Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", code)) return false;
  if (auto* store = w.platform().store) store->SetString(kLanguageKey, code);
  return true;
}

// A facility that is present but reports an empty language name also gives "en".
std::string CurrentLanguage(const engine::World& w) {
  const engine::Localization* l10n = w.platform().l10n;
  return l10n && !l10n->Language().empty() ? l10n->Language() : "en";
}

}  // namespace game
