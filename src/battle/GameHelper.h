// The match controller of the battle scene: the state of one match (aiming or volley,
// wave, blocks alive, life and mana), the per-frame checks and texts of the battle
// screen, the stall and speed-up timers, pause and game speed, and the combo, block
// counter and floating texts that blocks and pick-ups call. Exactly one per battle scene.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/SpellKinds.h"
#include "blocks/FieldMatch.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/text/text_cache.h"
#include "services/MatchRewards.h"

namespace game {

class InvHelper;
class Ballistic;
class MusicGameHelper;
class AchivHelper;
class EnergyManagerHelper;
class TestRay;
class AnalyticsScript;
class ModeRun;

// The match state the field shares (PlayGame, Box_Count, PlayerLife, ...) lives in
// FieldMatch, so blocks see only that part of the controller; the battle's advert
// placements see only MatchRewards.
class GameHelper : public engine::Behaviour, public FieldMatch, public MatchRewards {
 public:
  ENGINE_BEHAVIOUR(GameHelper)

  // ---- match state ----
  bool Level_End = false;       // victory handled
  bool PauseBool = false;       // pause, mana offer or tutorial prompt is up
  bool Energy_Lose_Bool = true; // defeat guard: cleared once the energy is spent
  float SpeedBoostTimer = 0;    // speed-up timer, seconds left
  float SpeedBoostTimeConst = 0;
  // The frost wall stands from the start (a values file's switch for the window benchmark;
  // the game itself never sets it).
  bool Frost_Wall_At_Start = false;
  float oldScale = 0;           // time scale saved by the pause
  // The player's comfort choice to keep the speed they picked (stored "KeepSpeed", read at
  // start): then the launcher's and the turn end's return to speed 1 return to ChosenSpeed,
  // the speed buttons' last choice, instead. Off, every turn starts at speed 1.
  bool KeepSpeed = false;
  float ChosenSpeed = 1;
  float Star_This_Level = 0;
  float How_Level_Star = 0;

  // ---- special shots and spells ----
  bool Bool_Default_Bullet = true;
  bool Bool_Bullet_1 = false;
  bool Bool_Bullet_2 = false;
  bool Bool_Bullet_3 = false;
  float BulletCount_1 = 0;
  float BulletCount_2 = 0;
  float BulletCount_3 = 0;
  float Bomb_Damage = 10;

  // ---- combo ----
  float Combo_Count = 0;
  float Combo_FlameTrigger = 0;
  float Combo_FlameTriggerx2 = 0;
  bool Combo_Text_Bool = true;
  bool Combo_Flame_Bool = true;
  bool Combo_Box_Bool = true;

  // ---- box reward ----
  float BoxGoldReward = 0;
  float BoxGoldRewardx2 = 0;

  // ---- texts ----
  engine::Text* Energy_Text = nullptr;
  engine::Text* Timer_Text = nullptr;
  engine::Text* Stages_Text = nullptr;
  engine::Text* Stages_Level_Text = nullptr;
  engine::Text* PlayerLife_Text = nullptr;
  engine::Text* ManaText = nullptr;
  engine::Text* Skill_Text_1 = nullptr;
  engine::Text* Skill_Text_2 = nullptr;
  engine::Text* Skill_Text_3 = nullptr;
  engine::Text* Skill_Text_4 = nullptr;
  engine::Text* Bullet_Text_1 = nullptr;
  engine::Text* Bullet_Text_2 = nullptr;
  engine::Text* Bullet_Text_3 = nullptr;
  engine::Text* Combo_Count_Text = nullptr;  // its object carries the "ComboFlame" animator
  engine::Text* How_Level_Star_Text = nullptr;
  engine::Text* How_Level_Text = nullptr;
  engine::Text* BoxGoldReward_Text = nullptr;
  engine::Text* BoxGoldRewardx2_Text = nullptr;

