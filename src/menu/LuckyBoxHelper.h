// The menu's timed chest: ready (it shakes and glows) until taken, then waiting for
// msToWait on the wall clock ("IsChest", "ProfitChest"), its countdown shown every frame.
// Taking pays GoldValue; an advert (DoubleGoldChestAD) pays it once more and restarts the
// wait. Main thread only.
#pragma once

#include "menu/RewardWait.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;
class MenuSetting;

class LuckyBoxHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LuckyBoxHelper)

  engine::GameObject* ExPanel = nullptr;
  engine::GameObject* Light_Effect = nullptr;
  engine::GameObject* OpenButton = nullptr;  // a plain open button beside the chest's own tap, while ready
  engine::GameObject* Timer_Panel = nullptr;
  float msToWait = 180000;
  engine::Text* TimerChestText = nullptr;
  engine::Button* ChestB = nullptr;
  engine::GameObject* ChestButton = nullptr;
  int IsChest = 0;
  engine::GameObject* NagradaPanel = nullptr;
  engine::GameObject* AdvNagradaPanel = nullptr;
  float GoldValue = 0;
  engine::Text* GoldValue_Text = nullptr;
  engine::Text* GoldValueRec_Text = nullptr;
  // The menu's chest panel (MultPanel.BoxPanel), closed by NagradaPanel_False.
  engine::GameObject* BoxPanel = nullptr;
  // The countdown's copy on the menu, over the chest button.
  engine::Text* MenuTimerText = nullptr;

  void ChestClick();
  void NagradaPanel_ShowAndHide();
  void NagradaGold();
  void ChestStartTimer();
  void NagradaPanel_False();
  void ReclamaValueGold();
  // The take button: pays and starts the wait, once per opening of the chest.
  void TakeChest();

  // Ready now (the countdown has run out), as the last frame saw it.
  bool Ready() const { return ready_; }
  double SecondsLeft() const { return secondsLeft_; }

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void ReadyLook();
  void WaitingLook();
  void Countdown();
  void Sound(const char* clip);

  InvHelper* _invHelper = nullptr;
  MenuSetting* _MenuSetting = nullptr;
  RewardWait wait_{"ProfitChest", 180000.0};
  bool ready_ = false;
  double secondsLeft_ = 0;
};

}  // namespace game
