// The player's inventory: created in the boot scene, survives every scene change and holds
// the economy and campaign state in memory. Loads its keys once when created; every writer
// changes a field and stores that one key at once (Save, Add), there is no batched save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/describe.h"
#include "platform/core/world.h"
#include "progression/StoredField.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class InvHelper;
// A stored field of the inventory: &InvHelper::Gold and the like.
using InvField = StoredField<InvHelper>;

class InvHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(InvHelper)

  // Start values come from the boot scene (scene values); stored ones override them.
  float Gold = 0;
  float Max_Energy = 0;
  float Total_Energy = 0;
  float TrainingCount = 0;
  float StarForBox = 0;
  float Game_State = 0;
  float Campaigning_Complete_Level = 0;
  float Next_Game_State = 0;
  float Level_Layout = 0;
  float MaxCampaigninLevel = 3;
  float Wave_Counter = 10;
  // Waves per level, wherever they are read: fewer than one never ends a level, and each
  // wave has its mark on the bar.
  static constexpr engine::ValueRange kWaveRange{1, 100};
  float Life = 0;
  float Mana = 0;
  float ASDvalue = 0;
  float LikeProverka = 0;
  bool Сampaign_Mode = false;  // the first letter is the Cyrillic Es (U+0421)
  bool Infinity_Mode = false;
  bool Classic_Mode = false;
  float BulletCount = 0;
  float BulletBuy = 0;
  float BulletBuyMax = 0;
  float Bullet_1 = 0;
  float Bullet_2 = 0;
  float Bullet_3 = 0;
  float Skill_1 = 0;
  float Skill_2 = 0;
  float Skill_3 = 0;
  float Skill_4 = 0;
  float BackgroundGame = 0;
  float StartGame_Bool = 0;
  float NoAdsShop = 0;
  bool AudioBool = true;

  // Reads the inventory keys in the registry's order; a missing key keeps the start value.
  void LoadInvHelper();
  // Starts the periodic gold save: every 25 s of scaled time "Gold" is written again.
  void SaveInvHelper();
  // Write-through: stores the field under its key (float). Add raises it first. A field
  // without a key does not build; an empty one (a table row storing nothing) throws.
  void Save(InvField field);
  void Add(InvField field, float amount);

  // Game-service account. Login: a silent sign-in unless already signed in ("Logged in" or
  // "Failed" in the log). GetAchiv: reports the achievement at 100 % ("achiv done" on
  // success; a failed report, signed out for instance, is only left to the client).
  // Leaderboard: reports a score; nothing in the game calls it. All three do nothing
  // without a game-services client.
  void Login();
  void GetAchiv(const std::string& id);
  void Leaderboard(const std::string& leaderboardId, long score);

  // The stored sound setting ("AudioPause": 0 on, 1 muted), or nothing when none is
  // stored. Anything but a readable 0 counts as muted, so a damaged value stays quiet.
  static std::optional<bool> StoredSoundOn(const engine::KeyValueStore& store);
  // The stored haptics switch ("Haptics": 1 on, 0 off); on unless a readable 0 is stored.
  static constexpr const char* kHapticsKey = "Haptics";
  static bool StoredHapticsOn(const engine::KeyValueStore& store);

  // The surviving inventory object (tag "InvHelper"); its start values are the template's
  // scene values.
  static engine::Template MakeTemplate();
  // The inventory of the running game, created from the template if there is none yet.
  static InvHelper& Ensure(engine::World& world);

  void Awake() override;
  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Routine GoldSaveRoutine();
  bool duplicate_ = false;
};

// The stored fields, in load order (the inventory rows of StoreKeys, which a test holds
// them to).
template <>
struct StoredFields<InvHelper> {
  using I = InvHelper;
  static constexpr StoredFieldRow<InvHelper> rows[] = {
      {&I::Gold, "Gold"},
      {&I::Life, "Life"},
      {&I::Mana, "Mana"},
      {&I::TrainingCount, "TrainingCount"},
      {&I::NoAdsShop, "NoAdsShop"},
      {&I::ASDvalue, "ASDvalue"},
      {&I::LikeProverka, "LikeProverka"},
      {&I::Bullet_1, "Bullet_1"},
      {&I::Bullet_2, "Bullet_2"},
      {&I::Bullet_3, "Bullet_3"},
      {&I::Skill_1, "Skill_1"},
      {&I::Skill_2, "Skill_2"},
      {&I::Skill_3, "Skill_3"},
      {&I::Skill_4, "Skill_4"},
      {&I::StarForBox, "StarForBox"},
      {&I::Campaigning_Complete_Level, "Campaigning_Complete_Level"},
      {&I::Next_Game_State, "Next_Game_State"},
      {&I::BulletCount, "BulletCount"},
      {&I::BulletBuy, "BulletBuy"},
      {&I::BulletBuyMax, "BulletBuyMax"},
  };
};

}  // namespace game
