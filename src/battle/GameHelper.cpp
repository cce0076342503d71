/*
 * Holds the state of one battle and drives it frame by frame. Start() finds the helpers, decides
 * whether the battle may begin, and then loads life, mana and stars and spends the energy; a
 * refused battle goes to the menu and its Update() does nothing. Update() refreshes the timers,
 * checks for a loss and then a win, writes the texts and sweeps up balls left over too long.
 * Pausing, speed, combo and box counting are called from outside and share flags with those
 * timers, chiefly PlayGame, PauseBool and Level_End.
 */
#include "battle/GameHelper.h"

#include "battle/Ballistic.h"
#include "battle/BattleEntry.h"
#include "battle/BattleText.h"
#include "battle/ModeRun.h"
#include "battle/MusicGameHelper.h"
#include "battle/Projectile.h"
#include "battle/TestRay.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"
#include "platform/core/platform.h"
#include "platform/services/haptics.h"
#include "platform/store/store.h"
#include "platform/text/number_format.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"
#include "progression/AchivHelper.h"
#include "progression/ComfortSettings.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "progression/StoreKeys.h"
#include "services/AnalyticsScript.h"
#include "ui/FloatingNumbers.h"
#include "ui/ManaLifeText.h"
#include "ui/SceneIds.h"

namespace game {

namespace {


void SetText(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// A floating damage number showing `value` over the block at `block`.
void SpawnDamageText(engine::World& w, const engine::Template& t, engine::Vec2 block, engine::Vec2 at, float value) {
  FloatingNumbers::Show(w, t, block, at, value);
}

// A missing argument reads as 0.
float ArgFloat(engine::OpArgs args, std::size_t i) {
  float v = 0;
  if (i < args.size()) engine::FieldFromText(engine::FieldRef{&v}, args[i]);
  return v;
}

}  // namespace

void GameHelper::Start() {
  auto& w = world();
  _InvHelper = w.FindObjectOfType<InvHelper>();
  _Ballistic = w.FindObjectOfType<Ballistic>();
  _TestRay = w.FindObjectOfType<TestRay>();
  _analyticsScript = w.FindObjectOfType<AnalyticsScript>();
  _MusicGameHelper = w.FindObjectOfType<MusicGameHelper>();
  _AchivHelper = w.FindObjectOfType<AchivHelper>();
  _EnergyManagerHelper = w.FindObjectOfType<EnergyManagerHelper>();
  _ModeRun = w.FindObjectOfType<ModeRun>();
  if (const auto* store = w.platform().store) KeepSpeed = ComfortSettings::Read(*store).keepSpeed;

  BoxRewardTextUpdate();
  // Without an energy manager the entry decision is made as if 1 energy were left.
  const int energy = _EnergyManagerHelper ? _EnergyManagerHelper->Total_Energy : 1;
  // Must come before StartUseEnergy(), so that a refused battle costs no energy. Without an
  // InvHelper nothing is refused, and life and mana keep the values they already had.
  if (_InvHelper && !BattleEntry::Starts(BattleEntry::Decide(*_InvHelper, energy))) {
    Refuse();
    return;
  }
  if (_InvHelper) {
    _InvHelper->StartGame_Bool = 1;
    PlayerLife = _InvHelper->Life;
    PlayerMana = _InvHelper->Mana;
    auto& store = *w.platform().store;
    const std::string key = StarsLevelKey(_InvHelper->Game_State);
    // A level with no stored stars keeps the value the field already has.
    if (store.HasKey(key)) Star_This_Level = store.GetFloat(key, Star_This_Level);
  }
  ProgressLevel();
  if (Frost_Wall_At_Start && Frost_Wall_Obj) Frost_Wall_Obj->SetActive(true);
  StartUseEnergy();
  TutorialCheck();
  LockSpellCheck();
  BulletCountCalc();
  BulletTextUpdate();
  PauseLock();
}

void GameHelper::Update() {
  // Start() stopped early for a refused battle, so its texts, life and mana were never set up;
  // running the loss check on them would judge a match that never began.
  if (refused_) return;
  UpdateTimer();
  UpdateEnergy();
  Lose_Game_Check();
  Campaning_Win_Game_Check();
  Text_Updater();
  Show(Alert_Panel, AlertBool);
  SpeedBoostUpdate();
  // The sweep timer runs only while PlayGame is off, the level is still going and nothing is
  // paused. ComboCountAdd() refills it, so balls that keep scoring are not swept away.
  if (!PlayGame && !Level_End && !PauseBool) {
    DeleteTime -= world().time().deltaTime;
    if (DeleteTime <= 0) Delete_Ball();
  }
}

void GameHelper::StartUseEnergy() {
  if (_EnergyManagerHelper) _EnergyManagerHelper->Use_Energy();
  Energy_Lose_Bool = false;
}

void GameHelper::Refuse() {
  refused_ = true;
  PlayGame = false;
  PauseBool = true;
  // Straight to the menu: the loading panel is only the picture here, its own loader
  // (its one behaviour that is not a widget) would send a new player back into the battle.
  if (Load_Panel) {
    for (const auto& b : Load_Panel->Behaviours())
      if (!dynamic_cast<engine::Widget*>(b.get())) b->SetEnabled(false);
    Show(Load_Panel, true);
  }
  world().LoadSceneAsync(kMenuScene);
}

void GameHelper::AskLeave() {
  // With the loading panel up the player is already on the way out, so there is nothing left to
  // ask.
  if (Load_Panel && Load_Panel->ActiveSelf()) return;
  Show(LeaveConfirm, true);
}

void GameHelper::StayInBattle() { Show(LeaveConfirm, false); }

void GameHelper::LeaveBattle() {
  // A second press while loading does nothing. Unlike Refuse(), this loads no scene itself and
  // leaves the loading panel's own loader enabled, so showing the panel is what takes the player
  // out.
  if (Load_Panel && Load_Panel->ActiveSelf()) return;
  Show(LeaveConfirm, false);
  Show(PausePanel, false);
  PlayGame = false;
  PauseBool = true;
  Show(Load_Panel, true);
}

void GameHelper::UpdateTimer() {
  if (!_EnergyManagerHelper) return;
  const auto& e = *_EnergyManagerHelper;
  if (e.Total_Energy < e.Max_Energy) {
    engine::TimeSpan left = e.Next_Energy_Time - world().platform().clock->Now();
    // Total minutes, not the minutes within the hour: 3725 seconds left shows as 62:05. The pair
    // is also the cache key, so the text is formatted again only when the shown second changes.
    const std::pair<int64_t, int> shown{engine::SaturatingCast<int64_t>(left.TotalMinutes()), left.Seconds()};
    timerText_.Show(Timer_Text, shown, [&] {
      return engine::FormatNumbers("{0:D2}:{1:D2}",
                                   {static_cast<double>(shown.first), static_cast<double>(shown.second)});
    });
  } else {
    SetText(Timer_Text, BattleText(world(), "Battle.EnergyFull"));
  }
}

void GameHelper::UpdateEnergy() {
  if (!_EnergyManagerHelper) return;
  const int energy = _EnergyManagerHelper->Total_Energy;
  energyText_.Show(Energy_Text, energy, [&] { return std::to_string(energy); });
}

void GameHelper::Text_Updater() {
  // Out of the level's own waves (10 in the campaign, fewer in the tutorial): a fixed
  // "/10" read "1/10" over the tutorial's six wave marks.
  const float waves = _InvHelper && _InvHelper->Wave_Counter >= 1 ? _InvHelper->Wave_Counter : 10.0f;
  stagesText_.Show(Stages_Text, {Stages_Count, waves}, [&] {
    const std::string of = "/" + engine::FormatNumber(waves, "#");
    // Once the count reaches the number of waves, the total stands in for it, with the slash cut
    // off by substr(1). Stage 3 of 6 reads "3/6", and a count of 7 still reads "6/6".
    return (Stages_Count < waves ? engine::FormatNumber(Stages_Count, "#") : of.substr(1)) + of;
  });
  // Each text has its own cache, so a number is formatted again only when its value changes.
  const auto general = [](engine::TextCache<float>& cache, engine::Text* t, float v) {
    cache.Show(t, v, [v] { return engine::FormatGeneral(v); });
  };
  if (_InvHelper) {
    general(levelText_, Stages_Level_Text, _InvHelper->Game_State);
    for (std::size_t k = 0; k < kSpellCount; ++k) {
      const SpellKind& s = SpellKinds()[k];
      general(skillTexts_[k], this->*s.costText, _InvHelper->*s.cost);
    }
  }
  general(lifeText_, PlayerLife_Text, PlayerLife);
  general(manaText_, ManaText, PlayerMana);
}

void GameHelper::SpeedBoostUpdate() {
  // A timer at or below zero means the boost is spent, so the speed is raised once per countdown;
  // SpeedGame_x1() starts the next one.
  if (PlayGame || SpeedBoostTimer <= 0 || Level_End || PauseBool) return;
  SpeedBoostTimer -= world().time().deltaTime;
  // A slow speed the player keeps is not sped up behind their back.
  if (SpeedBoostTimer <= 0 && !(KeepSpeed && ChosenSpeed < 1)) world().SetTimeScale(2);
}

void GameHelper::Delete_Ball() {
  for (auto* ball : world().FindGameObjectsWithTag("Ball")) {
    if (auto* projectile = ball->Get<Projectile>()) {
      // End() answers false for a ball that has already been counted out; going on would leave a
      // second puff for it.
      if (!projectile->End()) continue;  // ended earlier in this frame
    } else {
      // Anything else tagged as a ball was counted in all the same.
      if (_Ballistic) _Ballistic->Calculate_Destroy_Bullet();
      world().Destroy(ball);
    }
    if (BallPoofDelete) world().Instantiate(BallPoofDelete, ball->Position());
  }
  // Refilled even when no ball was found, so the next sweep is a full interval away and not in the
  // next frame.
  DeleteTime = DeleteTimeConst;
}

void GameHelper::PauseGame() {
  PauseBool = true;
  Show(PausePanel, true);
  // Remembered before the scale drops to 0, because ResumeGame() has to bring back whatever speed
  // was running, slow or double.
  oldScale = world().TimeScale();
  world().SetTimeScale(0);
}

void GameHelper::ResumeGame() {
  Show(PausePanel, false);
  world().SetTimeScale(oldScale);
  // The game moves again at once, but PauseBool stays set through the 0.5 delay. Until it clears,
  // the speed boost and the ball sweep, which both test it, do not count down.
  Invoke("Resume_Game", 0.5f, [this] { Resume_Game(); });
}

void GameHelper::Resume_Game() { PauseBool = false; }

void GameHelper::SpeedGame_x2() {
  // Remembered as well as applied, so SpeedGame_x1() can return to it when KeepSpeed is on.
  ChosenSpeed = 2;
  world().SetTimeScale(2);
}

void GameHelper::SpeedGame_x1() {
  // Normal speed only when KeepSpeed is off; with it on and 2 chosen, this call sets 2. The boost
  // countdown starts over in both cases.
  world().SetTimeScale(KeepSpeed ? ChosenSpeed : 1);
  SpeedBoostTimer = SpeedBoostTimeConst;
}

void GameHelper::ChooseSpeed_x1() {
  // The choice must be set before the call: with KeepSpeed on, SpeedGame_x1() would otherwise
  // bring back the earlier speed instead of 1.
  ChosenSpeed = 1;
  SpeedGame_x1();
}

void GameHelper::SpeedGame_x05() {
  // Below 1, which is what SpeedBoostUpdate() tests before it leaves a kept speed alone. The boost
  // countdown is not restarted here.
  ChosenSpeed = 0.1f;
  world().SetTimeScale(0.1f);
}

void GameHelper::ProgressLevel() {
  // Stages count from 1 and images from 0. At stage 3, s is 2: images 0 and 1 turn green, image 2
  // yellow and the rest gray. Empty slots are skipped but still use up their index.
  const float s = Stages_Count - 1;
  for (std::size_t i = 0; i < Progress_Img.size(); ++i) {
    if (!Progress_Img[i]) continue;
    const auto fi = static_cast<float>(i);
    Progress_Img[i]->sprite = s > fi ? Progress_Sprite_Green : s == fi ? Progress_Sprite_Yellow : Progress_Sprite_Gray;
  }
}

// ---- combo, box counter and floating texts ----

void GameHelper::SetComboFlame(bool on) {
  // The flame is a flag on the animator of the count text itself; without a text or an animator
  // nothing happens.
  if (!Combo_Count_Text) return;
  if (auto* anim = Combo_Count_Text->object().Get<engine::Animator>()) anim->SetBool("ComboFlame", on);
}

void GameHelper::ShowComboCount() {
  // A count of zero empties the text rather than showing "x 0".
  SetText(Combo_Count_Text, Combo_Count > 0 ? engine::FormatNumber(Combo_Count, "x #") : std::string());
}

// Counts one more combo hit and fires each threshold's effect once. The flags that allow the
// effects are cleared as they are used, and ComboBoolTrue() sets them again.
void GameHelper::ComboCountAdd() {
  DeleteTime = DeleteTimeConst;
  ShieldRefills = 0;
  Combo_Count += 1;
  ShowComboCount();
  // At or above, not equal: a count that is already past the trigger when the flag is set again
  // lights the flame on the next hit.
  if (Combo_Text_Bool && Combo_Count >= Combo_FlameTrigger) {
    SetComboFlame(true);
    Combo_Text_Bool = false;
  }
  if (Combo_Flame_Bool && Combo_Count >= Combo_FlameTriggerx2) {
    Show(Combo_Flame_Anim, true);
    if (_MusicGameHelper) _MusicGameHelper->ComboSound();
    if (FireworkYellowCluster && Firework_SpawnPosition)
      world().Instantiate(FireworkYellowCluster, Firework_SpawnPosition->Position());
    Combo_Flame_Bool = false;
  }
  // Combo_Count has already grown by one here, so the record includes this hit: with a best of 12,
  // the thirteenth hit stores 13.
  if (_AchivHelper && Combo_Count >= _AchivHelper->AchivCombo_Max) {
    _AchivHelper->AchivCombo_Max = Combo_Count;
    _AchivHelper->Save(&AchivHelper::AchivCombo_Max);
  }
}

// Arms the combo and box effects again and clears what they left on screen. Combo_Count itself is
// not changed here, so a caller that wants a fresh combo has to reset it.
void GameHelper::ComboBoolTrue() {
  Combo_Text_Bool = true;
  Combo_Flame_Bool = true;
  Combo_Box_Bool = true;
  SetComboFlame(false);
  Show(Combo_Flame_Anim, false);
  SetText(Combo_Count_Text, "");
}

void GameHelper::BoxCountManager() {
  Box_Count -= 1;
  if (_AchivHelper) _AchivHelper->Add(&AchivHelper::Achiv_Mob, 1);
  // Only the exact step from 1 to 0 counts, and only once until ComboBoolTrue() arms it again.
  // When Kill_Boss is set the celebration is left out, but the flag is used up all the same.
  if (Box_Count == 0 && Combo_Box_Bool) {
    if (!Kill_Boss) {
      if (_MusicGameHelper) _MusicGameHelper->ComboSound();
      if (FireworkCluster) world().Instantiate(FireworkCluster, object().Position());
      if (PerfectTextObj) world().Instantiate(PerfectTextObj, object().Position());
    }
    Combo_Box_Bool = false;
  }
  // Update() copies this to the alert panel every frame, so the alert goes away at its next pass
  // after a box is gone.
  AlertBool = false;
}

void GameHelper::DamageTextSpawner(engine::Vec2 SpawnPosition) {
  // A small sideways scatter keeps numbers from quick hits on one block from lying exactly on each
  // other: a block at (1, 2) gets its number at x 0.9 to 1.1 and y 2.3.
  const float r = world().platform().random->Range(-0.1f, 0.1f);
  // The number is Bullet_Damage as it stands now, whatever the block really lost.
  SpawnDamageText(world(), DamageTextObj, SpawnPosition, {SpawnPosition.x + r, SpawnPosition.y + 0.3f}, Bullet_Damage);
}

void GameHelper::BossDamageTextSpawner(engine::Vec2 SpawnPosition) {
  // A boss's numbers scatter to the right only, by up to 0.5, so they spread wider than those of a
  // block.
  const float r = world().platform().random->Range(0.0f, 0.5f);
  SpawnDamageText(world(), DamageTextObj, SpawnPosition, {SpawnPosition.x + r, SpawnPosition.y + 0.3f}, Bullet_Damage);
}

void GameHelper::LifeTextSpawn(float LifeDamageText) {
  // Every lost life shows its number here, whatever took it: the one place to feel it too.
  if (auto* h = world().platform().haptics) h->Pulse(engine::Haptics::Moment::LifeLost);
  if (Girl_Obj)
    if (auto* anim = Girl_Obj->Get<engine::Animator>()) anim->SetTrigger("Girl_Hit");
  // The pulse and the hit animation have already run, so a missing life display or template costs
  // only the number.
  if (!Life_GUI || !LifeTextObj) return;
  const engine::Vec2 p = Life_GUI->Position();
  // Here the scatter is up and down, by at most 0.15, beside a fixed step of 0.15 to the right.
  const float r = world().platform().random->Range(-0.15f, 0.15f);
  auto& text = world().Instantiate(LifeTextObj, {p.x + 0.15f, p.y + r});
  if (auto* t = text.GetInChildren<ManaLifeText>()) t->TextDamage(LifeDamageText);
}

// Opens the match state and its methods to the inspector under their own names. An operation runs
// the same method as the game does, side effects included: StartUseEnergy here spends energy
// again.
void GameHelper::Describe(engine::Inspector& in) {
  in.Field("PlayGame", PlayGame);
  in.Field("LevelComplete", LevelComplete);
  in.Field("Level_End", Level_End);
  in.Field("PauseBool", PauseBool);
  in.Field("Energy_Lose_Bool", Energy_Lose_Bool);
  in.Field("Kill_Boss", Kill_Boss);
  in.Field("AlertBool", AlertBool);
  in.Field("Stages_Count", Stages_Count);
  in.Field("Box_Count", Box_Count);
  in.Field("PlayerLife", PlayerLife);
  in.Field("PlayerMana", PlayerMana);
  in.Field("DeleteTime", DeleteTime);
  // The lower bound is above zero because at 0 Delete_Ball() would run in every idle frame.
  in.Field("DeleteTimeConst", DeleteTimeConst, {0.1, 3600});
  in.Field("SpeedBoostTimer", SpeedBoostTimer);
  in.Field("SpeedBoostTimeConst", SpeedBoostTimeConst, {0.1, 3600});
  in.Field("Frost_Wall_At_Start", Frost_Wall_At_Start);
  in.Field("oldScale", oldScale);
  in.Field("Star_This_Level", Star_This_Level);
  in.Field("How_Level_Star", How_Level_Star);
  in.Field("Bool_Default_Bullet", Bool_Default_Bullet);
  in.Field("Bool_Bullet_1", Bool_Bullet_1);
  in.Field("Bool_Bullet_2", Bool_Bullet_2);
  in.Field("Bool_Bullet_3", Bool_Bullet_3);
  in.Field("BulletCount_1", BulletCount_1);
  in.Field("BulletCount_2", BulletCount_2);
  in.Field("BulletCount_3", BulletCount_3);
  in.Field("Bullet_Damage", Bullet_Damage);
  in.Field("Bomb_Damage", Bomb_Damage);
  in.Field("Lightning_Damage", Lightning_Damage);
  in.Field("TNT_Skill", TNT_Skill);
  in.Field("Mag_Shooting", Mag_Shooting);
  in.Field("Combo_Count", Combo_Count);
  in.Field("Combo_FlameTrigger", Combo_FlameTrigger, {1, 1e6});
  in.Field("Combo_FlameTriggerx2", Combo_FlameTriggerx2, {1, 1e6});
  in.Field("Combo_Text_Bool", Combo_Text_Bool);
  in.Field("Combo_Flame_Bool", Combo_Flame_Bool);
  in.Field("Combo_Box_Bool", Combo_Box_Bool);
  in.Field("BoxGoldReward", BoxGoldReward, {0, 1e6});
  in.Field("BoxGoldRewardx2", BoxGoldRewardx2, {0, 1e6});
  in.Field("KeepSpeed", KeepSpeed);
  // The bounds take in all three speeds the buttons choose: 0.1, 1 and 2.
  in.Field("ChosenSpeed", ChosenSpeed, {0, 2});

  in.Op("PauseGame", [this] { PauseGame(); });
  in.Op("ResumeGame", [this] { ResumeGame(); });
  in.Op("Resume_Game", [this] { Resume_Game(); });
  in.Op("SpeedGame_x2", [this] { SpeedGame_x2(); });
  in.Op("SpeedGame_x1", [this] { SpeedGame_x1(); });
  in.Op("SpeedGame_x05", [this] { SpeedGame_x05(); });
  in.Op("ChooseSpeed_x1", [this] { ChooseSpeed_x1(); });
  in.Op("ProgressLevel", [this] { ProgressLevel(); });
  in.Op("Delete_Ball", [this] { Delete_Ball(); });
  in.Op("Text_Updater", [this] { Text_Updater(); });
  in.Op("UpdateTimer", [this] { UpdateTimer(); });
  in.Op("UpdateEnergy", [this] { UpdateEnergy(); });
  in.Op("SpeedBoostUpdate", [this] { SpeedBoostUpdate(); });
  in.Op("StartUseEnergy", [this] { StartUseEnergy(); });
  in.Op("LeaveBattle", [this] { LeaveBattle(); });
  in.Op("AskLeave", [this] { AskLeave(); });
  in.Op("StayInBattle", [this] { StayInBattle(); });
  in.Op("ComboCountAdd", [this] { ComboCountAdd(); });
  in.Op("ComboBoolTrue", [this] { ComboBoolTrue(); });
  in.Op("BoxCountManager", [this] { BoxCountManager(); });
  // Arguments are x, then y; a missing one counts as 0, so no arguments at all put the number over
  // the field's origin.
  in.Op("DamageTextSpawner", engine::Operation([this](engine::OpArgs a) {
          DamageTextSpawner({ArgFloat(a, 0), ArgFloat(a, 1)});
        }));
  in.Op("BossDamageTextSpawner", engine::Operation([this](engine::OpArgs a) {
          BossDamageTextSpawner({ArgFloat(a, 0), ArgFloat(a, 1)});
        }));
  in.Op("LifeTextSpawn", engine::Operation([this](engine::OpArgs a) { LifeTextSpawn(ArgFloat(a, 0)); }));
  in.Op("Lose_Game_Check", [this] { Lose_Game_Check(); });
  in.Op("Campaning_Win_Game_Check", [this] { Campaning_Win_Game_Check(); });
  DescribeLevelEnd(in);
  DescribeTutorial(in);
  DescribeSpells(in);
}

}  // namespace game
