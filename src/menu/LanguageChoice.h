// The player's language: the localization facility loads the chosen table at once (every
// LocalizedText follows on the next frame) and the choice is kept in the store under
// "Language", where the application reads it at the next start. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/localization.h"

namespace engine {
class World;
}

namespace game {

// The languages the game ships: every language table in the game's data, by code (the
// order the language panel lists them), each with its name in its own words.
std::vector<engine::Localization::LanguageTable> ShippedLanguages();
// Loads and stores `code`; false (nothing changed) for a language that is not shipped
// or whose table cannot be read.
bool ChooseLanguage(engine::World& w, std::string_view code);
// The code of the language in use ("en" when the facility has none).
std::string CurrentLanguage(const engine::World& w);
// The shipped language after `code` in the language panel's order, the first after the
// last (and for a code that is not shipped): the settings' switch steps through them.
std::string NextLanguage(std::string_view code);

}  // namespace game
