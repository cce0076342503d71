// The launcher at the bottom of the field: turns towards the pointer while aiming, fires
// the armed shot when the finger is lifted inside the firing window, counts projectiles
// out, runs the turn end 0.5 s after the last one and walks to the next launch position.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class GameHelper;
class BlockSpawner;
class ModeRun;
class InvHelper;
class TestRay;
class MusicGameHelper;

class Ballistic : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(Ballistic)

  // The firing window: |z| of the body's rotation quaternion at most this (about 85.7°).
  static constexpr double kFiringWindowZ = 0.68;
  // Half the width of the launch line the launcher may stand on.
  static constexpr float kLaunchHalfWidth = 1.75f;

  float ProjectileSpeed = 8;
  float BallsAmount = 3;
  float Ball_Count = 0;      // projectiles in flight
  engine::Template Default_Ball;
  engine::Template Ball_1;   // fire ball
  engine::Template Ball_2;   // bomb
  // The controller's Bullet_Damage while each projectile is in play (a block takes it per
  // hit); the bomb's damage is all in its blast (GameHelper::Bomb_Damage).
  float Default_Ball_Damage = 1;
  float Ball_1_Damage = 20;
  float Ball_2_Damage = 0;
  engine::GameObject* shotDir = nullptr;  // the muzzle
  float timeShot = 0;        // cool-down left
  float StarTime = 0;        // cool-down after each shot
  engine::Vec2 End_Position{};
  engine::GameObject* Player_Obj_Position = nullptr;  // the launcher's body
  bool FirstBallCoordinate = true;
  engine::GameObject* FirstBallEndPosObj = nullptr;   // marker of the next launch position

  void Shoot();
  void StartShootingBalls(int m_BallsAmount);
  void Calculate_Destroy_Bullet();
  void MoveEndBallPos();
  void MovePlayer();
  void Mod_Spawner_Calculate();
  void After_Spell_Calculate();
  void ButtonsOff();
  void ButtonsOn();

  // Whether the current press aims: it began on the field (not on a button), and the
  // pointer is not over the interface now. A tap on a control never turns the launcher.
  bool PressAims() const;

  // End_Position on the launch line: y fixed, x clamped to the line.
  engine::Vec2 ClampToLaunchLine(engine::Vec2 p) const;

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Routine ShootingBalls(int m_BallsAmount);
  engine::Routine TurnEnd();
  // Starts the turn end unless one is already waiting.
  void StartTurnEnd();
  void Fire(const engine::Template& t);

  GameHelper* _gameHelper = nullptr;
  BlockSpawner* _blockSpawner = nullptr;
  ModeRun* _modeRun = nullptr;  // endless and classic battles only
  InvHelper* _InvHelper = nullptr;
  TestRay* _TestRay = nullptr;
  MusicGameHelper* _MusicGameHelper = nullptr;
  float offset = 0;            // set in the scene
  float Player__Speed = 10;    // set in the scene
  float End_Position_y = -2.14f;
  bool pressOnInterface_ = false;  // the press now held began on an interface element
  int volleysFiring_ = 0;          // volleys still sending balls out
  bool turnEndWaiting_ = false;
};

}  // namespace game
