// What the special projectiles, the field spells and the pick-ups do once they exist:
// the bomb, the fire ball, the lightning strike, the frost wall and the two pick-ups.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Bomb_Bullet.h"
#include "battle/Fire_Ball.h"
#include "blocks/Frost_Wall.h"
#include "blocks/Life_Bonus.h"
#include "blocks/Mana_Bonus.h"
#include "shots_fixture.h"

namespace game::testing {
namespace {

class FieldShotsTest : public ShotsFixture {
 protected:
  // Runs frames until the object is gone (or the limit); returns the frames run.
  int RunUntilGone(engine::ObjectRef o, int limit, const std::function<void(engine::GameObject&)>& each = {}) {
    int n = 0;
    while (o.Get() && !o->Destroyed() && n < limit) {
      tw.Frame();
      ++n;
      if (each && o.Get() && !o->Destroyed()) each(*o.Get());
    }
    return n;
  }
};

TEST_F(FieldShotsTest, BombBouncesOffAWallAndExplodesOnTheFirstBlock) {
  SideAndTopWalls();
  Health_Block& hit = BlockAt({0.8f, 2.0f}, 30);
  Health_Block& near = BlockAt({1.35f, 2.0f}, 30);
  Health_Block& far = BlockAt({-1.2f, 2.0f}, 30);
  Health_Block& explosive = BlockAt({0.8f, 2.55f}, 30, true);
  launcher->Ball_Count = 1;
  engine::ObjectRef bomb = &tw.world->Instantiate(shots.bomb, {1.0f, 0.0f}, engine::Quat::FromDegrees(-45.0f));
  float furthestRight = 0;
  RunUntilGone(bomb, 120, [&](engine::GameObject& b) { furthestRight = std::max(furthestRight, b.Position().x); });
  EXPECT_FALSE(bomb.Get() && !bomb->Destroyed()) << "the bomb never exploded";
  EXPECT_GT(furthestRight, 1.75f) << "it flew on after touching the wall";
  EXPECT_EQ(hit.Hp_Block, 20);
  EXPECT_EQ(near.Hp_Block, 20);
  EXPECT_EQ(explosive.Hp_Block, 20);  // the explosive mask is hit too
  EXPECT_EQ(far.Hp_Block, 30);
  EXPECT_EQ(Numbers("ExplosionText"), (std::vector<std::string>{"10", "10", "10"}));
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_TRUE(Live("Fx_BombBlast"));
  Seconds(0.6f);
  EXPECT_TRUE(gh->PlayGame) << "its count-out ends the turn";
}

TEST_F(FieldShotsTest, BombMissingEverythingMovesTheNextLaunchPositionWhereItFell) {
  launcher->Ball_Count = 1;
  gh->PlayGame = false;
  engine::ObjectRef bomb = &tw.world->Instantiate(shots.bomb, {1.2f, -1.9f}, engine::Quat::FromDegrees(-170.0f));
  RunUntilGone(bomb, 60);
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_LT(launcher->End_Position.y, -2.3f);
  EXPECT_GT(launcher->End_Position.x, 1.2f);
  EXPECT_EQ(launcher->ClampToLaunchLine(launcher->End_Position).y, kLaunchY);
  Seconds(0.6f);
  EXPECT_TRUE(gh->PlayGame);
}

// Straight up an empty column with the frost wall standing: were the wall solid for the
// bomb, it would bounce between the wall and the top for ever and the turn never end.
TEST_F(FieldShotsTest, BombFallsThroughTheFrostWall) {
  SideAndTopWalls();
  engine::GameObject& wall = BuildFrostWall(*tw.world);
  wall.SetActive(true);
  launcher->Ball_Count = 1;
  gh->PlayGame = false;
  engine::ObjectRef bomb = &tw.world->Instantiate(shots.bomb, {0.0f, kLaunchY + 0.3f});
  EXPECT_LT(RunUntilGone(bomb, 600), 600) << "the bomb never left the field";
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_EQ(wall.Get<Frost_Wall>()->Life_Wall, 3);
  EXPECT_TRUE(wall.ActiveSelf());
  Seconds(0.6f);
  EXPECT_TRUE(gh->PlayGame);
}

TEST_F(FieldShotsTest, FireBallPassesThroughBlocksCollectsPickUpsAndEndsAtTheWall) {
  SideAndTopWalls();
  gh->Bullet_Damage = 20;
  inv->Life = 5;
  gh->PlayerLife = 4;
  Health_Block& first = BlockAt({0.65f, 0.0f}, 30);
  Health_Block& second = BlockAt({1.38f, 2.0f}, 30);
  Health_Block& aside = BlockAt({-1.0f, 1.0f}, 30);
  engine::ObjectRef bonus = &tw.world->Instantiate(shots.bonuses[0], {1.02f, 1.0f});
  launcher->Ball_Count = 1;
  const engine::Vec2 launchAt = launcher->End_Position;
  engine::ObjectRef fire = &tw.world->Instantiate(shots.fireBall, {0.0f, -1.8f}, engine::Quat::FromDegrees(-20.0f));
  float highest = -10;
  RunUntilGone(fire, 120, [&](engine::GameObject& f) { highest = std::max(highest, f.Position().y); });
  EXPECT_FALSE(fire.Get() && !fire->Destroyed());
  EXPECT_GT(highest, 2.0f) << "it went on past both blocks";
  EXPECT_EQ(first.Hp_Block, 10);
  EXPECT_EQ(second.Hp_Block, 10);
  EXPECT_EQ(aside.Hp_Block, 30);
  EXPECT_FALSE(bonus.Get() && !bonus->Destroyed());
  EXPECT_EQ(gh->PlayerLife, 5);
  EXPECT_EQ(launcher->Ball_Count, 0);
  EXPECT_EQ(launcher->End_Position, launchAt);
  EXPECT_TRUE(Live("Fx_FirePoof"));
}

TEST_F(FieldShotsTest, FireBallEndsAtABoss) {
  SideAndTopWalls();
  gh->Bullet_Damage = 20;
  Health_Block& before = BlockAt({0.0f, 0.0f}, 30);
  Wall({0.0f, 1.5f}, {0.5f, 0.5f}, "BossBlock", 8);
  Health_Block& behind = BlockAt({0.0f, 2.6f}, 30);
  launcher->Ball_Count = 1;
  engine::ObjectRef fire = &tw.world->Instantiate(shots.fireBall, {0.0f, -1.8f});
  float highest = -10;
  RunUntilGone(fire, 120, [&](engine::GameObject& f) { highest = std::max(highest, f.Position().y); });
  EXPECT_LT(highest, 1.0f);
  EXPECT_EQ(before.Hp_Block, 10);
  EXPECT_EQ(behind.Hp_Block, 30);
  EXPECT_EQ(launcher->Ball_Count, 0);
}

// Two ends of one projectile in the same step (or frame) count it out once: with a second
// projectile in flight the launcher must still be waiting for that one.
TEST_F(FieldShotsTest, EveryProjectileIsCountedOutOnceWhenTwoEndsMeet) {
  SideAndTopWalls();
  // The fire ball starts inside a wall and a boss at once.
  Wall({1.3f, 0.0f}, {0.5f, 0.5f}, "BossBlock", 8);
  launcher->Ball_Count = 2;
  engine::ObjectRef fire = &tw.world->Instantiate(shots.fireBall, {1.85f, 0.0f});
  RunUntilGone(fire, 10);
  EXPECT_FALSE(fire.Get() && !fire->Destroyed());
  EXPECT_EQ(launcher->Ball_Count, 1) << "fire ball at a wall and a boss";

  // The bomb starts touching two blocks.
  Health_Block& left = BlockAt({-0.26f, 2.0f}, 30);
  Health_Block& right = BlockAt({0.26f, 2.0f}, 30);
  launcher->Ball_Count = 2;
  engine::ObjectRef bomb = &tw.world->Instantiate(shots.bomb, {0.0f, 2.0f});
  RunUntilGone(bomb, 10);
  EXPECT_EQ(launcher->Ball_Count, 1) << "bomb on two blocks";
  EXPECT_EQ(left.Hp_Block, 20) << "one explosion";
  EXPECT_EQ(right.Hp_Block, 20);

  // A ball below the bottom line that the stall timer removes before its first frame.
  launcher->Ball_Count = 2;
  engine::ObjectRef ball = &tw.world->Instantiate(Ballish(), {0.0f, -2.6f});
  gh->Delete_Ball();
  RunUntilGone(ball, 10);
  EXPECT_EQ(launcher->Ball_Count, 1) << "ball removed by the stall timer";
  EXPECT_TRUE(launcher->FirstBallCoordinate) << "a removed ball fixes no launch position";
}

TEST_F(FieldShotsTest, LightningAtTheOriginHitsEveryBlockWithinItsRadiusOnce) {
  Health_Block& centre = BlockAt({0.3f, 0.3f}, 10);
  Health_Block& edge = BlockAt({1.2f, 0.0f}, 10);      // its face at 0.95: within 1
  Health_Block& outside = BlockAt({1.3f, 0.0f}, 10);   // its face at 1.05
  Health_Block& explosive = BlockAt({-0.5f, 0.0f}, 10, true);
  tw.world->Instantiate(shots.lightning, {0.0f, 0.0f}, gh->object().Rotation());
  tw.Frame(2);
  EXPECT_EQ(centre.Hp_Block, 7);
  EXPECT_EQ(edge.Hp_Block, 7);
  EXPECT_EQ(explosive.Hp_Block, 7);
  EXPECT_EQ(outside.Hp_Block, 10);
  EXPECT_EQ(Numbers("LightningText"), (std::vector<std::string>{"3", "3", "3"}));
  EXPECT_EQ(Live("Boom_Skill"), nullptr);
  EXPECT_TRUE(Live("Fx_Lightning"));
}

TEST_F(FieldShotsTest, FrostWallCountsThreeBallContactsAndGoesATenthOfASecondAfterTheLast) {
  engine::GameObject& wall = BuildFrostWall(*tw.world);
  auto& frost = *wall.Get<Frost_Wall>();
  EXPECT_FALSE(wall.ActiveSelf());
  wall.SetActive(true);
  ASSERT_NE(frost.LifeWallText, nullptr);
  EXPECT_EQ(frost.LifeWallText->text, "3");

  // A real ball falling onto the wall is turned back up.
  engine::GameObject& ball = tw.world->Instantiate(Ballish(), {0.5f, -1.5f}, engine::Quat::FromDegrees(180.0f));
  tw.Frame(20);
  EXPECT_GT(ball.Get<engine::PhysicsBody>()->Velocity().y, 0.0f);
  EXPECT_EQ(frost.LifeWallText->text, "2");
  tw.world->Destroy(&ball);

  engine::GameObject& other = tw.world->Create("Ball");
  other.SetTag("Ball");
  engine::GameObject& block = tw.world->Create("NotABall");
  frost.OnCollisionEnter(block, {});
  EXPECT_EQ(frost.Life_Wall, 2);
  frost.OnCollisionEnter(other, {});
  EXPECT_EQ(frost.LifeWallText->text, "1");
  frost.OnCollisionEnter(other, {});
  EXPECT_EQ(frost.LifeWallText->text, "");
  tw.Frame(5);
  EXPECT_TRUE(wall.ActiveSelf());
  frost.OnCollisionEnter(other, {});  // during the last tenth: counts on, nothing else
  EXPECT_EQ(frost.Life_Wall, -1);
  tw.Frame(2);
  EXPECT_FALSE(wall.ActiveSelf());

  wall.SetActive(true);  // the next cast
  EXPECT_EQ(frost.Life_Wall, 3);
  EXPECT_EQ(frost.LifeWallText->text, "3");
}

TEST_F(FieldShotsTest, PickUpsGiveAPointBelowTheMaximumAndAreConsumedEitherWay) {
  struct Case {
    int bonus;  // 0 life, 1 mana
    float before, max, after;
    const char* collector;
  };
  const Case cases[] = {{0, 4, 5, 5, "Ball"}, {0, 5, 5, 5, "Ball"}, {1, 2, 5, 3, "Fire_Ball"}, {1, 5, 5, 5, "Ball"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bonus " << c.bonus << " at " << c.before << " of " << c.max);
    inv->Life = inv->Mana = c.max;
    float& value = c.bonus == 0 ? gh->PlayerLife : gh->PlayerMana;
    value = c.before;
    gh->DeleteTime = 3;
    engine::GameObject& pick = tw.world->Instantiate(shots.bonuses[static_cast<std::size_t>(c.bonus)], {0.0f, 1.0f});
    auto* bonus = pick.Get<FieldBonus>();
    ASSERT_NE(bonus, nullptr);
    engine::GameObject& collector = tw.world->Create(c.collector);
    collector.SetTag(c.collector);
    bonus->OnTriggerEnter(collector);
    bonus->OnTriggerEnter(collector);  // a second ball in the same step
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(gh->DeleteTime, FieldBonus::kStallTime);
    EXPECT_TRUE(pick.Destroyed());
    tw.world->Destroy(&collector);
    tw.Frame();
  }
  // Anything else passing through leaves it alone.
  engine::GameObject& pick = tw.world->Instantiate(shots.bonuses[0], {0.0f, 1.0f});
  engine::GameObject& bomb = tw.world->Create("Bomb");
  bomb.SetTag("Bomb");
  pick.Get<FieldBonus>()->OnTriggerEnter(bomb);
  EXPECT_FALSE(pick.Destroyed());
}

TEST_F(FieldShotsTest, APickUpBelowItsBottomLineVanishesUncollected) {
  inv->Life = 5;
  gh->PlayerLife = 4;
  engine::GameObject& pick = tw.world->Instantiate(shots.bonuses[0], {0.0f, -1.0f});
  const float bottom = [&] {
    engine::FieldList f;
    pick.Get<FieldBonus>()->Describe(f);
    return *std::get<float*>(f.FindField("MinimumYPosition")->ref);
  }();
  pick.SetPosition({0.0f, bottom + 0.01f});
  tw.Frame();
  EXPECT_FALSE(pick.Destroyed());
  pick.SetPosition({0.0f, bottom - 0.01f});
  engine::ObjectRef ref = &pick;  // the object is gone after the frame
  tw.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(gh->PlayerLife, 4);
}

}  // namespace
}  // namespace game::testing
