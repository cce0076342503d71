// A player made of code for the headless autoplay: it watches the battle scene and acts
// through the same input path as a finger (pointer down, move and up at positions on the
// screen). It follows the tutorial's prompts, and after the match it leaves through the
// result panels. Two styles:
// - skilled: aims by tracing the ball's path with physics ray casts and its reflections,
//   preferring paths that hit many blocks and the lowest ones, casts spells and arms
//   special shots when they pay, and hurries a volley on with the double-speed button;
// - casual, as a person plays: aims straight at a block (the lowest, or the boss) with a
//   few degrees of noise and no thought of bounces, shoots soon after the turn ends, and
//   uses a spell or a shot only when prompted or when it is obvious (the frost wall when
//   a block is about to cross, the fire ball at the boss).
// Main thread, between frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/physics.h"

namespace engine {
class World;
class GameObject;
using ObjectId = uint64_t;
}  // namespace engine

namespace game {

class GameHelper;
class Ballistic;
class BlockSpawner;

class AutoplayBot {
 public:
  enum class Outcome { Playing, Won, Lost };
  enum class Style { Skilled, Casual };

  AutoplayBot(engine::World& w, uint32_t seed, Style style = Style::Skilled)
      : w_(w), jitter_(seed), rng_(seed * 2654435761u + 12345u), style_(style) {}
  // "skilled" or "casual"; false for another name.
  static bool StyleNamed(const std::string& name, Style& out);

  // Called once before every frame: looks at the match and feeds input for this frame.
  void Think();
  Outcome Result() const;
  int Turns() const { return turns_; }
  float Stars() const;
  // The result panels have been left through the loading panel.
  bool Left() const { return left_; }

  // The best angle (degrees from straight up, positive to the right) from `from`, by the
  // traced paths; exposed for tests.
  float ChooseAngle(engine::Vec2 from) const;
  // How good a shot at `degrees` from `from` looks.
  float ScorePath(engine::Vec2 from, float degrees) const;

 private:
  // What a hit on an object is worth, by object id: one choice of angle traces thousands
  // of rays into the same few dozen blocks, and the field stands still meanwhile.
  struct HitValue {
    engine::ObjectId id;
    bool block;  // walls and the like are worth nothing
    float value;
  };
  using HitValues = std::vector<HitValue>;
  const HitValue& ValueOf(engine::ObjectId id, HitValues& values) const;
  // Values every block on the field; the most one is worth.
  float MostValue(HitValues& values) const;
  // A path whose score cannot exceed `beat` even if every leg still to come hit a block
  // worth `most` is given up early: it could never be chosen.
  struct Cutoff {
    float beat;
    float most;
    float tie;  // added to the score when it is compared
  };
  // The path's score, or nothing when `cutoff` gave it up.
  std::optional<float> TracePath(engine::Vec2 from, float degrees, HitValues& values,
                                 const Cutoff* cutoff) const;
  std::optional<engine::RayHit> CastBall(engine::Vec2 centre, engine::Vec2 dir) const;
  // The scene's one controller, launcher and spawner as the world's find by type would
  // give them, kept while their object lives and is active (a scene switch removes it).
  template <class T>
  struct Cached {
    T* item = nullptr;
    engine::ObjectId id = 0;
  };
  template <class T>
  T* Lookup(Cached<T>& cache) const;
  GameHelper* Helper() const { return Lookup(ghCache_); }
  bool Find();
  bool ReadyToAim() const;
  bool FollowPrompt();
  void Aim();
  // The casual player's aim: degrees from straight up, at a block, with noise.
  float CasualAngle(engine::Vec2 from);
  float Uniform(float lo, float hi);
  void AfterMatch();
  // Taps spell `spell` (1..4) when it is worth it and the mana is there.
  bool CastIf(int spell, bool worthIt);
  // Taps special shot `shot` (1..3) when it is worth it and a charge is left.
  bool ArmIf(int shot, float charges, bool worthIt);
  // A tap at the centre of the named object's widget, over two frames.
  bool Tap(const std::string& name);
  void Press(engine::Vec2 ui, bool onField);
  void Release();

  engine::World& w_;
  mutable Cached<GameHelper> ghCache_;
  mutable Cached<Ballistic> launcherCache_;
  mutable Cached<BlockSpawner> spawnerCache_;
  GameHelper* gh_ = nullptr;
  Ballistic* launcher_ = nullptr;
  int turns_ = 0;
  int waitFrames_ = 0;        // frames to let pass before acting again
  bool pendingRelease_ = false;
  engine::Vec2 pendingUi_{};
  bool pendingOnField_ = false;
  int heldFrames_ = 0;
  bool hurried_ = true;       // the current volley has been sped up
  bool left_ = false;
  int afterStep_ = 0;         // progress through the result panels
  uint32_t jitter_;           // varies ties between equally good angles
  uint32_t rng_;              // the casual player's hand
  Style style_;
  int idleFrames_ = 0;        // frames of the aiming phase so far
};

}  // namespace game
