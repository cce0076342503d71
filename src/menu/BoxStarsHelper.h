// The star box, opened from the menu once enough stars are collected: a plain reward
// (GoldReward) or, after an advert (DoubleGoldStarChestAD), the larger GoldRewardx2 instead.
// Either pays once per opening of the box. Main thread only.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;
class MenuSetting;

class BoxStarsHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BoxStarsHelper)

  engine::GameObject* ThisPanel = nullptr;
  engine::GameObject* ReclamaNagradaPanel = nullptr;
  float GoldReward = 0;
  float GoldRewardx2 = 0;
  engine::Text* GoldValue_Text = nullptr;
  engine::Text* GoldValuex2_Text = nullptr;
  // The amount on the advert reward's panel.
  engine::Text* ReclamaValue_Text = nullptr;

  void TakeNagrada();
  void TakeNagrada_Reclama();
  void ReclamaRewardFalse();
  void ClosePanel();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Pay(float amount);
  InvHelper* _invHelper = nullptr;
  MenuSetting* _MenuSetting = nullptr;
  bool paid_ = false;  // this opening of the box has paid; a frame with the box closed ends it
};

}  // namespace game
