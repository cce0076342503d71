// The aim preview: when it draws, the path with its reflections, and which legs and
// markers a reach shows.
#include <gtest/gtest.h>

#include "battle/TestRay.h"
#include "shots_fixture.h"

namespace game::testing {
namespace {

class AimPreviewTest : public ShotsFixture {
 protected:
  void SetUp() override {
    ShotsFixture::SetUp();
    ray = &BuildAimPreview(*tw.world, *launcher);
    tw.Frame();
  }

  // The finger down (and held) at a world point; one frame.
  void HoldAt(engine::Vec2 p) {
    tw.world->input().FeedDown(Ui(p), true);
    tw.Frame();
  }

  int Shown(const std::array<engine::GameObject*, TestRay::kLegs>& objs) {
    int n = 0;
    for (auto* o : objs) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }
  bool AnythingShown() { return ray->_lineRenderer->ActiveSelf() || Shown(ray->GO_lineRenderer_) || Shown(ray->Aim_Obj_); }

  TestRay* ray = nullptr;
};

TEST(AimPreviewTable, LegsAndMarkersByReachAndPathLength) {
  struct Row {
    float reach;
    int points, legs;
  };
  const Row rows[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 0}, {1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {2, 3, 0}, {2, 2, 0},
                      {3, 1, 0}, {3, 2, 1}, {3, 3, 2}, {3, 4, 3}, {3, 5, 4}, {4, 5, 0}, {0.5f, 2, 0}};
  for (const Row& r : rows) EXPECT_EQ(TestRay::ShownLegs(r.reach, r.points), r.legs) << r.reach << " " << r.points;
}

TEST_F(AimPreviewTest, DrawsOnlyWhileTheFingerIsDownInsideTheWindowDuringAiming) {
  SideAndTopWalls();
  EXPECT_FALSE(AnythingShown());
  HoldAt({-1.0f, 1.0f});
  EXPECT_TRUE(AnythingShown());
  gh->PauseBool = true;  // not consulted
  tw.Frame();
  EXPECT_TRUE(AnythingShown());
  gh->PauseBool = false;

  HoldAt({2.5f, kLaunchY - 0.1f});  // aimed sideways: outside the firing window
  EXPECT_FALSE(AnythingShown());
  HoldAt({-1.0f, 1.0f});
  gh->PlayGame = false;  // a volley in flight
  tw.Frame();
  EXPECT_FALSE(AnythingShown());
  gh->PlayGame = true;
  tw.world->input().FeedUp(Ui({2.5f, kLaunchY - 0.1f}), true);  // lifted (outside the window: no shot)
  tw.Frame();
  EXPECT_FALSE(AnythingShown());
  EXPECT_TRUE(gh->PlayGame);
}

TEST_F(AimPreviewTest, ARayThatHitsNothingLeavesASinglePoint) {
  HoldAt({-1.0f, 1.0f});
  EXPECT_TRUE(ray->_lineRenderer->ActiveSelf());
  EXPECT_EQ(ray->Lr_positionCount, 1);
  ASSERT_EQ(ray->lineRenderer->points.size(), 1u);
  EXPECT_EQ(ray->lineRenderer->points[0], ray->object().Position());
  EXPECT_EQ(Shown(ray->GO_lineRenderer_), 0);
  EXPECT_EQ(Shown(ray->Aim_Obj_), 0);
}

TEST_F(AimPreviewTest, OneReflectionShowsTwoLegsWithMarkersJustOffTheSurfaces) {
  SideAndTopWalls();
  HoldAt({-1.5f, -0.5f});  // up and to the left: the left wall, then the top
  ASSERT_EQ(ray->Lr_positionCount, 3);
  EXPECT_EQ(Shown(ray->GO_lineRenderer_), 2);
  EXPECT_EQ(Shown(ray->Aim_Obj_), 2);
  EXPECT_EQ(ray->Reflect_[0], ray->object().Position());
  EXPECT_NEAR(ray->Aim_Obj_[0]->Position().x, -1.95f + 0.00001f, 1e-6f);
  EXPECT_NEAR(ray->Aim_Obj_[1]->Position().y, 3.95f - 0.00001f, 1e-6f);
  EXPECT_EQ(ray->WhereToSpawn_Aim_[0], ray->Reflect_[1]);
  // The legs run from bounce to bounce; the polyline holds the whole path.
  EXPECT_EQ(ray->lineRenderer_[0]->points, (std::vector<engine::Vec2>{ray->Reflect_[0], ray->Reflect_[1]}));
  EXPECT_EQ(ray->lineRenderer_[1]->points, (std::vector<engine::Vec2>{ray->Reflect_[1], ray->Reflect_[2]}));
  EXPECT_EQ(ray->lineRenderer->points.size(), 3u);
  // The reflection keeps the angle: the second leg rises as steeply as the first.
  const engine::Vec2 a = ray->Reflect_[1] - ray->Reflect_[0];
  const engine::Vec2 b = ray->Reflect_[2] - ray->Reflect_[1];
  EXPECT_NEAR(a.Normalized().y, b.Normalized().y, 1e-4f);
  EXPECT_NEAR(a.Normalized().x, -b.Normalized().x, 1e-4f);
}

TEST_F(AimPreviewTest, TheReachDecidesHowManyBouncesAreFollowedAndShown) {
  // A closed box: every cast hits.
  SideAndTopWalls();
  Wall({0.0f, -3.4f}, {2.9f, 0.45f});
  struct Case {
    float reach;
    int points, legs;
  };
  const Case cases[] = {{0, 2, 1}, {1, 3, 2}, {2, 4, 0}, {3, 5, 4}};
  for (const Case& c : cases) {
    ray->maximumReflectionCount = c.reach;
    HoldAt({-1.0f, 1.0f});
    EXPECT_EQ(ray->Lr_positionCount, c.points) << c.reach;
    EXPECT_EQ(Shown(ray->GO_lineRenderer_), c.legs) << c.reach;
    EXPECT_EQ(Shown(ray->Aim_Obj_), c.legs) << c.reach;
    EXPECT_TRUE(ray->_lineRenderer->ActiveSelf());
  }
}

TEST_F(AimPreviewTest, BallsAndPickUpsDoNotStopTheRay) {
  SideAndTopWalls();
  engine::GameObject& ball = tw.world->Instantiate(Ballish(), {-1.07f, -0.96f});
  ball.Get<engine::PhysicsBody>()->SetFrozen(true);
  tw.world->Instantiate(shots.bonuses[0], {-0.64f, -1.44f});
  HoldAt({-1.5f, -0.5f});
  ASSERT_EQ(ray->Lr_positionCount, 3);
  EXPECT_NEAR(ray->Reflect_[1].x, -1.95f, 1e-4f) << "it went on to the wall";
}

}  // namespace
}  // namespace game::testing
