// The bomb of the second special shot: flies from the muzzle and bounces off walls, and
// explodes on the first block, shield or boss it touches: every block within `area`
// loses the controller's Bomb_Damage with a floating number over it. A bomb that misses
// everything and falls below its bottom line moves the next launch position to where it
// fell. Either way it is counted out at the launcher exactly once.
#pragma once

#include "battle/Projectile.h"
#include "blocks/AreaBlast.h"
#include "platform/core/world.h"

namespace game {

class GameHelper;
class MusicGameHelper;

class Bomb_Bullet : public Projectile, public AreaBlast {
 public:
  ENGINE_BEHAVIOUR(Bomb_Bullet)

  void DamageTextSpawner(engine::Vec2 position);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(engine::GameObject& other, const engine::Contact& contact) override;
  void Describe(engine::Inspector& in) override;

 protected:
  std::optional<Strike> BlastStrike() override;

 private:
  GameHelper* _GameHelper = nullptr;
  MusicGameHelper* _MusicGameHelper = nullptr;
  float MinimumYPosition = -2.3f;  // set in the scene
};

}  // namespace game
