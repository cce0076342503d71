#include "battle/Ballistic.h"

#include <algorithm>
#include <cmath>

#include "battle/GameHelper.h"
#include "battle/ModeRun.h"
#include "battle/MusicGameHelper.h"
#include "battle/ShotKinds.h"
#include "battle/SpellKinds.h"
#include "battle/TestRay.h"
#include "blocks/BlockSpawner.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

constexpr float kBallInterval = 0.1f;  // seconds between the balls of a volley
constexpr float kTurnEndDelay = 0.5f;  // seconds after the last projectile is gone

void SetInteractable(engine::Button* b, bool on) {
  if (b) b->interactable = on;
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

constexpr float kMaxBalls = 1000.0f;

}  // namespace

void Ballistic::Start() {
  auto& w = world();
  _InvHelper = w.FindObjectOfType<InvHelper>();
  _MusicGameHelper = w.FindObjectOfType<MusicGameHelper>();
  _gameHelper = w.FindObjectOfType<GameHelper>();
  _blockSpawner = w.FindObjectOfType<BlockSpawner>();
  _TestRay = w.FindObjectOfType<TestRay>();
  _modeRun = w.FindObjectOfType<ModeRun>();
  if (_InvHelper) BallsAmount = _InvHelper->BulletCount;
}

void Ballistic::Update() {
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;
  if ((object().LocalPosition() - End_Position).SqrLength() < 1e-10f) gh.LevelComplete = true;

  const auto& input = world().input();
  if (input.PressedThisFrame()) pressOnInterface_ = input.OverUI() || input.Selected() != nullptr;
  if (gh.PlayGame && !gh.PauseBool) {
    // Only a finger on the field turns the launcher; between touches it keeps its aim.
    if (PressAims() && (input.Held() || input.ReleasedThisFrame())) {
      const engine::Vec2 pointer = world().PointerWorld();
      const engine::Vec2 here = object().Position();
      const float angle = std::atan2(pointer.y - here.y, pointer.x - here.x) * 57.29578f + offset;
      object().SetEulerZ(angle);
    }
    if (Player_Obj_Position) {
      const double z = static_cast<double>(Player_Obj_Position->Rotation().z);
      if (z >= -kFiringWindowZ && z <= kFiringWindowZ) Shoot();
    }
  }

  if (gh.LevelComplete && gh.PlayGame) MovePlayer();
}

void Ballistic::Shoot() {
  if (timeShot > 0) {
    timeShot -= world().time().deltaTime;
    return;
  }
  const auto& input = world().input();
  if (!input.ReleasedThisFrame() || !PressAims() || input.Selected() != nullptr) return;

  GameHelper& gh = *_gameHelper;
  gh.SpeedGame_x1();
  gh.DeleteTime = gh.DeleteTimeConst;
  gh.ShieldRefills = 0;
  gh.Combo_Count = 0;
  gh.ComboBoolTrue();
  ButtonsOff();

  // At least one ball, or the volley could never end; at most what one volley can carry
  // (the inventory's count grows with rewards, and the driver can set anything).
  const int n = BallsAmount >= 1.0f ? engine::SaturatingCast<int>(BallsAmount <= kMaxBalls ? BallsAmount : kMaxBalls) : 1;
  // The armed shot: the first row whose flag is up (exactly one is).
  for (const ShotKind& shot : ShotKinds()) {
    if (!(gh.*shot.armed)) continue;
    gh.Bullet_Damage = this->*shot.damage;
    if (shot.projectile) Fire(this->*shot.projectile);
    else StartShootingBalls(shot.volleyFactor * n);
    // A special shot is used up: the next firing is the ordinary volley again.
    gh.*shot.armed = false;
    gh.Bool_Default_Bullet = true;
    break;
  }

  if (_TestRay) _TestRay->maximumReflectionCount = 1;  // a longer preview lasts one shot
  timeShot = StarTime;
  gh.PlayGame = false;
  // The aiming prompt has been followed: it goes as its OK button would take it.
  if (gh.Training_1 && gh.Training_1->ActiveSelf()) gh.TutorialStep1();
  if (gh.Girl_Obj)
    if (auto* anim = gh.Girl_Obj->Get<engine::Animator>()) anim->SetTrigger("Girl_Attack");
}

