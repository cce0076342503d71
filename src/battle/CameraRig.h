// The battle camera as a scene object: fits the view to the portrait field and turns the
// offset of its animator's "Shake" tween into the camera's render-only shake.
#pragma once

#include "platform/core/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class CameraRig : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(CameraRig)
  float halfHeight = 5.0f;

  void Awake() override {
    world().camera().center = object().Position();
    world().camera().halfHeight = halfHeight;
  }
  void Update() override {
    auto* anim = object().Get<engine::Animator>();
    world().camera().shake = anim ? anim->Visual().offset : engine::Vec2{};
  }
  void OnDestroy() override { world().camera().shake = {}; }
  void Describe(engine::Inspector& in) override { in.Field("halfHeight", halfHeight); }
};

}  // namespace game
