/*
 * Hides the picture whenever its object is enabled, then a routine waits out the delay, draws it
 * and starts the growth.
 */
#include "battle/PopIn.h"

#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game {

void PopIn::OnEnable() {
  SetDrawn(false);
  StartRoutine(Appear());
}

engine::Routine PopIn::Appear() {
  co_await engine::Seconds{delay};
  SetDrawn(true);
  // An object without an Animator still appears, just without growing.
  if (auto* anim = object().Get<engine::Animator>()) anim->Play({engine::TweenKind::Grow, 0.35f, 0.35f});
}

void PopIn::SetDrawn(bool on) {
  if (auto* img = object().Get<engine::Image>()) img->SetEnabled(on);
}

void PopIn::Describe(engine::Inspector& in) { in.Field("delay", delay); }

}  // namespace game
