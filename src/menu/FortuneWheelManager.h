// The fortune wheel of the menu's spin panel. Three ways to spin: the free spin, which
// comes back a set time after the last one ("LastFreeTurnTimeTicks", "FirstSpin"); the
// advert spin, three minutes after the last one ("TimedSpin", mirrored by the menu button
// Kostil); and the untimed spin. Every spin draws a sector by weight, turns the wheel for
// four seconds with a quintic ease to that sector's resting angle plus five turns, and pays
// the sector's prize onto the reward panel. Sector 7's ball is given once ("BallReceived");
// from then on that sector pays 500 gold.
//
// Clock: the wall clock (waits) and the scaled frame time (the turn). Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/FortuneWheelSector.h"
#include "menu/RewardWait.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "platform/time/wall_clock.h"
#include "progression/InvHelper.h"

namespace game {

class MenuSetting;

class FortuneWheelManager : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(FortuneWheelManager)
  static constexpr const char* LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
  static constexpr float kTurnSeconds = 4.0f;

  float SectorReward = 0;
  float BallReceived = 0;
  engine::Image* BallImage = nullptr;
  engine::Text* BallText = nullptr;
  engine::GameObject* BlockPanel = nullptr;
  engine::GameObject* NagradaPanel = nullptr;
  engine::Text* NagradaText = nullptr;
  engine::Image* NagradaImage = nullptr;
  engine::Sprite GoldSprite{"prize_gold"}, Bullet1Sprite{"prize_bullet1"}, Bullet2Sprite{"prize_bullet2"},
      Bullet3Sprite{"prize_bullet3"}, BallSprite{"prize_ball"};
  engine::Button* PaidTurnButton = nullptr;
  engine::Button* FreeTurnButton = nullptr;
  engine::Button* ReclamaButton = nullptr;
  engine::GameObject* Circle = nullptr;
  engine::Button* Kostil = nullptr;
  engine::Text* AdsTimertext = nullptr;
  engine::Text* AdsMenuTimertext = nullptr;
  engine::GameObject* NextTurnTimerWrapper = nullptr;
  engine::GameObject* ReadyAnim = nullptr;
  engine::Text* NextFreeTurnTimerText = nullptr;
  engine::Text* NextFreeTimerText = nullptr;
  // Shown while the free spin is ready (the menu's wheel button badge).
  engine::GameObject* FreeSpinBadge = nullptr;
  std::vector<FortuneWheelSector> Sectors;
  int TimerMaxHours = 0;
  int TimerMaxMinutes = 0;
  int TimerMaxSeconds = 10;
  bool IsPaidTurnEnabled = true;
  bool IsFreeTurnEnabled = true;

  void TurnWheelButtonClick();
  void TurnWheelForFree() { TurnWheel(true); }
  void TurnWheelForCoins() { TurnWheel(false); }
  void TurnWheel(bool isFree);
  void ReclamaButton_Click();
  void ReclamaSpinClick();
  bool IsSpinReclamaReady();
  void RewardPanelActivate();
  void NagradaTrue();
  void NagradaFalse();
  void RewardGold(float amount);
  void RewardBullet_1(float amount);
  void RewardBullet_2(float amount);
  void RewardBullet_3(float amount);
  void RewardBall(float amount);
  void BallReceiverUpdate();
  void ShowTurnButtons();
  void ShowFreeTurnButton();
  void ShowPaidTurnButton();
  static void EnableButton(engine::Button* b);
  static void DisableButton(engine::Button* b);
  void EnableFreeTurnButton() { EnableButton(FreeTurnButton); }
  void DisableFreeTurnButton() { DisableButton(FreeTurnButton); }
  void EnablePaidTurnButton() { EnableButton(PaidTurnButton); }
  void DisablePaidTurnButton() { DisableButton(PaidTurnButton); }
  void UpdateFreeTurnTimer();
  void SetNextFreeTime();
  void ResetTimer();
  // At start: pays the prize of a turn that did not finish (the game closed during it).
  void PayPrizeDue();

  // For the panel's looks and tests.
  bool Turning() const { return _isStarted; }
  bool FreeTurnAvailable() const { return _isFreeTurnAvailable; }
  float FinalAngle() const { return _finalAngle; }
  float StartAngle() const { return _startAngle; }
  float TurnTime() const { return _currentLerpRotationTime; }
  // The wheel's angle now, in degrees (also between spins).
  float WheelAngle() const { return wheelAngle_; }
  // Resting angle of sector j: (360 div N) x (j + 1).
  int RestingAngle(int j) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Draw();
  void SetWheel(float angle);
  void SetTexts(engine::Text* a, engine::Text* b, const std::string& text);
  std::string SpinText() const;
  engine::DateTime Now() const;
  engine::KeyValueStore* Store() const;
  double FreeWaitMs() const;
  void Credit(InvField field, float amount, const engine::Sprite& picture);
  void PlayTick();
  // Which pair of sector edges the pointer lies between at `angle`.
  int TickIndex(float angle) const;

  InvHelper* _invHelper = nullptr;
  MenuSetting* _MenuSetting = nullptr;
  RewardWait advertWait_{"TimedSpin", 180000.0};  // profitraznica and msToWait
  bool _isStarted = false;
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
  engine::DateTime _nextFreeTurnTime{0};
  bool _isFreeTurnAvailable = false;
  uint64_t shownLanguage_ = 0;  // the language tables' revision the ready words were written in
  int _finalSector = 0;
  float wheelAngle_ = 0;
  int lastTickSector_ = 0;
};

}  // namespace game
