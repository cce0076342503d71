/*
 * Checks the names under which analytics operations log their events, which levels are reported,
 * and when collection begins. The fixture spawns the script in a test world and runs one frame, so
 * collection is already on when a test body starts. A test then triggers events through a
 * described operation, a direct method or the level dispatch, and reads them back with
 * DrainEvents. Draining also empties the list, so each expectation sees only what was logged since
 * the drain before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "services/AnalyticsScript.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;
using Events = std::vector<std::string>;

class AnalyticsScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script = &tw.Spawn<AnalyticsScript>("Analytics");
    tw.Frame();  // Start asks for the dependency check; its answer switches collection on
    // A fatal failure in SetUp keeps the test body from running, so no test mistakes switched-off
    // collection for a missing event.
    ASSERT_TRUE(tw.analytics.CollectionEnabled());
  }

  TestWorld tw;
  AnalyticsScript* script = nullptr;
};

TEST_F(AnalyticsScriptTest, EveryOperationLogsItsOwnEventByName) {
  engine::FieldList ops;
  script->Describe(ops);
  std::set<std::string_view> operations, events;
  for (const AnalyticsEvent& e : AnalyticsScript::Events()) {
    SCOPED_TRACE(std::string(e.operation));
    operations.insert(e.operation);
    events.insert(e.event);
    const auto* op = ops.FindOp(e.operation);
    // Fatal, because the next line dereferences the operation.
    ASSERT_NE(op, nullptr);
    op->op({});
    EXPECT_EQ(tw.analytics.DrainEvents(), Events{std::string(e.event)});
  }
  // Six shop and link events plus 3 stages times 15 levels make 51. A name used twice would shrink
  // its set.
  EXPECT_EQ(operations.size(), 51u);
  EXPECT_EQ(events.size(), 51u);
  // Level 12 is not among the fifteen reported levels, so there is no such operation to run.
  EXPECT_FALSE(script->Run("CampaingLevelStarted12"));
  EXPECT_TRUE(tw.analytics.DrainEvents().empty());
}

// The names as the analytics project knows them: the shop and link events are their own
// operation names; the level ones join a prefix and the number, the event with "__".
TEST_F(AnalyticsScriptTest, NamesFollowTheirFixedSpelling) {
  std::vector<std::pair<std::string, std::string>> expected = {
      {"FireBulletBuy", "FireBulletBuy"}, {"BombBulletBuy", "BombBulletBuy"}, {"x2BulletBuy", "x2BulletBuy"},
      {"MorvelLink", "MorvelLink"},       {"SkerrowLink", "SkerrowLink"},     {"WombatLink", "WombatLink"}};
  for (auto [op, ev] : {std::pair{"CampaingLevelStarted", "LevelStarted__"},
                        std::pair{"CampaingLevelFinished", "LevelFinished__"},
                        std::pair{"CampaingLevelFailed", "LevelFailed__"}})
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "50", "100"})
      expected.emplace_back(std::string(op) + n, std::string(ev) + n);

  std::vector<std::pair<std::string, std::string>> actual;
  for (const AnalyticsEvent& e : AnalyticsScript::Events()) actual.emplace_back(e.operation, e.event);
  // Vectors compare in order too: the six plain names first, then the fifteen levels of each
  // stage.
  EXPECT_EQ(actual, expected);

  script->WombatLink();
  script->x2BulletBuy();
  EXPECT_EQ(tw.analytics.DrainEvents(), (Events{"WombatLink", "x2BulletBuy"}));
}

TEST_F(AnalyticsScriptTest, LevelDispatchReportsOnlyTheListedLevels) {
  struct Case {
    LevelStage stage;
    float level;
    const char* event;  // "" when nothing is reported
  };
  const Case cases[] = {
      {LevelStage::Started, 12, ""},
      {LevelStage::Started, 15, "LevelStarted__15"},
      {LevelStage::Started, 5, "LevelStarted__5"},
      {LevelStage::Finished, 100, "LevelFinished__100"},
      {LevelStage::Finished, 12, ""},
      {LevelStage::Finished, 3, "LevelFinished__3"},
      {LevelStage::Failed, 3, "LevelFailed__3"},
      {LevelStage::Failed, 100, "LevelFailed__100"},
      {LevelStage::Failed, 12, ""},
      {LevelStage::Failed, 3.5f, ""},  // compared exactly
      {LevelStage::Started, 0, ""},
      {LevelStage::Started, 101, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.stage)) + " level " + std::to_string(c.level));
    const bool expected = *c.event != '\0';
    EXPECT_EQ(script->ReportLevel(c.stage, c.level), expected);
    EXPECT_EQ(tw.analytics.DrainEvents(), expected ? Events{c.event} : Events{});
  }

  // The driver's form of the same dispatch.
  engine::FieldList ops;
  script->Describe(ops);
  // The argument arrives as text and has to be turned into the level number 50 before the
  // dispatch.
  const std::string args[] = {"50"};
  ops.FindOp("ReportLevelFinished")->op(args);
  EXPECT_EQ(tw.analytics.DrainEvents(), Events{"LevelFinished__50"});
}

TEST(AnalyticsScriptStartTest, CollectionStaysOffUntilTheCheckAnswers) {
  TestWorld tw;
  auto& script = tw.Spawn<AnalyticsScript>("Analytics");
  script.FireBulletBuy();
  EXPECT_FALSE(tw.analytics.CollectionEnabled());
  tw.Frame();
  EXPECT_TRUE(tw.analytics.CollectionEnabled());
  script.FireBulletBuy();
  // Two calls, one event: what was logged before the check answered is dropped, not held back and
  // sent later.
  EXPECT_EQ(tw.analytics.DrainEvents(), Events{"FireBulletBuy"});
}

}  // namespace
}  // namespace game
