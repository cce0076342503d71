// The looks a player's balls can wear: a colour for the ball and a trail behind it in
// flight. The classic look (the ball as it always was) and the high-contrast one are free
// for everyone; the others are bought with gold on the menu's Looks panel (prices:
// settings.looks.prices). The store keeps the chosen look ("BallLook", its id as a text)
// and the bought ones ("BallLooksOwned", their ids joined by commas). Whatever the store
// holds, the chosen look read back is one that exists and that the player owns; anything
// else (absent, another kind, an unknown or unowned id) reads as the classic look.
#pragma once

#include <span>
#include <string_view>

#include "platform/base/math.h"

namespace engine {
class KeyValueStore;
class SceneValues;
}  // namespace engine

namespace game {

struct BallLook {
  std::string_view id;       // stored; never changes once shipped
  std::string_view nameKey;  // its name on the panel
  engine::Color rim, core;   // the ball's edge and its body
  engine::Color trail;       // the streak behind it; alpha 0: none
  bool free = false;         // owned by everyone, never sold
  bool highContrast = false; // drawn with a heavy rim, readable over every block
};

class BallLooks {
 public:
  static constexpr std::string_view kChosenKey = "BallLook";
  static constexpr std::string_view kOwnedKey = "BallLooksOwned";
  static constexpr char kSeparator = ',';

  // Every look, in the panel's order; the first is the default.
  static std::span<const BallLook> All();
  static const BallLook& Default() { return All().front(); }
  static const BallLook* Find(std::string_view id);
  static bool HasTrail(const BallLook& look) { return look.trail.a > 0.0f; }

  // The battle's picture of the ball ("ball" for the classic look, as before), and the
  // menu's picture of the ball with its trail.
  static std::string_view Sprite(const BallLook& look);
  static std::string_view Preview(const BallLook& look);

  // The price in gold (settings.looks.prices.<id>, 0 .. 1000000; absent: 0, a gift);
  // free looks cost nothing whatever the settings say.
  static float Price(const engine::SceneValues* values, const BallLook& look);

  static bool Owned(const engine::KeyValueStore& store, const BallLook& look);
  static const BallLook& Chosen(const engine::KeyValueStore& store);
  // Adds the look to the stored set; ids the set already holds (also ones this build does
  // not know) are kept as they are.
  static void AddOwned(engine::KeyValueStore& store, const BallLook& look);
  // Stores the look as chosen; false (and nothing stored) when the player does not own it.
  static bool Choose(engine::KeyValueStore& store, const BallLook& look);
};

}  // namespace game