  // ---- panels and single widgets ----
  engine::GameObject* PausePanel = nullptr;
  engine::GameObject* LeaveConfirm = nullptr;  // over the pause card: leave for nothing?
  engine::GameObject* PauseButton = nullptr;
  engine::GameObject* Completed_Panel = nullptr;
  engine::GameObject* GameOver_Panel = nullptr;
  engine::GameObject* BoxReward_Panel = nullptr;
  engine::GameObject* BoxRewardADV_Panel = nullptr;
  engine::GameObject* Load_Panel = nullptr;
  engine::GameObject* ContinueButton = nullptr;
  engine::GameObject* ManaAds_Panel = nullptr;
  engine::GameObject* Alert_Panel = nullptr;
  engine::GameObject* BossAlert_Panel = nullptr;

  // ---- wave progress ----
  std::vector<engine::Image*> Progress_Img;  // one per wave
  engine::Sprite Progress_Sprite_Gray;
  engine::Sprite Progress_Sprite_Green;
  engine::Sprite Progress_Sprite_Yellow;

  // ---- shot and spell controls ----
  engine::Button* BulletButton_1 = nullptr;
  engine::Button* BulletButton_2 = nullptr;
  engine::Button* BulletButton_3 = nullptr;
  engine::Button* SpellButton_1 = nullptr;
  engine::Button* SpellButton_2 = nullptr;
  engine::Button* SpellButton_3 = nullptr;
  engine::Button* SpellButton_4 = nullptr;
  engine::GameObject* BulletEffect_1 = nullptr;
  engine::GameObject* BulletEffect_2 = nullptr;
  engine::GameObject* BulletEffect_3 = nullptr;
  engine::GameObject* SpellActive_1 = nullptr;
  engine::GameObject* SpellActive_2 = nullptr;
  engine::GameObject* SpellActive_3 = nullptr;
  engine::GameObject* SpellActive_4 = nullptr;
  engine::GameObject* BulletDefaultSprite = nullptr;
  engine::GameObject* FireBallSprite = nullptr;
  engine::GameObject* BombSprite = nullptr;
  engine::GameObject* ObjSkill_2 = nullptr;
  engine::GameObject* ObjSkill_3 = nullptr;
  engine::GameObject* ObjSkill_4 = nullptr;
  engine::GameObject* LockSkill_1 = nullptr;
  engine::GameObject* LockSkill_2 = nullptr;
  engine::GameObject* LockSkill_3 = nullptr;
  engine::GameObject* Frost_Wall_Obj = nullptr;
  engine::Template Boom_Skill_Obj;  // the lightning strike

  // ---- figures and effects ----
  engine::GameObject* Girl_Obj = nullptr;  // the player's figure, with its animator
  engine::GameObject* Life_GUI = nullptr;
  engine::GameObject* Mana_GUI = nullptr;
  engine::GameObject* Combo_Flame_Anim = nullptr;
  engine::GameObject* Firework_SpawnPosition = nullptr;
  engine::GameObject* StarLevel_1 = nullptr;
  engine::GameObject* StarLevel_2 = nullptr;
  engine::GameObject* StarLevel_3 = nullptr;
  engine::GameObject* ConfettiObj = nullptr;
  engine::GameObject* CoinBlast = nullptr;
  engine::Template FireworkYellowCluster;
  engine::Template FireworkCluster;
  engine::Template PerfectTextObj;
  engine::Template BallPoofDelete;

  // ---- floating text templates ----
  engine::Template DamageTextObj;
  engine::Template LifeTextObj;
  engine::Template ManaTextObj;

  // ---- tutorial ----
  engine::GameObject* Training_1 = nullptr;
  engine::GameObject* Training_2 = nullptr;
  engine::GameObject* Training_3 = nullptr;
  engine::GameObject* Training_Skill_1 = nullptr;
  engine::GameObject* Training_Bullet_1 = nullptr;
  engine::GameObject* SkillCurs_1 = nullptr;
  engine::GameObject* BulletCurs_1 = nullptr;

