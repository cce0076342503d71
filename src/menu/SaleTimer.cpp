#include "menu/SaleTimer.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/time/wall_clock.h"
#include "progression/InvHelper.h"
#include "progression/StoredTime.h"

namespace game {

namespace {
constexpr const char* kGuarantee = "GuaranteeSaleTime";
constexpr const char* kSeen = "SaleSeenTicks";  // the offer's last reading, for the next menu
}

engine::DateTime SaleTimer::Now() const {
  const auto* clock = world().platform().clock;
  return clock ? clock->Now() : engine::DateTime{};
}

void SaleTimer::Store(const char* key, float v) {
  if (auto* st = world().platform().store) st->SetFloat(key, v);
}

void SaleTimer::Log(const std::string& line) {
  if (auto* log = world().platform().log) log->Write(line);
}

void SaleTimer::Awake() {
  auto* st = world().platform().store;
  if (!st) return;
  if (st->HasKey("SaleActivator")) SaleActivator = st->GetFloat("SaleActivator");
  if (st->HasKey("PremiumSale")) PremiumSale = st->GetFloat("PremiumSale");
  if (st->HasKey("SalePanelCount")) SalePanelCount = st->GetFloat("SalePanelCount");
  sale_.Load(*st);
  pause_.Load(*st);
  saleEnd_.Load(*st);
  // The last moment an earlier menu saw: a clock turned back since (in a battle, or while
  // the game was closed) does not lengthen the offer either. A save without it has the quit
  // time, kept to the second, so its second's end counts.
  if (auto seen = StoredTime::ReadTicks(*st, kSeen)) saleEnd_.SeenAt(*seen);
  else if (auto quit = StoredTime::ReadDateTime(*st, kGuarantee))
    saleEnd_.SeenAt(quit->AddTicks(engine::kTicksPerSecond - 1));
}

void SaleTimer::KeepSeen() {
  // Now, the latest moment of the clock as it runs: the end was moved with every step back
  // seen until now.
  if (auto* st = world().platform().store) st->SetString(kSeen, engine::FormatTicks(Now()));
}

void SaleTimer::OnDestroy() { KeepSeen(); }

void SaleTimer::Start() {
  _invHelper = world().FindObjectOfType<InvHelper>();
  sale_.SetLengthMs(SaleTime);
  pause_.SetLengthMs(NotSaleTime);
  // The unlock comes before the absence check, which does nothing until SaleActivator is 1.
  StartSaleAcivate();
  OfflineCheck();
}

void SaleTimer::StartSaleAcivate() {
  if (!_invHelper) return;
  // The level must match exactly, and the stored SaleActivator keeps the unlock from happening
  // twice.
  if (_invHelper->Campaigning_Complete_Level == LevelActivator && SaleActivator == 0) {
    SaleStart();
    SaleActivator = 1;
    Store("SaleActivator", SaleActivator);
  }
}

void SaleTimer::OfflineCheck() {
  auto* st = world().platform().store;
  // Before the first quit the key is absent, so there is no absence to measure.
  if (!st || SaleActivator != 1 || !st->HasKey(kGuarantee)) return;
  // A text that no longer reads as a date and time is ignored: no restart, and the quit
  // writes a readable one again.
  auto since = StoredTime::ReadDateTime(*st, kGuarantee);
  if (!since) return;
  const engine::DateTime now = Now();
  const engine::TimeSpan span = now - *since;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%dd, %dh ,%dm ,%dc", span.Days(), span.Hours(), span.Minutes(), span.Seconds());
  Log(buf);
  // The limit is in milliseconds. An absence that reaches it starts a new sale whichever phase was
  // stored, and the cleared panel count lets the shop open again.
  if (static_cast<double>(GuaranteeSaleTime) <= span.TotalMilliseconds()) {
    SalePanelCount = 0;
    Store("SalePanelCount", SalePanelCount);
    PremiumSale = 1;
    Store("PremiumSale", PremiumSale);
    SaleStart();
    // The absence is over: later menu entries of this run measure from now, so the shop
    // opens by itself once, not on every entry.
    st->SetString(kGuarantee, engine::FormatDateTime(now));
    Log("Good_Offline");
  } else {
    Log("Low_Offline");
  }
}

void SaleTimer::Update() {
  if (MenuOffer) MenuOffer->SetActive(SaleActivator == 1 && PremiumSale == 1);
  if (SaleActivator == 1) {
    if (PremiumSale == 0) {
      if (SaleButton) SaleButton->SetActive(false);
      if (NotSaleButton) NotSaleButton->SetActive(true);
      if (ExclamSaleImage) ExclamSaleImage->SetActive(false);
      NotSaleTimer();
    }
    // A separate test, not an else: NotSaleTimer may just have set the phase to 1, and the sale's
    // buttons then appear in the same frame.
    if (PremiumSale == 1) {
      if (SaleButton) SaleButton->SetActive(true);
      if (NotSaleButton) NotSaleButton->SetActive(false);
      if (ExclamSaleImage) ExclamSaleImage->SetActive(true);
      SaleTimerStart();
      // The phase is tested again because SaleTimerStart may have ended the sale a moment ago, and
      // the shop must not open for it.
      if (SalePanelCount == 0 && PremiumSale == 1) {
        if (ShopPanel) ShopPanel->SetActive(true);
        SalePanelCount = 1;
        Store("SalePanelCount", SalePanelCount);
      }
    }
  }
  // Stands outside the SaleActivator test, so the bought state shows whether or not the offer was
  // unlocked.
  if (PremiumSale == 3) {
    if (BoughtButton) BoughtButton->SetActive(true);
    if (NotSaleButton) NotSaleButton->SetActive(false);
    if (SaleButton) SaleButton->SetActive(false);
    if (ExclamSaleImage) ExclamSaleImage->SetActive(false);
  } else if (BoughtButton) {
    BoughtButton->SetActive(false);
  }
}

void SaleTimer::SaleTimerStart() {
  sale_.SetLengthMs(SaleTime);
  auto* st = world().platform().store;
  // A save from before the end was kept: the offer ends one length after its start.
  if (!saleEnd_.Known())
    saleEnd_.Set(st, engine::DateTime{static_cast<int64_t>(std::min<uint64_t>(sale_.StartTicks(), engine::DateTime::kMaxTicks))}
                         .Add(engine::TimeSpan::FromMilliseconds(SaleTime)));
  saleLeft_ = saleEnd_.SecondsLeft(st, Now(), SaleTime);
  if (SaleTimeText) SaleTimeText->text = CountdownText(saleLeft_, true);
  if (MenuSaleTimeText) MenuSaleTimeText->text = CountdownText(saleLeft_, true);
  if (saleLeft_ < 0) {
    PremiumSale = 0;
    Store("PremiumSale", PremiumSale);
    SaleEnd();
  }
}

void SaleTimer::NotSaleTimer() {
  pause_.SetLengthMs(NotSaleTime);
  pauseLeft_ = pause_.SecondsLeft(world().platform().store, Now());
  if (NotSaleText) NotSaleText->text = CountdownText(pauseLeft_, true);
  if (pauseLeft_ < 0) {
    // The count is cleared with the phase change, so each new sale opens the shop once.
    SalePanelCount = 0;
    Store("SalePanelCount", SalePanelCount);
    PremiumSale = 1;
    Store("PremiumSale", PremiumSale);
    SaleStart();
  }
}

void SaleTimer::SaleStart() {
  auto* st = world().platform().store;
  const engine::DateTime now = Now();
  if (st) sale_.Start(*st, now);
  saleEnd_.Set(st, now.Add(engine::TimeSpan::FromMilliseconds(SaleTime)));
}

void SaleTimer::SaleEnd() {
  if (auto* st = world().platform().store) pause_.Start(*st, Now());
}

// Phase 3 also stops the countdowns, as Update runs them only in phases 0 and 1.
void SaleTimer::DonatPremiumSale() {
  PremiumSale = 3;
  Store("PremiumSale", PremiumSale);
}

void SaleTimer::DonatPremiumNoSale() {
  PremiumSale = 3;
  Store("PremiumSale", PremiumSale);
}

void SaleTimer::OnApplicationQuit() {
  if (auto* st = world().platform().store) st->SetString(kGuarantee, engine::FormatDateTime(Now()));
  KeepSeen();
}

void SaleTimer::Describe(engine::Inspector& in) {
  in.Field("LevelActivator", LevelActivator, {0, 1000});
  in.Field("PremiumSale", PremiumSale);
  in.Field("SaleActivator", SaleActivator);
  in.Field("SalePanelCount", SalePanelCount);
  in.Op("StartSaleAcivate", [this] { StartSaleAcivate(); });
  in.Op("OfflineCheck", [this] { OfflineCheck(); });
  in.Op("SaleStart", [this] { SaleStart(); });
  in.Op("SaleEnd", [this] { SaleEnd(); });
  in.Op("DonatPremiumSale", [this] { DonatPremiumSale(); });
  in.Op("DonatPremiumNoSale", [this] { DonatPremiumNoSale(); });
}

}  // namespace game
