// The autoplay bot's aim: the traced path of a ball and the angle it picks, and the
// campaign's layout tier of a level.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/Health_Block.h"
#include "game/AutoplayBot.h"
#include "platform/core/physics_body.h"
#include "progression/CampaignTier.h"
#include "test_world.h"

namespace game {
namespace {

using testing::TestWorld;

// A box collider on `layer`, made when the object is switched on.
engine::GameObject& Box(engine::World& w, const char* name, engine::Vec2 at, engine::Vec2 half, int layer) {
  engine::GameObject& o = w.Create(name);
  o.SetActive(false);
  o.SetPosition(at);
  o.SetLayer(layer);
  auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Static);
  engine::ColliderDesc c;
  c.halfSize = half;
  body.colliders.push_back(c);
  return o;
}

// The field's walls and one block up and to the right of the launcher.
class AutoplayBotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World& w = *tw.world;
    for (auto* wall : {&Box(w, "Left", {-2.4f, 0.0f}, {0.45f, 5.0f}, 11), &Box(w, "Right", {2.4f, 0.0f}, {0.45f, 5.0f}, 11),
                       &Box(w, "Top", {0.0f, 4.4f}, {3.0f, 0.45f}, 11)})
      wall->SetActive(true);
    engine::GameObject& block = Box(w, "Block", {1.1f, 1.0f}, {0.25f, 0.25f}, 8);
    block.Add<Health_Block>();
    block.SetActive(true);
    tw.Frame();  // bodies in the physics world
  }

  TestWorld tw;
  AutoplayBot bot{*tw.world, 1};
  const engine::Vec2 launcher{0.0f, -2.14f};
};

TEST_F(AutoplayBotTest, PicksAPathThatHitsTheBlock) {
  const float toBlock = std::atan2(1.1f, 1.0f + 2.14f) / engine::kDeg2Rad;  // about 19 degrees right
  EXPECT_GT(bot.ScorePath(launcher, toBlock), 0.5f);
  EXPECT_EQ(bot.ScorePath(launcher, 0.0f), 0.0f) << "straight up and back down misses it";
  const float chosen = bot.ChooseAngle(launcher);
  EXPECT_GT(bot.ScorePath(launcher, chosen), 0.5f);
  EXPECT_LE(std::fabs(chosen), 78.0f) << "inside the firing window";
}

TEST_F(AutoplayBotTest, FollowsReflectionsOffTheWalls) {
  // Nothing straight ahead at 45 degrees left, but the bounce off the left wall and then
  // off the top comes back across the field.
  float best = 0.0f;
  for (float a = -78.0f; a < 0.0f; a += 1.5f) best = std::max(best, bot.ScorePath(launcher, a));
  EXPECT_GT(best, 0.0f);
}

TEST(AutoplayTiers, FourLevelsToATierUpToTheLast) {
  struct Case {
    int level, tier;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{12, 3}, Case{20, 5}, Case{40, 5}}) {
    EXPECT_EQ(TierOfLevel(c.level, 4), c.tier) << c.level;
  }
  EXPECT_EQ(TierOfLevel(3, 0), 3) << "a bad setting counts one level a tier";
}

}  // namespace
}  // namespace game
