/*
 * Maps operation names and campaign levels to event names and logs them through the analytics
 * service. The campaign table is put together while compiling: level names are spelled into fixed
 * buffers, then joined with the shop and link rows. Run searches by name, ReportLevel computes a
 * row index, and both end in Log, which does nothing without a service.
 */
#include "services/AnalyticsScript.h"

#include <array>
#include <cstddef>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/services/analytics_service.h"

namespace game {

namespace {

constexpr std::array<AnalyticsEvent, 6> kShopAndLinkEvents{{
    {"FireBulletBuy", "FireBulletBuy"},
    {"BombBulletBuy", "BombBulletBuy"},
    {"x2BulletBuy", "x2BulletBuy"},
    {"MorvelLink", "MorvelLink"},
    {"SkerrowLink", "SkerrowLink"},
    {"WombatLink", "WombatLink"},
}};

// The endless and classic runs, beside the campaign's table.
constexpr std::array<AnalyticsEvent, 6> kModeEvents{{
    {"EndlessStarted", "EndlessStarted"},
    {"EndlessOver", "EndlessOver"},
    {"EndlessNewBest", "EndlessNewBest"},
    {"ClassicStarted", "ClassicStarted"},
    {"ClassicOver", "ClassicOver"},
    {"ClassicNewBest", "ClassicNewBest"},
}};

// The position in this list is part of the row index, so the static_asserts below and the order
// callers see depend on it. A level added here also changes the asserted table size.
constexpr std::array<int, 15> kLevels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 50, 100};

struct StageNames {
  std::string_view operation;
  std::string_view event;
};
// In LevelStage order.
constexpr std::array<StageNames, 3> kStages{{
    {"CampaingLevelStarted", "LevelStarted__"},
    {"CampaingLevelFinished", "LevelFinished__"},
    {"CampaingLevelFailed", "LevelFailed__"},
}};

// 3 stages times 15 levels gives 45 rows.
constexpr std::size_t kLevelRows = kStages.size() * kLevels.size();
// The longest name, "CampaingLevelFinished100", takes 24 characters. A name over 32 would write
// past its buffer during compile-time evaluation, which stops the build.
constexpr std::size_t kNameCapacity = 32;

// The level rows' names, spelled out at compile time: prefix followed by the number.
struct LevelNames {
  std::array<std::array<char, kNameCapacity>, kLevelRows> operation{};
  std::array<std::array<char, kNameCapacity>, kLevelRows> event{};
  std::array<std::size_t, kLevelRows> operationSize{};
  std::array<std::size_t, kLevelRows> eventSize{};
};

// Writes prefix and number into out and returns the length; no terminator is added, so the length
// must be kept. The number must be positive, since 0 would yield no digits.
consteval std::size_t Spell(std::array<char, kNameCapacity>& out, std::string_view prefix, int number) {
  std::size_t n = 0;
  for (char c : prefix) out[n++] = c;
  char digits[8]{};
  std::size_t d = 0;
  // Digits come out lowest first, so 25 is collected as 5, 2 and then copied backwards as "25".
  for (; number > 0; number /= 10) digits[d++] = static_cast<char>('0' + number % 10);
  while (d > 0) out[n++] = digits[--d];
  return n;
}

consteval LevelNames SpellLevelNames() {
  LevelNames names;
  std::size_t row = 0;
  // Stage outside, level inside: LevelEvent's index arithmetic relies on this nesting.
  for (const StageNames& stage : kStages)
    for (int level : kLevels) {
      names.operationSize[row] = Spell(names.operation[row], stage.operation, level);
      names.eventSize[row] = Spell(names.event[row], stage.event, level);
      ++row;
    }
  return names;
}

// Must have static storage, because the views in kEvents point into these buffers.
constexpr LevelNames kLevelNames = SpellLevelNames();

constexpr std::array<AnalyticsEvent, kShopAndLinkEvents.size() + kLevelRows> BuildTable() {
  std::array<AnalyticsEvent, kShopAndLinkEvents.size() + kLevelRows> table{};
  std::size_t i = 0;
  for (const AnalyticsEvent& e : kShopAndLinkEvents) table[i++] = e;
  // Each view is built from pointer and stored size, so the zero padding after a name stays out of
  // comparisons.
  for (std::size_t row = 0; row < kLevelRows; ++row)
    table[i++] = {{kLevelNames.operation[row].data(), kLevelNames.operationSize[row]},
                  {kLevelNames.event[row].data(), kLevelNames.eventSize[row]}};
  return table;
}

constexpr auto kEvents = BuildTable();
// 6 shop and link rows plus 45 level rows.
static_assert(kEvents.size() == 51);
static_assert(kEvents[6].operation == "CampaingLevelStarted1" && kEvents[6].event == "LevelStarted__1");
static_assert(kEvents.back().operation == "CampaingLevelFailed100" && kEvents.back().event == "LevelFailed__100");

}  // namespace