  // ---- match controller ----
  void PauseGame();
  void ResumeGame();
  void Resume_Game();
  void SpeedGame_x2();
  void SpeedGame_x1();
  void SpeedGame_x05();
  // The x1 button: speed 1, also as the kept choice.
  void ChooseSpeed_x1();
  void ProgressLevel();
  void Delete_Ball();
  void Text_Updater();
  void UpdateTimer();
  void UpdateEnergy();
  void SpeedBoostUpdate();
  void StartUseEnergy();
  // The pause panel's way out: back to the menu through the loading panel. The energy
  // spent on the battle stays spent; nothing else is counted (no defeat, no event).
  void LeaveBattle();
  // The pause panel's Leave asks first, since the energy point stays spent: AskLeave shows
  // LeaveConfirm, whose buttons run LeaveBattle or StayInBattle (back in the pause panel).
  void AskLeave();
  void StayInBattle();
  // A battle that may not start (no level chosen, no energy) goes back to the menu at
  // once, before it spends anything.
  bool Refused() const { return refused_; }

  // ---- combo, box counter and floating texts ----
  void ComboCountAdd() override;
  void ComboBoolTrue();
  void BoxCountManager() override;
  void DamageTextSpawner(engine::Vec2 SpawnPosition) override;
  void BossDamageTextSpawner(engine::Vec2 SpawnPosition) override;
  void LifeTextSpawn(float LifeDamageText) override;

  // ---- level end (GameHelperLevelEnd.cpp) ----
  void Lose_Game_Check();
  void Campaning_Win_Game_Check();
  void ContinueButtonStart();
  void GameOver_Panel_Prov();
  void BoxReward_Panel_True();
  void CoinBlastStart();
  void BoxReward_Button_Gold();
  void BoxReward_Button_Goldx2() override;
  void RewardAndLoad();
  void BoxRewardTextUpdate();
  void LoadPanel_ShowAndHide();
  void AnalyticsLevelFinished(float LevelFinished);
  void AnalyticsLevelFailed(float LevelFailed);
  // Stars of a victory by the share of life kept.
  static float StarsForLife(float lifeLeft, float lifeCapacity);

  // ---- tutorial (GameHelperTutorial.cpp) ----
  void TutorialCheck() override;
  void TutorialStep1();
  void TutorialStep2();
  void TutorialStep3();
  void PauseLock();

  // ---- special shots, spells and mana (GameHelperSpells.cpp) ----
  void BulletCountCalc();
  void BulletTextUpdate();
  void LockSpellCheck();
  void Bullet_Active_1();
  void Bullet_Active_2();
  void Bullet_Active_3();
  void Skill_Active_1();
  void Skill_Active_2();
  void Skill_Active_3();
  void Skill_Active_4();
  void ManaPanel_True();
  void ManaAdd() override;
  void ManaPanel_False() override;

  // Links found at start-up (null when that object is not in the scene).
  InvHelper* Inventory() const { return _InvHelper; }
  Ballistic* Launcher() const { return _Ballistic; }
  MusicGameHelper* Sounds() const { return _MusicGameHelper; }
  AchivHelper* Achievements() const { return _AchivHelper; }

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  // The fields and operations of the level end and the tutorial, for Describe.
  void DescribeLevelEnd(engine::Inspector& in);
  void DescribeTutorial(engine::Inspector& in);
  void DescribeSpells(engine::Inspector& in);
  // Arms special shot k (1..3), a row of the shot table (ShotKinds.h).
  void ArmShot(int k);
  void CastSpell(int k);
  void SetComboFlame(bool on);
  void ShowComboCount();

  InvHelper* _InvHelper = nullptr;
  Ballistic* _Ballistic = nullptr;
  TestRay* _TestRay = nullptr;
  EnergyManagerHelper* _EnergyManagerHelper = nullptr;
  MusicGameHelper* _MusicGameHelper = nullptr;
  AchivHelper* _AchivHelper = nullptr;
  AnalyticsScript* _analyticsScript = nullptr;
  ModeRun* _ModeRun = nullptr;  // endless and classic battles only
  float MaxBulletCount = 1;
  bool refused_ = false;
  void Refuse();

  // The labels refreshed every frame, each formatted only when what it shows changes.
  engine::TextCache<std::pair<int64_t, int>> timerText_;  // minutes, seconds left
  engine::TextCache<int> energyText_;
  engine::TextCache<std::pair<float, float>> stagesText_;  // wave, waves
  engine::TextCache<float> levelText_, lifeText_, manaText_;
  std::array<engine::TextCache<float>, kSpellCount> skillTexts_;
};

}  // namespace game
