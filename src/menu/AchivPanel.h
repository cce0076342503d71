// The achievements panel of the menu: sixteen achievements, each watching one all-time
// counter of AchivHelper. An achievement is locked below its threshold, claimable once the
// counter reaches it, and claimed for good once the player takes its gold. Three groups
// form chains (blocks, missions, stars) shown one step at a time. Every row lives in one
// table (AchivPanel::Rows); the scene objects bear the row's names.
//
// Lives on an object that is active while the panel is closed: the upgrades panel asks it
// to look again after each purchase, and the menu's badge reads AnyClaimable().
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "progression/AchivHelper.h"

namespace game {

class InvHelper;
class MenuSetting;

enum class AchivChain { None, Block, Mission, Star };

struct AchivRow {
  float AchivHelper::*counter;
  float threshold;
  int tier;                     // reward tier 1 to 4
  std::string_view text;        // progress text object
  std::string_view button;      // claim button object
  std::string_view ready;       // ready-check operation
  std::string_view claim;       // claim operation
  std::string_view flagKey;     // claimed flag, also the field's name
  AchivChain chain;
  std::string_view serviceId;   // the ServiceIds constant
  std::string_view titleKey;    // localized title of the row
};

class AchivPanel : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(AchivPanel)
  static constexpr std::size_t kCount = 16;

  // The sixteen rows by slot.
  static std::span<const AchivRow, kCount> Rows();

  engine::GameObject* ExclamImg = nullptr;
  float MaxAchiv = 16;
  engine::Text* Achiv_Progress_Text = nullptr;
  engine::Image* AchivBarImg = nullptr;
  std::array<engine::GameObject*, kCount> ExObjs{};
  std::array<engine::GameObject*, kCount> CompletePanel{};
  float RewardTier_1 = 100, RewardTier_2 = 250, RewardTier_3 = 500, RewardTier_4 = 1000;
  std::array<engine::Text*, kCount> Texts{};      // the 16 progress texts, by slot
  std::array<engine::Button*, kCount> Buttons{};  // the 16 claim buttons, by slot
  std::array<float, kCount> Flags{};              // the 16 claimed flags, by slot
  std::array<engine::Text*, kCount> RewardTexts{};  // each row's gold, shown as "+100"

  std::vector<engine::GameObject*> KillMobAchivs;
  float KillMobAchivCurrent = 0;
  float MaxKillMobIndex = 3;
  std::vector<engine::GameObject*> LevelAchivs;
  float LevelCurrent = 0;
  float MaxLevelIndex = 3;
  std::vector<engine::GameObject*> StarAchivs;
  float StarCurrent = 0;
  float MaxStarIndex = 2;

  void LoadSaveAchiv();
  // The sixteen ready checks in slot order.
  void AchivProgreesCheck();
  void ReadyAchivMob();
  void ReadyAchivLevel();
  void ReadyAchivStar();
  void AchivProgressSlider();
  void Ready(std::size_t slot);
  // Pays and marks the achievement claimed; refused unless it is claimable, so a second
  // tap can never pay twice.
  void Claim(std::size_t slot);

  bool Claimable(std::size_t slot) const;
  // Something to claim right now (the menu's badge).
  bool AnyClaimable() const;
  float Reward(int tier) const;

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float Counter(std::size_t slot) const;
  float& Step(AchivChain c);
  // The chain's next step, rebuilt from the claimed flags when the stored one is not a
  // whole step of the chain (a damaged store).
  float ValidStep(AchivChain c);
  void ShowChain(AchivChain c);
  void ShowBadge();

  AchivHelper* _achivHelper = nullptr;
  InvHelper* _invHelper = nullptr;
  MenuSetting* _MenuSetting = nullptr;
  bool claimableView_ = false;
  std::string shownLanguage_;
};

}  // namespace game
