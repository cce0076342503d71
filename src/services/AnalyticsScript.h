// Reports the game's milestones to the analytics service: special-shot purchases, taps on
// the links to the makers' other games, and the start, finish and failure of selected
// campaign levels. Every event is a bare name. The 51 events live in one table; each row's
// operation name is callable (Run, Describe) and the level rows are reached by number.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

struct AnalyticsEvent {
  std::string_view operation;  // e.g. "CampaingLevelStarted15"
  std::string_view event;      // e.g. "LevelStarted__15"
};

enum class LevelStage { Started, Finished, Failed };

class AnalyticsScript : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(AnalyticsScript)

  // Every operation and its event: the six shop and link events, then for each stage
  // (started, finished, failed) the fifteen reported levels in ascending order.
  static std::span<const AnalyticsEvent> Events();
  // The endless and classic runs' events (started, over, a new best), beside the 51.
  static std::span<const AnalyticsEvent> ModeEvents();
  // The reported levels: 1 to 10, 15, 20, 25, 50 and 100.
  static std::span<const int> ReportedLevels();
  // The row of a level and stage, or null for a level that is not reported. The level is
  // compared exactly (a level of 3.5 or 12 reports nothing).
  static const AnalyticsEvent* LevelEvent(LevelStage stage, float level);

  // Logs the event of the operation; false for an unknown operation.
  bool Run(std::string_view operation);
  // The level dispatch of the level select (started) and the match controller (finished,
  // failed); false when the level is not reported.
  bool ReportLevel(LevelStage stage, float level);

  // Shop and link events, for their callers' convenience.
  void FireBulletBuy() { Run("FireBulletBuy"); }
  void BombBulletBuy() { Run("BombBulletBuy"); }
  void x2BulletBuy() { Run("x2BulletBuy"); }
  void MorvelLink() { Run("MorvelLink"); }
  void SkerrowLink() { Run("SkerrowLink"); }
  void WombatLink() { Run("WombatLink"); }

  // Asks the service to check its dependencies; collection is switched on when it answers,
  // whatever the answer.
  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Log(std::string_view event);
};

}  // namespace game
