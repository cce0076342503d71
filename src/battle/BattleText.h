// The battle's texts by key from the language tables (data/lang/<code>/battle.json); the
// key itself where no table is loaded, so a missing text is visible.
#pragma once

#include <string>
#include <string_view>

#include "platform/localization.h"
#include "platform/platform.h"
#include "platform/world.h"

namespace game {

inline std::string BattleText(const engine::World& w, std::string_view key) {
  const engine::Localization* l10n = w.platform().l10n;
  return l10n ? l10n->Get(key) : std::string(key);
}

}  // namespace game
