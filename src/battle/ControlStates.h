// What the battle's controls tell at a glance: the speed that is on is lit; a shot with
// no charge left and a spell the mana cannot pay are dimmed (they stay pressable, and
// pressing them says why, or opens the mana offer); a locked spell is a dimmed slot with
// a padlock and the level that opens it, and tapping it says so. The mana offer's title
// tells "Not enough mana" from "Out of mana", and the launcher shows the balls of the
// next volley ("x6"). Reads the match every frame; changes no match state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/ShotKinds.h"
#include "battle/SpellKinds.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "platform/text/text_cache.h"

namespace engine {
class Localization;
}

namespace game {

class GameHelper;
class Ballistic;

class ControlStates : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ControlStates)

  // The three speed buttons (slow, normal, double) and the light behind each.
  std::array<engine::GameObject*, 3> SpeedLights{};
  engine::Text* Hint_Text = nullptr;       // a short line above the controls
  engine::Text* ManaOffer_Title = nullptr;
  engine::TextMesh* VolleyCount = nullptr;  // beside the launcher
  // Dimmed now (spells: the mana cannot pay; shots: no charge left), spell or shot 1 first.
  std::array<bool, kSpellCount> SpellDimmed{};
  std::array<bool, kShotCount> ShotDimmed{};

  // Shows a short line above the controls for a moment (a key of the battle's texts).
  void Say(const std::string& text);
  // The pressed shot k (1-based) had no charge left.
  void ShotPressed(int k);
  // The padlock of spell k (from 2) was tapped.
  void LockPressed(int k);

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  // The texts this reads every frame, made again only when what decides them changes.
  struct TitleKey {
    const engine::Localization* l10n = nullptr;
    uint64_t revision = 0;
    bool outOfMana = false;
    bool operator==(const TitleKey&) const = default;
  };
  // A button's picture, found once: a button keeps its first Image.
  struct Tinted {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
  };
  void Tint(Tinted& slot, engine::Button* b, bool usable);
  engine::GameObject* HintPanel() const;
  engine::TextCache<TitleKey> titleText_;
  engine::TextCache<int> volleyText_;
  std::array<Tinted, kSpellCount + kShotCount> tinted_{};  // the spells, then the shots
  GameHelper* _gameHelper = nullptr;
  Ballistic* _Ballistic = nullptr;
  float hintLeft_ = 0.0f;  // seconds the hint still shows (unscaled: it reads while paused)
  int speed_ = 1;          // the lit speed button, kept while the game stands still
};

}  // namespace game