void Ballistic::Fire(const engine::Template& t) {
  if (t && shotDir) world().Instantiate(t, shotDir->Position(), object().Rotation());
  Ball_Count += 1;
}

void Ballistic::StartShootingBalls(int m_BallsAmount) { StartRoutine(ShootingBalls(m_BallsAmount)); }

engine::Routine Ballistic::ShootingBalls(int m_BallsAmount) {
  ++volleysFiring_;
  for (int i = 0; i < m_BallsAmount; ++i) {
    if (_MusicGameHelper) _MusicGameHelper->SpawnBulletSound();
    Fire(Default_Ball);
    if (i + 1 == m_BallsAmount) break;  // the volley is out with its last ball
    co_await engine::Seconds{kBallInterval};
  }
  --volleysFiring_;
}

void Ballistic::Calculate_Destroy_Bullet() {
  // Every projectile was counted in when it left, so a count-out with nothing in flight is
  // a projectile counted twice: it must not end the turn (and bring a row) once more.
  if (Ball_Count < 1) return;
  Ball_Count -= 1;
  // A ball that comes back at once (a block at the muzzle) empties the count while the
  // volley is still going out: the turn ends only after the last ball has left.
  if (Ball_Count <= 0 && volleysFiring_ == 0 && _gameHelper && !_gameHelper->Level_End) StartTurnEnd();
}

void Ballistic::StartTurnEnd() {
  if (turnEndWaiting_) return;
  turnEndWaiting_ = true;
  StartRoutine(TurnEnd());
}

engine::Routine Ballistic::TurnEnd() {
  co_await engine::Seconds{kTurnEndDelay};
  turnEndWaiting_ = false;
  // Something went out during the wait (a shot, a ball of the volley): its count-out ends
  // the turn. Ending it now would let the field step down under balls still in flight,
  // with no stall timer running for them.
  if (Ball_Count > 0 || volleysFiring_ > 0) co_return;
  GameHelper& gh = *_gameHelper;
  gh.TNT_Skill = false;
  gh.PlayGame = true;
  gh.LevelComplete = true;
  ShowArmedPicture(gh, ShotKinds()[0]);
  gh.SpeedGame_x1();
  ButtonsOn();
  Mod_Spawner_Calculate();
}

void Ballistic::After_Spell_Calculate() {
  if (Ball_Count > 0 || !_gameHelper) return;
  _gameHelper->TNT_Skill = false;
  _gameHelper->PlayGame = true;
  _gameHelper->LevelComplete = true;
  Mod_Spawner_Calculate();
}

void Ballistic::Mod_Spawner_Calculate() {
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;
  if (_InvHelper && _blockSpawner) {
    BlockSpawner& spawner = *_blockSpawner;
    if (_modeRun) _modeRun->TurnEnd(spawner);
    else if (_InvHelper->Infinity_Mode || _InvHelper->Classic_Mode) spawner.SpawnRowOfBlocks();
    if (_InvHelper->Сampaign_Mode) {
      const float W = _InvHelper->Wave_Counter;
      // Each test reads the wave and the block count anew: an earlier sub-step may have
      // moved the wave on (an empty field at the second-last wave calls the boss at once).
      if (gh.Stages_Count > W) spawner.Block_Move_Down();
      if (gh.Stages_Count == W - 1 && gh.Box_Count == 0) gh.Stages_Count = W;
      if (gh.Stages_Count == W) {
        Show(gh.BossAlert_Panel, false);
        spawner.SpawnBossOfBlocks();
      }
      if (gh.Stages_Count == W - 1 && gh.Box_Count > 0) {
        spawner.Block_Move_Down();
        Show(gh.BossAlert_Panel, true);
      }
      if (gh.Stages_Count < W - 1) spawner.SpawnRowOfBlocks();
    }
  }
  Show(FirstBallEndPosObj, false);
  FirstBallCoordinate = true;
  gh.DeleteTime = gh.DeleteTimeConst;
  gh.ProgressLevel();
  gh.SpeedGame_x1();
}

