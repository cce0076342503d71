// Procedural animation: triggers and flags drive short tweens (punch, shake, flicker,
// fade, slide, spin) that change how an object is drawn, never where the game thinks it
// is. The renderer reads Visual() each frame. A tween may end with a callback, which is
// how an animation event (such as an effect removing itself) is expressed.
// Tweens advance in scaled time unless `unscaled` is set. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/behaviour.h"

namespace engine {

enum class TweenKind { Punch, Shake, Flicker, Fade, FadeIn, Slide, Spin, Pulse, Grow };

struct Tween {
  TweenKind kind = TweenKind::Punch;
  float duration = 0.25f;
  float amount = 0.2f;  // scale factor, distance, turns ... by kind
  Vec2 direction{0.0f, 1.0f};  // Slide
  bool loop = false;           // flags loop their tween while on
  std::function<void()> onEnd;
};

struct VisualState {
  Vec2 offset{};
  float scale = 1.0f;
  float alpha = 1.0f;
  float angle = 0.0f;  // degrees
};

class Animator : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Animator)
  bool unscaled = false;

  // What a trigger or a flag plays.
  void Bind(const std::string& name, Tween t) { bindings_[name] = std::move(t); }
  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool on);
  bool GetBool(const std::string& name) const;
  // Plays a tween that is not bound to a name (the entry animation of an effect).
  void Play(Tween t);
  // The last trigger fired, for tests and the driver.
  const std::string& LastTrigger() const { return lastTrigger_; }
  int TriggerCount(const std::string& name) const;

  VisualState Visual() const;
  void Update() override;
  void Describe(Inspector& in) override;

 private:
  struct Running {
    Tween tween;
    float t = 0.0f;
    std::string flag;  // non-empty: runs while the flag is on
  };
  std::map<std::string, Tween> bindings_;
  std::map<std::string, bool> flags_;
  std::map<std::string, int> counts_;
  std::vector<Running> running_;
  std::string lastTrigger_;
  bool faded_ = false;  // a fade ran out: drawn invisible until a fade is played again
};

}  // namespace engine
