/*
 * Puts a reward's picture and text on a rounded pill and hides it after Duration. Build creates
 * the layer and widgets once and leaves the pill off; Show and Tell fill it, switch it on and
 * restart left_, the countdown that Update runs down in unscaled time. The null checks let a note
 * without built widgets still keep its countdown.
 */
#include "ui/RewardNote.h"

#include <algorithm>

#include "platform/core/describe.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

RewardNote& RewardNote::Build(engine::World& w, engine::GameObject* parent, float y) {
  engine::GameObject& layer = screen::Layer(w, "RewardNote", parent, kOrder);
  auto& note = layer.Add<RewardNote>();
  // A plain rounded pill: no raycast target, so touches go through to what lies under it.
  auto& pill = screen::Picture(w, "NotePill", &layer, {540.0f, y}, {880.0f, 170.0f}, "", pal::kInk.WithAlpha(0.9f));
  pill.cornerRadius = 85.0f;
  note.Pill = &pill.object();
  note.Picture = &screen::Picture(w, "NotePicture", &pill.object(), {185.0f, y}, {120.0f, 120.0f}, "");
  note.Words = &screen::Label(w, "NoteText", &pill.object(), {610.0f, y}, {660.0f, 150.0f}, 44.0f, "", pal::kGold);
  note.Words->align = engine::Align::Left;
  // Only the pill is switched off; the layer that carries this component is left as it is.
  pill.object().SetActive(false);
  return note;
}

RewardNote* RewardNote::Of(engine::World& w) { return w.FindObjectOfType<RewardNote>(); }

std::string RewardNote::Say(std::initializer_list<Gain> gains) const {
  const engine::Localization* l10n = world().platform().l10n;
  std::string text;
  for (const Gain& g : gains) {
    if (!text.empty()) text += ", ";
    text += "+" + engine::FormatNumber(g.amount, g.amount == 0 ? "0" : "#");  // "#" writes nothing for 0
    // Without a word the amount stands alone: gains 3 and 0 with no table give "+3, +0".
    const std::string word = l10n ? l10n->Get(g.wordKey) : std::string();
    if (!word.empty()) text += " " + word;
  }
  return text;
}

void RewardNote::Show(const std::string& sprite, std::initializer_list<Gain> gains) {
  if (Picture) Picture->sprite = {sprite};
  if (Words) Words->text = Say(gains);
  if (Pill) Pill->SetActive(true);
  left_ = Duration;
}

void RewardNote::Tell(const std::string& sprite, std::string_view key) {
  const engine::Localization* l10n = world().platform().l10n;
  if (Picture) Picture->sprite = {sprite};
  // With no table the key itself is shown, so the note is not blank.
  if (Words) Words->text = l10n ? l10n->Get(key) : std::string(key);
  if (Pill) Pill->SetActive(true);
  left_ = Duration;
}

void RewardNote::Update() {
  if (left_ <= 0.0f) return;
  // Clamping lands on exactly 0, which the next line tests, so the pill is hidden once.
  left_ = std::max(0.0f, left_ - world().time().unscaledDeltaTime);
  if (left_ == 0.0f && Pill) Pill->SetActive(false);
}

void RewardNote::Describe(engine::Inspector& in) {
  in.Field("Duration", Duration);
  in.Op("Hide", [this] {
    left_ = 0.0f;
    if (Pill) Pill->SetActive(false);
  });
}

}  // namespace game
