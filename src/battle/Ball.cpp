/*
 * Ends a ball once it drops below its minimum height, passing its landing point to the launcher if
 * that is still wanted, and shows hit effects by tag.
 */
#include "battle/Ball.h"

#include "ui/EffectPool.h"

#include "battle/Ballistic.h"

namespace game {

void Ball::Update() {
  // A ball the stall timer removed earlier in this frame has ended already.
  if (Ended() || object().LocalPosition().y >= MinimumYPosition) return;
  // Taken before End(), so the landing point doesn't depend on what ending does to the object.
  const engine::Vec2 where = object().LocalPosition();
  End();
  Ballistic* launcher = Launcher();
  if (launcher && launcher->FirstBallCoordinate) {
    launcher->End_Position = where;
    // Clamps the point to the launch line: (2.1, -2.35) becomes (1.75, -2.14) with the default
    // End_Position_y.
    launcher->MoveEndBallPos();
    if (launcher->FirstBallEndPosObj) launcher->FirstBallEndPosObj->SetActive(true);
    // Later balls leave End_Position alone until Mod_Spawner_Calculate() raises this again.
    launcher->FirstBallCoordinate = false;
  }
}

void Ball::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  const std::string& tag = other.Tag();
  // Other tags, walls included, show nothing.
  if (tag == "BlockHp" || tag == "BossBlock") EffectPool::Show(world(), HitHp, object().Position());
  else if (tag == "Shield") EffectPool::Show(world(), HitShield, object().Position());
}

void Ball::Describe(engine::Inspector& in) {
  in.Field("MinimumYPosition", MinimumYPosition, {-10, 10});
  in.Field("Speed_KF", Speed_KF, {0.01, 10});
}

}  // namespace game
