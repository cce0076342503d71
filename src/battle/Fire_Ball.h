// The fire ball of the first special shot: flies straight from the muzzle, passes
// through every ordinary block (each one's trigger handler takes the shot's damage) and
// collects pick-ups on its way, and ends at the first wall or boss it touches, where it
// leaves a puff and is counted out at the launcher. Its collider is a trigger, which is
// how it passes through blocks; walls and bosses end it instead of turning it back.
#pragma once

#include "battle/Projectile.h"
#include "platform/core/world.h"

namespace game {

class MusicGameHelper;

class Fire_Ball : public Projectile {
 public:
  ENGINE_BEHAVIOUR(Fire_Ball)

  engine::Template Poof_Obj;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void Describe(engine::Inspector& in) override;

 private:
  void Touch(engine::GameObject& other);
  MusicGameHelper* _MusicGameHelper = nullptr;
  // Beyond this distance from the field's centre it can no longer meet a wall (a scene
  // without walls): it is counted out all the same, so the turn still ends.
  float MaximumDistance = 8;
};

}  // namespace game
