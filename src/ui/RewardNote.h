// A short note over everything that says what a reward has just given: its picture and
// its amount with a word ("+1 ball"). It stays for a moment and goes by itself; it takes
// no touch, so it never catches a tap meant for what lies under it. One per scene, on a
// layer of its own above every panel; the menu and the battle use the same one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

class RewardNote : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(RewardNote)

  // Drawn above every panel of either scene.
  static constexpr int kOrder = 90;

  engine::GameObject* Pill = nullptr;  // shown while the note is up
  engine::Image* Picture = nullptr;
  engine::Text* Words = nullptr;
  float Duration = 2.4f;  // seconds, unscaled: a paused battle does not hold it up

  // Builds the note's layer under `parent`, hidden, centred at height `y`.
  static RewardNote& Build(engine::World& w, engine::GameObject* parent, float y);
  // The scene's note, or null.
  static RewardNote* Of(engine::World& w);

  // One thing a reward gave: its amount and the language table's word for it.
  struct Gain {
    float amount;
    std::string_view wordKey;
  };
  // Shows "+amount word" for each gain, after the picture `sprite`, for `Duration`; a
  // second note replaces the first.
  void Show(const std::string& sprite, std::initializer_list<Gain> gains);
  // Shows the language table's text for `key` after the picture `sprite`: why a tap gave
  // nothing ("Not enough gold").
  void Tell(const std::string& sprite, std::string_view key);
  // The note's text for `gains` in the language in use: "+500 gold, +10 of each shot".
  std::string Say(std::initializer_list<Gain> gains) const;
  bool Showing() const { return left_ > 0.0f; }

  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float left_ = 0.0f;
};

}  // namespace game
