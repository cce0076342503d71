/*
 * Joins prefix, looked-up text and suffix, writes them to the text widget or mesh on the same
 * object, and remembers the language and key shown so that Update rewrites when either changes.
 */
#include "menu/LocalizedText.h"

#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"

namespace game {

void LocalizedText::Refresh() {
  const engine::Localization* l10n = world().platform().l10n;
  shownLanguage_ = l10n ? l10n->Language() : "";
  shownKey_ = key;
  const std::string text = prefix + (l10n ? l10n->Get(key) : key) + suffix;
  if (auto* t = object().Get<engine::Text>()) t->text = text;
  if (auto* mesh = object().Get<engine::TextMesh>()) mesh->text = text;
}

void LocalizedText::Update() {
  const engine::Localization* l10n = world().platform().l10n;
  // A new prefix or suffix alone goes unnoticed here; whoever sets one calls Refresh.
  if ((l10n ? l10n->Language() : "") != shownLanguage_ || key != shownKey_) Refresh();
}

void LocalizedText::Describe(engine::Inspector& in) {
  in.Field("key", key);
  in.Op("Refresh", [this] { Refresh(); });
}

}  // namespace game
