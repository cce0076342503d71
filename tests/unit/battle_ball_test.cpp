// Balls in the real battle scene: constant speed through bounces, inside the walls, no
// contact between balls, hit effects only on blocks, and counting out at the bottom line
// where only the first ball of a volley moves the launch position.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Ball.h"
#include "battle/Ballistic.h"
#include "battle/BattleScene.h"
#include "battle/GameHelper.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "platform/core/physics_body.h"
#include "platform/physics/physics.h"
#include "test_world.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

class BallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.world->RegisterScene(kBattleScene, "battle", BuildBattleScene);
    tw.world->LoadSceneNow(kBattleScene);
    tw.Frame();
    launcher = tw.world->FindObjectOfType<Ballistic>();
    gh = tw.world->FindObjectOfType<GameHelper>();
    ASSERT_NE(launcher, nullptr);
    gh->PlayGame = false;  // a volley under way, without aiming: the tests place the balls
    gh->DeleteTime = 1000;
  }

  // A ball leaving `at` along `degrees` (0 = up, positive = anticlockwise).
  engine::GameObject& Shoot(engine::Vec2 at, float degrees) {
    launcher->Ball_Count += 1;
    return tw.world->Instantiate(launcher->Default_Ball, at, engine::Quat::FromDegrees(degrees));
  }

  std::size_t Named(const char* name) {
    std::size_t n = 0;
    for (auto* o : tw.world->Objects())
      if (!o->Destroyed() && o->Name() == name) ++n;
    return n;
  }

  TestWorld tw;
  Ballistic* launcher = nullptr;
  GameHelper* gh = nullptr;
};

TEST_F(BallTest, KeepsItsSpeedAndStaysInsideTheWalls) {
  engine::GameObject& ball = Shoot({0.3f, -1.6f}, 50.0f);
  const float speed = launcher->ProjectileSpeed * ball.Get<Ball>()->Speed_KF;
  const engine::ObjectRef ref(&ball);
  float minX = 0, maxX = 0;
  int frames = 0;
  for (; frames < 240; ++frames) {
    tw.Frame();
    engine::GameObject* b = ref.Get();
    if (!b || b->Destroyed()) break;  // counted out at the bottom line
    EXPECT_NEAR(b->Get<engine::PhysicsBody>()->Velocity().Length(), speed, speed * 1e-3f) << "frame " << frames;
    minX = std::min(minX, b->Position().x);
    maxX = std::max(maxX, b->Position().x);
    EXPECT_LT(b->Position().y, 3.95f);
  }
  EXPECT_GT(frames, 30);
  EXPECT_GT(minX, -1.95f);
  EXPECT_LT(maxX, 1.95f);
  EXPECT_LT(minX, -1.7f) << "it reached the left wall and came back";
}

TEST_F(BallTest, BallsNeverTouchEachOther) {
  EXPECT_FALSE(tw.world->physics().LayersCollide(kBallLayer, kBallLayer));
  engine::GameObject& a = Shoot({-1.0f, -1.0f}, -90.0f);  // to the right
  engine::GameObject& b = Shoot({1.0f, -1.0f}, 90.0f);    // to the left
  tw.Frame(8);
  EXPECT_GT(a.Position().x, 0.0f) << "passed through the other ball";
  EXPECT_LT(b.Position().x, 0.0f);
}

TEST_F(BallTest, HitEffectOnBlocksButNotOnWalls) {
  Shoot({0.0f, -1.0f}, 90.0f);  // straight at the left wall
  for (int i = 0; i < 30; ++i) {
    tw.Frame();
    ASSERT_EQ(Named("HitHp"), 0u);
  }
  Shoot({-1.65f, -1.0f}, 0.0f);  // up the first column, into the opening rows
  bool hit = false;
  for (int i = 0; i < 90 && !hit; ++i) {
    tw.Frame();
    hit = Named("HitHp") > 0;
  }
  EXPECT_TRUE(hit);
}

TEST_F(BallTest, BouncesOffTheBlockItBreaks) {
  // The lowest block of the opening rows, down to its last hit point.
  Health_Block* lowest = nullptr;
  for (auto* hb : tw.world->FindObjectsOfType<Health_Block>())
    if (hb->object().Tag() == "BlockHp" && (!lowest || hb->object().Position().y < lowest->object().Position().y))
      lowest = hb;
  ASSERT_NE(lowest, nullptr);
  lowest->Hp_Block = 1;
  const engine::ObjectRef block(&lowest->object());
  const engine::Vec2 at = lowest->object().Position();
  const engine::ObjectRef ball(&Shoot({at.x, -1.0f}, 0.0f));
  for (int i = 0; i < 60 && block.Get() && !block->Destroyed(); ++i) tw.Frame();
  ASSERT_FALSE(block.Get() && !block->Destroyed()) << "the block never broke";
  ASSERT_TRUE(ball.Get());
  EXPECT_LT(ball->Get<engine::PhysicsBody>()->Velocity().y, 0.0f) << "it went on through the broken block";
  EXPECT_LT(ball->Position().y, at.y);
}

TEST_F(BallTest, OnlyTheFirstBallBackMovesTheLaunchPosition) {
  Shoot({1.8f, -2.2f}, 180.0f);  // straight down, beyond the end of the launch line
  Shoot({-0.8f, -1.5f}, 180.0f);
  const engine::Vec2 start = launcher->End_Position;
  tw.Frame(3);
  EXPECT_EQ(launcher->Ball_Count, 1);
  tw.Frame(20);
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_NE(launcher->End_Position, start);
  EXPECT_EQ(launcher->End_Position, (engine::Vec2{1.75f, -2.14f}));
  EXPECT_TRUE(launcher->FirstBallEndPosObj->ActiveSelf());
  EXPECT_FALSE(launcher->FirstBallCoordinate);
}

}  // namespace
}  // namespace game::testing