std::span<const AnalyticsEvent> AnalyticsScript::Events() { return kEvents; }

std::span<const AnalyticsEvent> AnalyticsScript::ModeEvents() { return kModeEvents; }

std::span<const int> AnalyticsScript::ReportedLevels() { return kLevels; }

// Skips the shop and link rows, then whole stages, then counts levels. Level 15 finished: 6 + 1 *
// 15 + 10 = row 31.
const AnalyticsEvent* AnalyticsScript::LevelEvent(LevelStage stage, float level) {
  for (std::size_t i = 0; i < kLevels.size(); ++i)
    if (static_cast<float>(kLevels[i]) == level)
      return &kEvents[kShopAndLinkEvents.size() + static_cast<std::size_t>(stage) * kLevels.size() + i];
  return nullptr;
}

// Operation names must be unique across both tables, as the search stops at the first match.
bool AnalyticsScript::Run(std::string_view operation) {
  for (std::span<const AnalyticsEvent> table : {Events(), ModeEvents()})
    for (const AnalyticsEvent& e : table)
      if (e.operation == operation) {
        Log(e.event);
        return true;
      }
  return false;
}

// True means the level has a row, not that an event was sent: without a service the result is the
// same.
bool AnalyticsScript::ReportLevel(LevelStage stage, float level) {
  const AnalyticsEvent* e = LevelEvent(stage, level);
  if (e) Log(e->event);
  return e != nullptr;
}

void AnalyticsScript::Log(std::string_view event) {
  if (auto* analytics = world().platform().analytics) analytics->LogEvent(event);
}

void AnalyticsScript::Start() {
  auto* analytics = world().platform().analytics;
  if (!analytics) return;
  // The answer may come from another thread on a phone: it captures only the service,
  // never this object or any game state.
  analytics->CheckDependencies([analytics](bool /*ok*/) { analytics->SetCollectionEnabled(true); });
}

void AnalyticsScript::Describe(engine::Inspector& in) {
  // Each handler holds its own copy of the row, whose views point at static text.
  for (const AnalyticsEvent& e : kEvents) in.Op(e.operation, [this, e] { Log(e.event); });
  for (const AnalyticsEvent& e : kModeEvents) in.Op(e.operation, [this, e] { Log(e.event); });
  // The level dispatch by number, as its callers use it: `ReportLevelStarted 15`.
  constexpr std::array<std::string_view, 3> kDispatch{"ReportLevelStarted", "ReportLevelFinished",
                                                      "ReportLevelFailed"};
  for (std::size_t s = 0; s < kDispatch.size(); ++s)
    in.Op(kDispatch[s], engine::Operation([this, s](engine::OpArgs args) {
            float level = 0;
            // A missing or unreadable argument reports nothing. The position in kDispatch doubles
            // as the LevelStage value, so both orders must agree.
            if (!args.empty() && engine::FieldFromText(engine::FieldRef{&level}, args[0]))
              ReportLevel(static_cast<LevelStage>(s), level);
          }));
}

}  // namespace game