bool Ballistic::PressAims() const { return !pressOnInterface_ && !world().input().OverUI(); }

engine::Vec2 Ballistic::ClampToLaunchLine(engine::Vec2 p) const {
  return {std::clamp(p.x, -kLaunchHalfWidth, kLaunchHalfWidth), End_Position_y};
}

void Ballistic::MoveEndBallPos() {
  End_Position = ClampToLaunchLine(End_Position);
  if (FirstBallEndPosObj) FirstBallEndPosObj->SetPosition(End_Position);
}

void Ballistic::MovePlayer() {
  End_Position = ClampToLaunchLine(End_Position);
  if (!Player_Obj_Position) return;
  const float step = Player__Speed * world().time().deltaTime;
  Player_Obj_Position->SetPosition(engine::Vec2::MoveTowards(object().Position(), End_Position, step));
}

void Ballistic::ButtonsOff() {
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;
  for (const ShotKind& s : SpecialShots()) SetInteractable(gh.*s.button, false);
  for (const SpellKind& s : SpellKinds()) SetInteractable(gh.*s.button, false);
}

void Ballistic::ButtonsOn() {
  if (!_gameHelper) return;
  GameHelper& gh = *_gameHelper;
  for (const ShotKind& s : SpecialShots()) Show(gh.*s.effect, false);
  for (const SpellKind& s : SpellKinds()) Show(gh.*s.marker, false);
  for (const ShotKind& s : SpecialShots()) SetInteractable(gh.*s.button, true);
  for (const SpellKind& s : SpellKinds()) SetInteractable(gh.*s.button, true);
}

void Ballistic::Describe(engine::Inspector& in) {
  in.Field("offset", offset, {-360, 360});
  in.Field("ProjectileSpeed", ProjectileSpeed, {0.1, 100});
  in.Field("BallsAmount", BallsAmount, {1, kMaxBalls});
  in.Field("Ball_Count", Ball_Count);
  in.Field("Default_Ball_Damage", Default_Ball_Damage, {0, 1000000});
  in.Field("Ball_1_Damage", Ball_1_Damage, {0, 1000000});
  in.Field("Ball_2_Damage", Ball_2_Damage, {0, 1000000});
  in.Field("timeShot", timeShot, {0, 60});
  in.Field("StarTime", StarTime, {0, 60});
  in.Field("End_Position", End_Position, {-10, 10});
  in.Field("Player__Speed", Player__Speed, {0.1, 1000});
  in.Field("End_Position_y", End_Position_y);
  in.Field("FirstBallCoordinate", FirstBallCoordinate);
  in.Op("Shoot", [this] { Shoot(); });
  in.Op("StartShootingBalls", engine::Operation([this](engine::OpArgs a) {
          int n = 0;
          if (!a.empty()) engine::FieldFromText(engine::FieldRef{&n}, a[0]);
          StartShootingBalls(n);
        }));
  in.Op("Calculate_Destroy_Bullet", [this] { Calculate_Destroy_Bullet(); });
  in.Op("MoveEndBallPos", [this] { MoveEndBallPos(); });
  in.Op("MovePlayer", [this] { MovePlayer(); });
  in.Op("Mod_Spawner_Calculate", [this] { Mod_Spawner_Calculate(); });
  in.Op("After_Spell_Calculate", [this] { After_Spell_Calculate(); });
  in.Op("ButtonsOff", [this] { ButtonsOff(); });
  in.Op("ButtonsOn", [this] { ButtonsOn(); });
}

}  // namespace game
