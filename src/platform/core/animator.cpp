#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/comfort.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"

namespace engine {

namespace {
constexpr float kCalmAmount = 1.0f / 3.0f;
}  // namespace

void Animator::SetTrigger(const std::string& name) {
  lastTrigger_ = name;
  counts_[name]++;
  auto it = bindings_.find(name);
  if (it == bindings_.end()) return;
  PauseUpdates(false);  // a tween comes: ticking from now on
  // A trigger restarts its tween rather than stacking copies of it.
  std::erase_if(running_, [&](const Running& r) { return r.flag.empty() && r.tween.kind == it->second.kind; });
  if (it->second.kind == TweenKind::Fade || it->second.kind == TweenKind::FadeIn) faded_ = false;
  running_.push_back({it->second, 0.0f, {}});
}

void Animator::SetBool(const std::string& name, bool on) {
  bool was = flags_[name];
  flags_[name] = on;
  if (on == was) return;
  if (!on) {
    std::erase_if(running_, [&](const Running& r) { return r.flag == name; });
    return;
  }
  auto it = bindings_.find(name);
  if (it != bindings_.end()) {
    running_.push_back({it->second, 0.0f, name});
    PauseUpdates(false);
  }
}

bool Animator::GetBool(const std::string& name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void Animator::Play(Tween t) {
  if (t.kind == TweenKind::Fade || t.kind == TweenKind::FadeIn) faded_ = false;
  running_.push_back({std::move(t), 0.0f, {}});
  PauseUpdates(false);
}

void Animator::Update() {
  if (running_.empty()) {  // most animators wait for a trigger: they sleep until one comes
    PauseUpdates(true);
    return;
  }
  float dt = unscaled ? world().time().unscaledDeltaTime : world().time().deltaTime;
  std::vector<std::function<void()>> ended;
  for (auto& r : running_) {
    r.t += dt;
    if (r.tween.loop || !r.flag.empty()) {
      if (r.tween.duration > 0) r.t = std::fmod(r.t, r.tween.duration);
    } else if (r.t >= r.tween.duration && r.tween.onEnd) {
      ended.push_back(r.tween.onEnd);
    }
  }
  std::erase_if(running_, [this](const Running& r) {
    const bool done = !r.tween.loop && r.flag.empty() && r.t >= r.tween.duration;
    // A fade that has run out leaves the object out of sight: an effect waiting for its
    // timer to remove it must not pop back at full strength for a frame (a flash).
    if (done && r.tween.kind == TweenKind::Fade) faded_ = true;
    return done;
  });
  for (auto& f : ended) f();
}

VisualState Animator::Visual() const {
  VisualState v;
  if (faded_) v.alpha = 0.0f;
  // Less motion: no shaking and no flicker at all; the other movements are a third as
  // large and come to rest in half their time (what waits for a tween's end still waits
  // its whole duration, so play is unchanged). Fades stay as they are.
  const Comfort* comfort = world().platform().comfort;
  const bool calm = comfort && comfort->reducedMotion;
  for (const auto& r : running_) {
    float d = r.tween.duration > 0 ? r.tween.duration : 1.0f;
    float k = std::clamp(r.t / d, 0.0f, 1.0f);
    float a = r.tween.amount;
    const bool loops = r.tween.loop || !r.flag.empty();
    if (calm && r.tween.kind != TweenKind::Fade && r.tween.kind != TweenKind::FadeIn) {
      a *= kCalmAmount;
      if (!loops) k = std::min(1.0f, k * 2.0f);
    }
    switch (r.tween.kind) {
      case TweenKind::Punch: v.scale *= 1.0f + a * std::sin(k * kPi) * (1.0f - k); break;
      case TweenKind::Shake: {
        if (calm) break;
        float fall = 1.0f - k;
        v.offset += Vec2{std::sin(k * 53.0f) * a * fall, std::cos(k * 41.0f) * a * fall};
        break;
      }
      case TweenKind::Flicker: {
        if (calm) break;
        // Dim in every other part of its time, so that it ends as it began: one blink in a
        // short flicker, and in a longer one parts of at least a sixth of a second, so it
        // never blinks more than three times a second (faster, a blink is a flash).
        const int sixths = SaturatingCast<int>(d * 6.0f);
        const int parts = std::max(3, sixths % 2 == 0 ? sixths - 1 : sixths);
        const int part = std::min(SaturatingCast<int>(k * static_cast<float>(parts)), parts - 1);
        v.alpha *= part % 2 == 0 ? 1.0f : 0.25f;
        break;
      }
      case TweenKind::Fade: v.alpha *= 1.0f - k; break;
      case TweenKind::FadeIn: v.alpha *= k; break;
      case TweenKind::Slide: v.offset += r.tween.direction * (a * k); break;
      case TweenKind::Spin: v.angle += 360.0f * a * k; break;
      case TweenKind::Pulse: v.scale *= 1.0f + a * 0.5f * (1.0f - std::cos(k * 2.0f * kPi)); break;
      case TweenKind::Grow: v.scale *= k < 0.3f ? (k / 0.3f) * (1.0f + a) : 1.0f + a * (1.0f - (k - 0.3f) / 0.7f); break;
    }
  }
  return v;
}

void Animator::Describe(Inspector& in) {
  in.Field("lastTrigger", lastTrigger_);
  in.Op("SetTrigger", Operation([this](OpArgs a) {
          if (!a.empty()) SetTrigger(a[0]);
        }));
}

}  // namespace engine
