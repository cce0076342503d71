/*
 * Each frame reads the match controller and paints what it finds on the speed lights, button
 * tints, offer title and volley count. The hint line runs beside this: Say() fills it and sets its
 * timer, and Update() counts that down and hides it. Without a controller only the hint still
 * works.
 */
#include "battle/ControlStates.h"

#include <algorithm>

#include "battle/Ballistic.h"
#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/ShotKinds.h"
#include "battle/SpellKinds.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"
#include "ui/Palette.h"

namespace game {

namespace {

constexpr float kHintSeconds = 1.6f;
const engine::Color kFull = pal::kWhite;
const engine::Color kDim = engine::Color::RGB(0x8C93A8, 0.55f);

// Acts only on a change, so the calls made every frame do not switch an object that is already
// right.
void Show(engine::GameObject* o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

void ControlStates::Tint(Tinted& slot, engine::Button* b, bool usable) {
  if (!b) return;
  // Looks the image up again when the slot holds another button, or when none was found last time.
  if (slot.button != b || !slot.image) slot = {b, b->object().Get<engine::Image>()};
  if (slot.image) slot.image->color = usable ? kFull : kDim;
}

void ControlStates::Start() {
  _gameHelper = world().FindObjectOfType<GameHelper>();
  _Ballistic = world().FindObjectOfType<Ballistic>();
}

// The hint shows on its backing, the text's parent.
engine::GameObject* ControlStates::HintPanel() const {
  if (!Hint_Text) return nullptr;
  // A parent that is the canvas itself is not a backing: hiding it would hide the whole screen, so
  // the text's own object is switched instead.
  engine::GameObject* p = Hint_Text->object().Parent();
  return p && !p->Get<engine::Canvas>() ? p : &Hint_Text->object();
}

void ControlStates::Say(const std::string& text) {
  if (!Hint_Text) return;
  Hint_Text->text = text;
  Show(HintPanel(), true);
  // A new message restarts the full 1.6 seconds; it does not add to what was left.
  hintLeft_ = kHintSeconds;
}

void ControlStates::ShotPressed(int k) {
  if (!_gameHelper) return;
  // An index out of range goes to the nearest shot: 0 reads the first, too large a number the
  // last.
  const ShotKind* s = SpecialShot(std::clamp(k, 1, static_cast<int>(SpecialShots().size())));
  if (_gameHelper->*s->charges < 1) Say(BattleText(world(), "Battle.NoCharges"));
}

void ControlStates::LockPressed(int k) {
  Say(BattleText(world(), "Battle.OpensAtLevel") + " " + std::to_string(game::OpensAtLevel(k)));
}

void ControlStates::Update() {
  if (hintLeft_ > 0.0f) {
    hintLeft_ -= world().time().unscaledDeltaTime;
    if (hintLeft_ <= 0.0f) Show(HintPanel(), false);
  }
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;

  // The speed in force; a pause (time scale 0) keeps the last one lit.
  const float scale = world().TimeScale();
  // Bands rather than exact values: scale 0.1 lights button 0, scale 1 lights button 1, scale 2
  // lights button 2.
  if (scale > 0.0f) speed_ = scale < 0.5f ? 0 : scale < 1.5f ? 1 : 2;
  for (int i = 0; i < 3; ++i) Show(SpeedLights[static_cast<std::size_t>(i)], i == speed_);

  if (const InvHelper* inv = gh.Inventory()) {
    for (std::size_t k = 0; k < kSpellCount; ++k) {
      const SpellKind& s = SpellKinds()[k];
      // Mana equal to the cost still pays, so 5 mana for a cost of 5 is not dimmed.
      SpellDimmed[k] = gh.PlayerMana < inv->*s.cost;
      Tint(tinted_[k], gh.*s.button, !SpellDimmed[k]);
    }
  }
  for (std::size_t k = 0; k < kShotCount; ++k) {
    const ShotKind& s = SpecialShots()[k];
    ShotDimmed[k] = gh.*s.charges < 1;
    // Shots take the slots after the spells, so shot k never shares a cached image with spell k.
    Tint(tinted_[kSpellCount + k], gh.*s.button, !ShotDimmed[k]);
  }

  if (ManaOffer_Title) {
    const engine::Localization* l10n = world().platform().l10n;
    const bool out = !(gh.PlayerMana > 0);
    // The key holds the table, its revision and the case, so a change in any of them makes the
    // title again.
    titleText_.Show(ManaOffer_Title->text, TitleKey{l10n, l10n ? l10n->Revision() : 0, out},
                    [&] { return BattleText(world(), out ? "Battle.OutOfMana" : "Battle.NotEnoughMana"); });
  }

  if (VolleyCount && _Ballistic) {
    const int n = engine::SaturatingCast<int>(_Ballistic->BallsAmount);
    const int balls = VolleyBalls(ArmedShot(gh), n);
    volleyText_.Show(VolleyCount->text, balls, [balls] { return "x" + std::to_string(balls); });
    Show(&VolleyCount->object(), gh.PlayGame && !gh.Level_End);
    const engine::Vec2 at = _Ballistic->object().Position();
    // The count sits right of the launcher, but past x 1.2 it moves to the left: at x 1.0 it
    // stands at 1.45, at x 1.5 it stands at 1.05.
    VolleyCount->object().SetPosition({at.x + (at.x > 1.2f ? -0.45f : 0.45f), at.y - 0.05f});
  }
}

void ControlStates::Describe(engine::Inspector& in) {
  for (std::size_t k = 0; k < SpellDimmed.size(); ++k) in.Field("SpellDimmed_" + std::to_string(k + 1), SpellDimmed[k]);
  for (std::size_t k = 0; k < ShotDimmed.size(); ++k) in.Field("ShotDimmed_" + std::to_string(k + 1), ShotDimmed[k]);
  in.Op("Say", engine::Operation([this](engine::OpArgs a) {
          std::string s;
          // The arguments arrive as separate words and are joined again with single spaces.
          for (const auto& w : a) s += (s.empty() ? "" : " ") + std::string(w);
          Say(s);
        }));
}

}  // namespace game
