#include "menu/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/MenuSetting.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"
#include "progression/StoredTime.h"

namespace game {

namespace {
constexpr const char* kFirstSpin = "FirstSpin";
// The sector drawn by a turn not yet paid: stored with the turn's wait, cleared with the pay.
constexpr const char* kPrizeDue = "WheelPrizeDue";
constexpr float kExtraTurns = 1800.0f;  // five whole turns before the wheel rests

// The prize of each sector index: the wheel's art puts these prizes at these places.
enum class Prize { Gold, Bullet1, Bullet2, Bullet3, Ball };
struct PrizeRow {
  Prize prize;
  float amount;
};
// Indexed by sector number. The credit comes from this table while the wheel's labels come from
// Sectors, so the two must agree in order and amount.
constexpr PrizeRow kPrizes[8] = {{Prize::Gold, 20},   {Prize::Bullet1, 1}, {Prize::Gold, 15},
                                 {Prize::Bullet2, 1}, {Prize::Gold, 10},   {Prize::Bullet3, 1},
                                 {Prize::Gold, 25},   {Prize::Ball, 1}};
// Must be the index of the Prize::Ball row above.
constexpr int kBallSector = 7;
// BallReceiverUpdate writes the same amount as a literal, so change both together.
constexpr float kBallGold = 500;
}  // namespace

// Without a clock time stands still at tick zero, so a running wait would not shrink.
engine::DateTime FortuneWheelManager::Now() const {
  const auto* clock = world().platform().clock;
  return clock ? clock->Now() : engine::DateTime{0};
}

engine::KeyValueStore* FortuneWheelManager::Store() const { return world().platform().store; }

std::string FortuneWheelManager::SpinText() const {
  const auto* l10n = world().platform().l10n;
  return l10n ? l10n->Get("Menu.Spin!") : "Spin!";
}

void FortuneWheelManager::SetTexts(engine::Text* a, engine::Text* b, const std::string& text) {
  if (a) a->text = text;
  if (b) b->text = text;
}

// For example, 2 hours 30 minutes gives (7200 + 1800) * 1000 = 9,000,000 ms.
double FortuneWheelManager::FreeWaitMs() const {
  return (static_cast<double>(TimerMaxHours) * 3600.0 + TimerMaxMinutes * 60.0 + TimerMaxSeconds) * 1000.0;
}

// With eight sectors each is 45 degrees wide, so sector 0 rests at 45 and sector 7 at 360. The
// division is in whole numbers, so the angles are exact only when the sector count divides 360.
int FortuneWheelManager::RestingAngle(int j) const {
  const int n = static_cast<int>(Sectors.size());
  return n > 0 ? (360 / n) * (j + 1) : 0;
}

void FortuneWheelManager::Awake() {
  _invHelper = world().FindObjectOfType<InvHelper>();
  _MenuSetting = world().FindObjectOfType<MenuSetting>();
  for (auto& s : Sectors)
    if (s.ValueTextObject) s.ValueTextObject->text = "+" + engine::FormatNumber(s.RewardValue, "#");
  if (!IsFreeTurnEnabled) {
    if (NextTurnTimerWrapper) NextTurnTimerWrapper->SetActive(false);
    return;
  }
  SetNextFreeTime();
  // A missing time is stored as now, which agrees with SetNextFreeTime counting it as a spin made
  // now. After ResetTimer this makes the next start of the scene begin a full wait.
  if (auto* st = Store(); st && !st->HasKey(LAST_FREE_TURN_TIME_NAME))
    st->SetString(LAST_FREE_TURN_TIME_NAME, engine::FormatTicks(Now()));
}

void FortuneWheelManager::Start() {
  if (!_invHelper) _invHelper = world().FindObjectOfType<InvHelper>();
  if (!_MenuSetting) _MenuSetting = world().FindObjectOfType<MenuSetting>();
  if (auto* st = Store()) {
    advertWait_.Load(*st);
    if (st->HasKey("BallReceived")) BallReceived = st->GetFloat("BallReceived");
  }
  if (!IsSpinReclamaReady() && Kostil) Kostil->interactable = false;
  BallReceiverUpdate();
  SetWheel(_startAngle);
  PayPrizeDue();
}

void FortuneWheelManager::SetNextFreeTime() {
  auto* st = Store();
  if (!st || !st->HasKey(kFirstSpin)) return;
  _timerRemainingHours = TimerMaxHours;
  _timerRemainingMinutes = TimerMaxMinutes;
  _timerRemainingSeconds = TimerMaxSeconds;
  const engine::DateTime now = Now();
  // An unreadable text counts as a spin long ago (the spin is ready); a spin "in the
  // future" (the clock was set back) counts as a spin now, so the wait is never longer.
  engine::DateTime last{0};
  if (!st->HasKey(LAST_FREE_TURN_TIME_NAME)) last = now;
  else if (auto t = StoredTime::ReadTicks(*st, LAST_FREE_TURN_TIME_NAME)) last = *t;
  if (last > now) {
    last = now;
    st->SetString(LAST_FREE_TURN_TIME_NAME, engine::FormatTicks(now));
  }
  // The wait counts from the stored spin, not from now: with a 3-hour wait and a spin 2 hours ago,
  // 1 hour is left.
  _nextFreeTurnTime = last.AddHours(TimerMaxHours).AddMinutes(TimerMaxMinutes).AddSeconds(TimerMaxSeconds);
  // Cleared even if the wait is already over; UpdateFreeTurnTimer sets it again on its next run.
  _isFreeTurnAvailable = false;
}

void FortuneWheelManager::TurnWheelButtonClick() {
  if (_isFreeTurnAvailable) TurnWheel(true);
}

void FortuneWheelManager::TurnWheel(bool isFree) {
  // One spin at a time: a second press during the turn would redraw the prize.
  if (_isStarted || Sectors.empty()) return;
  _currentLerpRotationTime = 0;
  if (BlockPanel) BlockPanel->SetActive(true);
  int sum = 0;
  for (const auto& s : Sectors) sum += std::max(0, s.Probability);
  // Every sector wins with exactly its weight's share: r runs over 1 .. sum.
  auto* rng = world().platform().random;
  const int r = rng ? rng->Range(1, sum + 1) : 1;
  int chosen = 0, running = 0;
  for (int j = 0; j < static_cast<int>(Sectors.size()); ++j) {
    running += std::max(0, Sectors[static_cast<size_t>(j)].Probability);
    if (running >= r) {
      chosen = j;
      break;
    }
  }
  _finalSector = chosen;
  SectorReward = static_cast<float>(chosen);
  _finalAngle = static_cast<float>(RestingAngle(chosen)) + kExtraTurns;
  _isStarted = true;
  lastTickSector_ = TickIndex(_startAngle);
  // The draw is kept with the wait it starts (same frame, same commit): a game closed during
  // the turn pays it at the next start instead of losing both.
  if (auto* st = Store()) st->SetFloat(kPrizeDue, SectorReward);
  if (isFree) {
    if (auto* st = Store()) {
      st->SetString(LAST_FREE_TURN_TIME_NAME, engine::FormatTicks(Now()));
      st->SetInt(kFirstSpin, 1);
    }
    SetNextFreeTime();
  }
}

void FortuneWheelManager::PayPrizeDue() {
  auto* st = Store();
  if (!st || !st->HasKey(kPrizeDue)) return;
  const float due = st->GetFloat(kPrizeDue, -1);
  const int n = std::min(static_cast<int>(Sectors.size()), 8);
  if (!(due >= 0 && due < static_cast<float>(n)) || due != std::trunc(due)) {
    st->DeleteKey(kPrizeDue);  // not a sector: nothing was drawn that could be paid
    return;
  }
  _finalSector = engine::SaturatingCast<int>(due);
  SectorReward = due;
  _startAngle = std::fmod(static_cast<float>(RestingAngle(_finalSector)), 360.0f);
  SetWheel(_startAngle);
  if (auto* log = world().platform().log) log->Write("wheel: the prize of an unfinished turn is paid");
  RewardPanelActivate();
}

void FortuneWheelManager::ReclamaButton_Click() {
  // TurnWheel would ignore a press during a turn, but the advert wait would still start again
  // without this check.
  if (_isStarted) return;
  TurnWheel(false);
  ReclamaSpinClick();
  if (ReclamaButton) ReclamaButton->interactable = false;
}

void FortuneWheelManager::ReclamaSpinClick() {
  if (auto* st = Store()) advertWait_.Start(*st, Now());
  if (Kostil) Kostil->interactable = false;
  if (ReadyAnim) ReadyAnim->SetActive(false);
}

// More than a query: when the wait is over it also writes the ready text and shows ReadyAnim.
// Exactly zero seconds left still counts as waiting.
bool FortuneWheelManager::IsSpinReclamaReady() {
  const double b = advertWait_.SecondsLeft(Store(), Now());
  if (b < 0) {
    SetTexts(AdsTimertext, AdsMenuTimertext, SpinText());
    if (ReadyAnim) ReadyAnim->SetActive(true);
    return true;
  }
  return false;
}

void FortuneWheelManager::Update() {
  if (Kostil && !Kostil->interactable) {
    if (IsSpinReclamaReady()) {
      Kostil->interactable = true;
      if (ReclamaButton) ReclamaButton->interactable = true;
    } else {
      SetTexts(AdsTimertext, AdsMenuTimertext, CountdownText(advertWait_.SecondsLeft(Store(), Now())));
      if (ReclamaButton) ReclamaButton->interactable = false;
    }
  }
  ShowTurnButtons();
  if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
  // A ready spin's word is written once; a language chosen since writes it again.
  if (const auto* l10n = world().platform().l10n; l10n && l10n->Revision() != shownLanguage_) {
    shownLanguage_ = l10n->Revision();
    if (_isFreeTurnAvailable) SetTexts(NextFreeTurnTimerText, NextFreeTimerText, SpinText());
    if (Kostil && Kostil->interactable) SetTexts(AdsTimertext, AdsMenuTimertext, SpinText());
  }
  // After the timer, so the badge comes up in the very frame the spin becomes ready.
  if (FreeSpinBadge) FreeSpinBadge->SetActive(_isFreeTurnAvailable);
  if (!_isStarted) return;
  _currentLerpRotationTime += world().time().deltaTime;
  // The wheel's own angle lies in [0, 360), below any resting angle plus five turns.
  if (_currentLerpRotationTime > kTurnSeconds || std::fmod(wheelAngle_, 360.0f) == _finalAngle) {
    _currentLerpRotationTime = kTurnSeconds;
    _isStarted = false;
    _startAngle = std::fmod(_finalAngle, 360.0f);
    SetWheel(_startAngle);
    const auto& sector = Sectors[static_cast<size_t>(_finalSector)];
    if (sector.RewardCallback) sector.RewardCallback();
    return;
  }
  const float t = _currentLerpRotationTime * 0.25f;
  const float e = std::clamp(t * t * t * (t * (6.0f * t - 15.0f) + 10.0f), 0.0f, 1.0f);
  SetWheel(_startAngle + (_finalAngle - _startAngle) * e);
  PlayTick();
}

// wheelAngle_ keeps the whole turns, which TickIndex needs; only the picture gets the angle within
// one turn.
void FortuneWheelManager::SetWheel(float angle) {
  wheelAngle_ = angle;
  if (Circle) Circle->SetLocalEulerZ(std::fmod(angle, 360.0f));
}

int FortuneWheelManager::TickIndex(float angle) const {
  // Sector j is centred at (j + 1) sector widths, so its edges lie half a width either side:
  // the index steps up as each edge passes the pointer.
  const float width = 360.0f / static_cast<float>(std::max<std::size_t>(Sectors.size(), 1));
  return engine::SaturatingCast<int>(std::floor((angle + width * 0.5f) / width));
}

void FortuneWheelManager::PlayTick() {
  if (Sectors.empty()) return;
  // One tick a frame at most, however many edges a slow frame passed.
  const int now = TickIndex(wheelAngle_);
  if (now == lastTickSector_) return;
  lastTickSector_ = now;
  if (auto* src = object().Get<engine::AudioSource>()) {
    src->clip = "wheel_tick";
    src->Play();
  }
}

// A ready free spin comes before a paid one. With neither on offer the free button stays in view,
// dimmed and dead, while the wait runs.
void FortuneWheelManager::ShowTurnButtons() {
  if (_isFreeTurnAvailable) {
    ShowFreeTurnButton();
    EnableButton(FreeTurnButton);
  } else if (IsPaidTurnEnabled) {
    ShowPaidTurnButton();
  } else {
    ShowFreeTurnButton();
    DisableButton(FreeTurnButton);
  }
}

void FortuneWheelManager::ShowFreeTurnButton() {
  if (FreeTurnButton) FreeTurnButton->object().SetActive(true);
  if (PaidTurnButton) PaidTurnButton->object().SetActive(false);
}

void FortuneWheelManager::ShowPaidTurnButton() {
  if (PaidTurnButton) PaidTurnButton->object().SetActive(true);
  if (FreeTurnButton) FreeTurnButton->object().SetActive(false);
}

void FortuneWheelManager::EnableButton(engine::Button* b) {
  if (!b) return;
  b->interactable = true;
  // Only the opacity changes: the button keeps its own colour.
  if (auto* img = b->object().Get<engine::Image>()) img->color.a = 1.0f;
}

void FortuneWheelManager::DisableButton(engine::Button* b) {
  if (!b) return;
  b->interactable = false;
  if (auto* img = b->object().Get<engine::Image>()) img->color.a = 0.5f;
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
  // Once ready, the spin stays ready until SetNextFreeTime clears the flag.
  if (_isFreeTurnAvailable) return;
  const engine::DateTime now = Now();
  engine::TimeSpan left = _nextFreeTurnTime - now;
  const engine::TimeSpan wait = engine::TimeSpan::FromMilliseconds(FreeWaitMs());
  if (left > wait) {
    // The clock went back during the wait: it restarts now, never lasting longer.
    if (auto* st = Store()) st->SetString(LAST_FREE_TURN_TIME_NAME, engine::FormatTicks(now));
    _nextFreeTurnTime = now.Add(wait);
    left = wait;
  }
  // Whole days are folded into the hours: 1 day and 2 hours shows as 26.
  _timerRemainingHours = left.Hours() + left.Days() * 24;
  _timerRemainingMinutes = left.Minutes();
  _timerRemainingSeconds = left.Seconds();
  if (left.ticks <= 0) {
    SetTexts(NextFreeTurnTimerText, NextFreeTimerText, SpinText());
    _isFreeTurnAvailable = true;
    return;
  }
  SetTexts(NextFreeTurnTimerText, NextFreeTimerText, CountdownText(left.TotalSeconds()));
}

// Removes only the stored time; a wait already running in memory goes on.
void FortuneWheelManager::ResetTimer() {
  if (auto* st = Store()) st->DeleteKey(LAST_FREE_TURN_TIME_NAME);
}

void FortuneWheelManager::RewardPanelActivate() {
  NagradaTrue();
  if (auto* st = Store(); st && st->HasKey(kPrizeDue)) st->DeleteKey(kPrizeDue);
  const int index = engine::SaturatingCast<int>(SectorReward);
  if (index < 0 || index >= 8) return;
  const PrizeRow row = kPrizes[index];
  if (index == kBallSector && BallReceived == 1) {
    RewardGold(kBallGold);
    return;
  }
  switch (row.prize) {
    case Prize::Gold: RewardGold(row.amount); break;
    case Prize::Bullet1: RewardBullet_1(row.amount); break;
    case Prize::Bullet2: RewardBullet_2(row.amount); break;
    case Prize::Bullet3: RewardBullet_3(row.amount); break;
    case Prize::Ball:
      RewardBall(row.amount);
      // Stored at once: a game closed with the panel still open must not give the ball
      // again. The sector turns into gold on screen when the panel closes.
      if (auto* st = Store()) st->SetFloat("BallReceived", 1);
      break;
  }
}

void FortuneWheelManager::NagradaTrue() {
  if (NagradaPanel) NagradaPanel->SetActive(true);
}

void FortuneWheelManager::NagradaFalse() {
  if (engine::SaturatingCast<int>(SectorReward) == kBallSector && BallReceived == 0) {
    BallReceived = 1;
    if (auto* st = Store()) st->SetFloat("BallReceived", BallReceived);
    BallReceiverUpdate();
  }
  if (NagradaPanel) NagradaPanel->SetActive(false);
}

void FortuneWheelManager::Credit(InvField field, float amount, const engine::Sprite& picture) {
  if (_invHelper) _invHelper->Add(field, amount);
  if (NagradaImage) NagradaImage->sprite = picture;
  if (NagradaText) NagradaText->text = "+" + engine::FormatGeneral(amount);
  if (_MenuSetting) _MenuSetting->SpinRewardSound();
  if (BlockPanel) BlockPanel->SetActive(false);
}

void FortuneWheelManager::RewardGold(float amount) {
  Credit(&InvHelper::Gold, amount, GoldSprite);
}
void FortuneWheelManager::RewardBullet_1(float amount) {
  Credit(&InvHelper::Bullet_1, amount, Bullet1Sprite);
}
void FortuneWheelManager::RewardBullet_2(float amount) {
  Credit(&InvHelper::Bullet_2, amount, Bullet2Sprite);
}
void FortuneWheelManager::RewardBullet_3(float amount) {
  Credit(&InvHelper::Bullet_3, amount, Bullet3Sprite);
}
void FortuneWheelManager::RewardBall(float amount) {
  Credit(&InvHelper::BulletCount, amount, BallSprite);
}

void FortuneWheelManager::BallReceiverUpdate() {
  if (BallReceived != 1) return;
  if (BallImage) BallImage->sprite = GoldSprite;
  if (BallText) BallText->text = "+500";
  // Changes the sector's listed value only; the payout is switched by the check in
  // RewardPanelActivate. The size check allows for wheels with fewer than eight sectors.
  if (Sectors.size() > static_cast<size_t>(kBallSector)) Sectors[kBallSector].RewardValue = 500;
}

void FortuneWheelManager::Describe(engine::Inspector& in) {
  in.Field("SectorReward", SectorReward);
  in.Field("BallReceived", BallReceived);
  in.Field("TimerMaxHours", TimerMaxHours, {0, 168});
  in.Field("TimerMaxMinutes", TimerMaxMinutes, {0, 59});
  in.Field("TimerMaxSeconds", TimerMaxSeconds, {0, 59});
  in.Field("IsPaidTurnEnabled", IsPaidTurnEnabled);
  in.Field("IsFreeTurnEnabled", IsFreeTurnEnabled);
  in.Op("TurnWheelButtonClick", [this] { TurnWheelButtonClick(); });
  in.Op("TurnWheelForFree", [this] { TurnWheelForFree(); });
  in.Op("TurnWheelForCoins", [this] { TurnWheelForCoins(); });
  in.Op("ReclamaButton_Click", [this] { ReclamaButton_Click(); });
  in.Op("ReclamaSpinClick", [this] { ReclamaSpinClick(); });
  in.Op("RewardPanelActivate", [this] { RewardPanelActivate(); });
  in.Op("NagradaTrue", [this] { NagradaTrue(); });
  in.Op("NagradaFalse", [this] { NagradaFalse(); });
  in.Op("EnableFreeTurnButton", [this] { EnableFreeTurnButton(); });
  in.Op("DisableFreeTurnButton", [this] { DisableFreeTurnButton(); });
  in.Op("EnablePaidTurnButton", [this] { EnablePaidTurnButton(); });
  in.Op("DisablePaidTurnButton", [this] { DisablePaidTurnButton(); });
  in.Op("ResetTimer", [this] { ResetTimer(); });
}

}  // namespace game
