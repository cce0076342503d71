// The menu's controller: shows gold, energy (with the time to the next point) and the
// star-box progress every frame, opens and closes the menu's panels, offers the rating
// prompt every tenth menu entry once enough levels are done, and starts a campaign level
// only while there is energy (else it offers the energy advert). Counts menu entries in
// the store ("MenuCounter"). One in the menu scene; main thread only.
//
// Calls in from other features: LevelSelect calls LoadingCampaningLevel; the energy
// advert's reward calls EnergyADSActive; the star box's panel content (BoxForStarsPanel)
// pays what BoxForStars has opened.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "platform/time/wall_clock.h"

namespace game {

class InvHelper;
class EnergyManagerHelper;

class MultPanel : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MultPanel)

  engine::Text* Energy_Text = nullptr;
  engine::Text* Timer_Text = nullptr;
  engine::GameObject* EnergyADS = nullptr;
  engine::Text* GoldText = nullptr;
  engine::Text* StarText = nullptr;
  engine::Canvas* AchivPanel = nullptr;
  engine::GameObject* SettingPanel = nullptr;
  engine::GameObject* ShopPanel = nullptr;
  engine::GameObject* UpgradesPanel = nullptr;
  engine::GameObject* SkinPanel = nullptr;
  engine::GameObject* OtherGamesPanel = nullptr;
  engine::GameObject* BoxPanel = nullptr;
  engine::GameObject* SpinPanel = nullptr;
  engine::GameObject* BoxForStarsPanel = nullptr;
  engine::GameObject* StartGamePanel = nullptr;
  engine::GameObject* LoadingGamePanel = nullptr;
  engine::GameObject* LikePanel = nullptr;
  float LikeActivator = 5;
  float Max_Star_Box = 15;
  engine::Image* StarBarImg = nullptr;
  float MenuCounter = 0;

  void SaveMenuCounter();
  void GoldUpdater();
  void UpdateEnergy();
  void StarUpdater();
  void StarBoxSlider();
  void BoxForStars();
  void LikeProver();
  void GoogleLike();
  void LikePanel_Close();
  void SettingPanelProv() { Flip(SettingPanel); }
  void ShopPanelProv() { Flip(ShopPanel); }
  void UpgradesPanelProv() { Flip(UpgradesPanel); }
  void SkinPanelProv() { Flip(SkinPanel); }
  void OtherGamesPanelProv() { Flip(OtherGamesPanel); }
  void BoxPanelProv() { Flip(BoxPanel); }
  void SpinPanelProv() { Flip(SpinPanel); }
  void EnergyADSPanelProv() { Flip(EnergyADS); }
  void StartGamePanelProv() { Flip(StartGamePanel); }
  void LoadingGamePanelProv() { Flip(LoadingGamePanel); }
  void AchivCanvasTrue();
  void AchivCanvasFalse();
  void EnergyADSActive();
  void LoadingCampaningLevel();
  // The wait until the keeper's next point as the top bar shows it ("04:07"); empty while
  // the bar is full. The energy offer shows the same.
  static std::string EnergyCountdown(const EnergyManagerHelper& e, engine::DateTime now);

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  // Shows a hidden panel and hides a shown one, through its MenuPanel when it has one.
  static void Flip(engine::GameObject* panel);
  static void Show(engine::GameObject* panel, bool on);

  InvHelper* _invHelper = nullptr;
  EnergyManagerHelper* _EnergyManagerHelper = nullptr;
};

}  // namespace game
