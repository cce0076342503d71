// The end of a level: defeat and victory (checked every frame), the stars by the share of
// life kept, the stored campaign progress, the gold box (plain or doubled through the
// advert) and the way out through the loading panel.
#include <string>

#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/ModeRun.h"
#include "battle/MusicGameHelper.h"
#include "platform/core/platform.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/AchivHelper.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "progression/StoreKeys.h"
#include "services/AnalyticsScript.h"
#include "ui/RewardNote.h"

namespace game {

namespace {

constexpr float kContinueDelay = 2.0f;   // the victory panel is read before it can be left
constexpr float kCoinBlastDelay = 0.3f;  // the coins burst once the box has popped open

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Flip(engine::GameObject* o) {
  if (o) o->SetActive(!o->ActiveSelf());
}

engine::Routine ShowAfter(engine::GameObject* o, float seconds) {
  co_await engine::Seconds{seconds};
  Show(o, true);
}

}  // namespace

float GameHelper::StarsForLife(float lifeLeft, float lifeCapacity) {
  // Compared in single precision, so 9 of 10 (0.9f) is three stars. A capacity of 0 gives
  // no ratio at all (NaN) or an infinite one; neither may crash, both fall in the table.
  const float ratio = lifeLeft / lifeCapacity;
  if (ratio >= 0.9f) return 3;
  if (ratio >= 0.5f) return 2;
  return 1;
}

void GameHelper::Lose_Game_Check() {
  if (PlayerLife > 0 || Energy_Lose_Bool) return;
  world().SetTimeScale(1);
  PlayGame = false;
  SpeedBoostTimer = SpeedBoostTimeConst;
  Show(GameOver_Panel, true);
  if (_ModeRun) _ModeRun->GameOver();  // an endless or classic run has no level to report
  else if (_InvHelper) AnalyticsLevelFailed(_InvHelper->Game_State);
  if (_MusicGameHelper) _MusicGameHelper->Play_Lose_Sound();
  Energy_Lose_Bool = true;
}

void GameHelper::Campaning_Win_Game_Check() {
  if (Box_Count > 0 || !Kill_Boss || !_InvHelper || !_InvHelper->Сampaign_Mode || Level_End) return;
  InvHelper& inv = *_InvHelper;
  engine::KeyValueStore& store = *world().platform().store;

  world().SetTimeScale(1);
  SpeedBoostTimer = SpeedBoostTimeConst;
  Show(Completed_Panel, true);
  Show(ConfettiObj, true);
  ContinueButtonStart();
  if (_EnergyManagerHelper) _EnergyManagerHelper->Total_Energy += 1;
  if (_MusicGameHelper) _MusicGameHelper->Play_Win_Sound();

  const std::string starsKey = StarsLevelKey(inv.Game_State);
  if (store.HasKey(starsKey)) Star_This_Level = store.GetFloat(starsKey, Star_This_Level);
  AnalyticsLevelFinished(inv.Game_State);

  if (inv.Campaigning_Complete_Level < inv.Game_State + 1) {
    inv.Campaigning_Complete_Level = inv.Game_State;
    inv.Save(&InvHelper::Campaigning_Complete_Level);
    if (_AchivHelper) _AchivHelper->Add(&AchivHelper::AchivMission, 1);
    if (inv.Next_Game_State <= inv.MaxCampaigninLevel) {
      inv.Next_Game_State = inv.Campaigning_Complete_Level + 1;
      inv.Save(&InvHelper::Next_Game_State);
    }
  }

  How_Level_Star = StarsForLife(PlayerLife, inv.Life);
  Show(StarLevel_1, true);
  Show(StarLevel_2, How_Level_Star >= 2);
  Show(StarLevel_3, How_Level_Star >= 3);

  if (How_Level_Star > Star_This_Level) {
    // The whole new count goes to both totals, not only the gain over the old best.
    store.SetFloat(starsKey, How_Level_Star);
    if (_AchivHelper) _AchivHelper->Add(&AchivHelper::AchivStar, How_Level_Star);
    inv.Add(&InvHelper::StarForBox, How_Level_Star);
  }

  if (How_Level_Star_Text) How_Level_Star_Text->text = engine::FormatNumber(How_Level_Star, "#");
  if (How_Level_Text) {
    const auto* l10n = world().platform().l10n;
    // The tutorial's level 0 is no campaign level: the panel names the tutorial.
    How_Level_Text->text = inv.Game_State == 0
                               ? BattleText(world(), "Battle.Tutorial")
                               : (l10n ? l10n->Get("Game.Level") : std::string("Level")) + " - " +
                                     engine::FormatNumber(inv.Game_State, "#");
  }
  Level_End = true;
}

void GameHelper::ContinueButtonStart() { StartRoutine(ShowAfter(ContinueButton, kContinueDelay)); }

void GameHelper::CoinBlastStart() { StartRoutine(ShowAfter(CoinBlast, kCoinBlastDelay)); }

void GameHelper::BoxRewardTextUpdate() {
  if (BoxGoldReward_Text) BoxGoldReward_Text->text = "+" + engine::FormatNumber(BoxGoldReward, "#");
  if (BoxGoldRewardx2_Text) BoxGoldRewardx2_Text->text = "+" + engine::FormatNumber(BoxGoldRewardx2, "#");
}

void GameHelper::BoxReward_Panel_True() {
  Show(Completed_Panel, false);
  Show(ConfettiObj, false);
  Show(BoxReward_Panel, true);
  CoinBlastStart();
}

void GameHelper::BoxReward_Button_Gold() {
  if (_InvHelper) _InvHelper->Add(&InvHelper::Gold, BoxGoldReward);
  LoadPanel_ShowAndHide();
}

void GameHelper::BoxReward_Button_Goldx2() {
  Show(BoxRewardADV_Panel, true);
  if (_InvHelper) {
    _InvHelper->Add(&InvHelper::Gold, BoxGoldRewardx2);
    if (auto* note = RewardNote::Of(world())) note->Show("coin", {{BoxGoldRewardx2, "Note.Gold"}});
  }
}

void GameHelper::RewardAndLoad() {
  Show(BoxRewardADV_Panel, false);
  LoadPanel_ShowAndHide();
}

void GameHelper::GameOver_Panel_Prov() { Flip(GameOver_Panel); }

void GameHelper::LoadPanel_ShowAndHide() { Flip(Load_Panel); }

void GameHelper::AnalyticsLevelFinished(float LevelFinished) {
  if (_analyticsScript) _analyticsScript->ReportLevel(LevelStage::Finished, LevelFinished);
}

void GameHelper::AnalyticsLevelFailed(float LevelFailed) {
  if (_analyticsScript) _analyticsScript->ReportLevel(LevelStage::Failed, LevelFailed);
}

void GameHelper::DescribeLevelEnd(engine::Inspector& in) {
  in.Op("ContinueButtonStart", [this] { ContinueButtonStart(); });
  in.Op("BoxReward_Panel_True", [this] { BoxReward_Panel_True(); });
  in.Op("CoinBlastStart", [this] { CoinBlastStart(); });
  in.Op("BoxReward_Button_Gold", [this] { BoxReward_Button_Gold(); });
  in.Op("BoxReward_Button_Goldx2", [this] { BoxReward_Button_Goldx2(); });
  in.Op("RewardAndLoad", [this] { RewardAndLoad(); });
  in.Op("BoxRewardTextUpdate", [this] { BoxRewardTextUpdate(); });
  in.Op("GameOver_Panel_Prov", [this] { GameOver_Panel_Prov(); });
  in.Op("LoadPanel_ShowAndHide", [this] { LoadPanel_ShowAndHide(); });
  in.Op("AnalyticsLevelFinished", engine::Operation([this](engine::OpArgs a) {
          float level = 0;
          if (!a.empty()) engine::FieldFromText(engine::FieldRef{&level}, a[0]);
          AnalyticsLevelFinished(level);
        }));
  in.Op("AnalyticsLevelFailed", engine::Operation([this](engine::OpArgs a) {
          float level = 0;
          if (!a.empty()) engine::FieldFromText(engine::FieldRef{&level}, a[0]);
          AnalyticsLevelFailed(level);
        }));
}

}  // namespace game
