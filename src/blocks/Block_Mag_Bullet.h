// The mage's shot: flies down (its motion comes from its template) and costs the player
// one life when it reaches its bottom line. Nothing can stop it.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class FieldMatch;
class ScreenShake;
class FieldSounds;

class Block_Mag_Bullet : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Block_Mag_Bullet)

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override { in.Field("MinimumYPosition", MinimumYPosition, {-10, 10}); }

  bool Charged() const { return Damage_Bool; }

 private:
  FieldMatch* _gameHelper = nullptr;
  ScreenShake* _ScreenShake = nullptr;
  FieldSounds* _MusicGameHelper = nullptr;
  bool Damage_Bool = false;
  float MinimumYPosition = -2.1f;  // set in the scene
};

}  // namespace game
