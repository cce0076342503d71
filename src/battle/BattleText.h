// The battle's texts by key from the language tables (data/lang/<code>/battle.json); the
// key itself where no table is loaded, so a missing text is visible.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"

namespace game {

inline std::string BattleText(const engine::World& w, std::string_view key) {
  const engine::Localization* l10n = w.platform().l10n;
  return l10n ? l10n->Get(key) : std::string(key);
}

}  // namespace game
