/*
 * Drives PhysicsWorld through small scenes and checks motion, contact events, ray casts and
 * overlap queries. Ball, Box and Walls create a body first and then attach its collider, since
 * AddCollider needs a live id. A test then calls Step with a fixed time step and reads Events,
 * which describes the latest step, so events must be used or copied before the next Step. Each
 * test builds its own world, and the expected numbers follow from the helpers' sizes, above all
 * the ball radius of 0.1.
 */
#include "blocks/PhysicsLayers.h"
#include "platform/physics/physics.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBallLayer = 1;

#ifdef NDEBUG
// Tells whether assert is compiled in. Refused input ends the process when it is, and gives an
// error result when it is not, so some checks make sense in one kind of build.
constexpr bool kAsserts = false;
#else
constexpr bool kAsserts = true;
#endif

// Balls sit on layer 1 and boxes on layer 0 unless told otherwise, which lets a test filter one
// kind and keep the other. The bullet flag is set because many tests move a ball further than its
// own size in one step.
BodyId Ball(PhysicsWorld& w, Vec2 pos, Vec2 vel, uint64_t user = 1, int layer = kBallLayer) {
  BodyDesc bd;
  bd.type = BodyType::Dynamic;
  bd.position = pos;
  bd.bullet = true;
  bd.layer = layer;
  bd.user = user;
  BodyId id = w.CreateBody(bd);
  ColliderDesc cd;
  cd.shape = ColliderDesc::Shape::Circle;
  cd.radius = 0.1f;
  cd.material = {0.0f, 1.0f};
  w.AddCollider(id, cd);
  w.SetVelocity(id, vel);
  return id;
}

// The body type is left at its default, which the tests rely on being static: a box stays where it
// is put when a ball strikes it. With trigger set it reports overlaps but does not push.
BodyId Box(PhysicsWorld& w, Vec2 centre, Vec2 half, uint64_t user = 100, int layer = 0, bool trigger = false) {
  BodyDesc bd;
  bd.position = centre;
  bd.layer = layer;
  bd.user = user;
  BodyId id = w.CreateBody(bd);
  ColliderDesc cd;
  cd.halfSize = half;
  cd.trigger = trigger;
  cd.material = {0.0f, 1.0f};
  w.AddCollider(id, cd);
  return id;
}

// Closed field of edge walls around the origin.
BodyId Walls(PhysicsWorld& w, float halfW, float halfH, uint64_t user = 900) {
  BodyDesc bd;
  bd.user = user;
  BodyId id = w.CreateBody(bd);
  ColliderDesc cd;
  cd.shape = ColliderDesc::Shape::Edge;
  cd.points = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
  // Four points give three sides in a row; the loop flag adds the fourth, from the last point back
  // to the first.
  cd.loop = true;
  cd.material = {0.0f, 1.0f};
  w.AddCollider(id, cd);
  return id;
}

// Events are appended after each step because the next Step replaces the list. The result is in
// time order, so a Begin comes before the End of the same contact.
std::vector<ContactEvent> StepAndCollect(PhysicsWorld& w, int steps) {
  std::vector<ContactEvent> all;
  for (int i = 0; i < steps; ++i) {
    w.Step(kDt);
    all.insert(all.end(), w.Events().begin(), w.Events().end());
  }
  return all;
}

int CountKind(const std::vector<ContactEvent>& ev, ContactEvent::Kind kind, bool trigger) {
  int n = 0;
  for (const ContactEvent& e : ev) n += (e.kind == kind && e.trigger == trigger);
  return n;
}

// An id is more than a slot index. After the slot is taken again, the old id has the same index as
// the new one but compares unequal, and calls made with it change nothing.
TEST(PhysicsWorld, StaleIdsAreIgnoredAndSlotsAreReused) {
  PhysicsWorld w;
  EXPECT_FALSE(BodyId{}.valid());
  BodyId a = Ball(w, {1, 2}, {3, 0}, 42);
  EXPECT_TRUE(w.IsAlive(a));
  EXPECT_EQ(w.User(a), 42u);
  EXPECT_EQ(w.Position(a), (Vec2{1, 2}));
  EXPECT_EQ(w.BodyCount(), 1u);

  w.DestroyBody(a);
  EXPECT_FALSE(w.IsAlive(a));
  EXPECT_EQ(w.BodyCount(), 0u);
  w.DestroyBody(a);  // twice is harmless
  w.SetVelocity(a, {1, 1});
  w.SetTransform(a, {5, 5}, 0);
  w.SetFrozen(a, true);
  // With a dead id, AddCollider answers -1 and the getters answer zero values, so callers need not
  // check IsAlive first.
  EXPECT_EQ(w.AddCollider(a, ColliderDesc{}), -1);
  EXPECT_EQ(w.Position(a), Vec2{});
  EXPECT_EQ(w.User(a), 0u);

  BodyId b = Ball(w, {0, 0}, {}, 7);
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b, a);
  EXPECT_FALSE(w.IsAlive(a));
  EXPECT_TRUE(w.IsAlive(b));
  w.DestroyBody(a);  // the old id must not reach the new body
  EXPECT_TRUE(w.IsAlive(b));
  EXPECT_EQ(w.User(b), 7u);
}

TEST(PhysicsWorld, MalformedCollidersAreRefused) {
  auto make = [](ColliderDesc::Shape shape, std::vector<Vec2> pts = {}) {
    ColliderDesc d;
    d.shape = shape;
    d.points = std::move(pts);
    return d;
  };
  ColliderDesc circle = make(ColliderDesc::Shape::Circle);
  circle.radius = 0;
  ColliderDesc box = make(ColliderDesc::Shape::Box);
  box.halfSize = {0.5f, 0};
  ColliderDesc hugeBox = make(ColliderDesc::Shape::Box);
  // The area of such a box overflows: 1e30 times 1e30 is far past the float limit of about 3.4e38.
  // The huge circle and polygon below test the same limit.
  hugeBox.halfSize = {1e30f, 1e30f};
  ColliderDesc hugeCircle = make(ColliderDesc::Shape::Circle);
  hugeCircle.radius = 1e30f;
  const ColliderDesc cases[] = {
      circle,
      box,
      hugeBox,
      hugeCircle,
      make(ColliderDesc::Shape::Polygon, {{0, 0}, {1e30f, 0}, {0, 1e30f}}),
      make(ColliderDesc::Shape::Polygon, {{0, 0}, {1, 0}}),
      make(ColliderDesc::Shape::Polygon, {{0, 0}, {1, 0}, {2, 0}}),  // no area
      make(ColliderDesc::Shape::Edge, {{0, 0}}),
      make(ColliderDesc::Shape::Edge, {{0, 0}, {0, 0}}),
  };
  PhysicsWorld w;
  BodyId body = w.CreateBody({});
  for (const ColliderDesc& d : cases) {
    SCOPED_TRACE(static_cast<int>(d.shape));
    // Starts at a value other than -1, so the check below proves that the call itself returned -1.
    int result = 0;
    // With asserts on, the statement runs in a child process that dies, and result in this process
    // stays 0. That is why -1 is expected just when asserts are off.
    EXPECT_DEBUG_DEATH(result = w.AddCollider(body, d), "");
    if (!kAsserts) {
      EXPECT_EQ(result, -1);
    }
  }
  // A refused collider must leave nothing behind: this ray runs along the x axis through the
  // origin, where the shapes were described.
  if (!kAsserts) {
    EXPECT_FALSE(w.RayCast({-5, 0}, {1, 0}, 10));
  }
  BodyDesc bad;
  // Layers are bits of a 32-bit mask, so 31 is the highest one.
  bad.layer = 32;
  EXPECT_DEBUG_DEATH(w.CreateBody(bad), "");
}

// Runs 20 seconds in a 0.6 by 0.6 arena. At 10 units a second the ball covers about 0.17 a step,
// more than its radius, so it hits something in most steps and small errors have a chance to add
// up.
TEST(PhysicsWorld, BallKeepsItsSpeedThroughThousandsOfBounces) {
  for (float keep : {0.0f, 10.0f}) {
    SCOPED_TRACE(keep);
    PhysicsWorld w;
    Walls(w, 0.3f, 0.3f);
    // The narrowest passage is below the box, from -0.3 to -0.06, which is 0.24 high. The ball is
    // 0.2 wide and still fits, so enlarging the box could jam it.
    Box(w, {0, -0.02f}, {0.04f, 0.04f});  // corners and faces at odd angles
    const Vec2 v0 = Vec2{std::cos(0.61f), std::sin(0.61f)} * 10.0f;
    BodyId ball = Ball(w, {-0.15f, -0.15f}, v0);
    w.SetKeepSpeed(ball, keep);
    int bounces = 0, escapes = 0;
    float worst = 0;
    for (int i = 0; i < 20 * 60; ++i) {
      w.Step(kDt);
      bounces += CountKind(w.Events(), ContactEvent::Kind::Begin, false);
      // The largest relative error over the whole run is kept, so a speed that goes wrong and
      // later recovers still fails.
      worst = std::max(worst, std::fabs(w.Velocity(ball).Length() - 10.0f) / 10.0f);
      Vec2 p = w.Position(ball);
      escapes += std::fabs(p.x) > 0.3f || std::fabs(p.y) > 0.3f;
    }
    EXPECT_GT(bounces, 1000);
    EXPECT_EQ(escapes, 0);
    // With SetKeepSpeed at 10 the speed may differ by no more than float rounding; at 0 the
    // feature is off and a drift of up to 0.1 percent is accepted.
    EXPECT_LT(worst, keep > 0 ? 1e-6f : 1e-3f);
  }
}

TEST(PhysicsWorld, GrazingHitReversesTheNormalComponent) {
  // At 1 degree the normal speed (0.17 m/s) is far below the usual restitution threshold.
  for (bool edgeWall : {true, false}) {
    SCOPED_TRACE(edgeWall);
    PhysicsWorld w;
    if (edgeWall) {
      BodyId wall = w.CreateBody({});
      ColliderDesc cd;
      cd.shape = ColliderDesc::Shape::Edge;
      cd.points = {{-50, 0}, {50, 0}};
      w.AddCollider(wall, cd);
    } else {
      Box(w, {0, -0.5f}, {50, 0.5f});
    }
    const float a = 1.0f * kDeg2Rad;
    const Vec2 v0{10 * std::cos(a), -10 * std::sin(a)};
    // The ball has 0.3 to fall before it touches, at 0.17 a second. That takes about 1.7 seconds,
    // or 103 steps, and carries it some 17 units along the wall, well inside the wall's 50. The
    // limit of 600 steps ends the loop if it never bounces.
    BodyId ball = Ball(w, {-20, 0.4f}, v0);
    int steps = 0;
    while (w.Velocity(ball).y < 0 && steps++ < 600) w.Step(kDt);
    for (int i = 0; i < 30; ++i) w.Step(kDt);  // well away from the wall again
    EXPECT_NEAR(w.Velocity(ball).y, -v0.y, 1e-3f * 10);
    EXPECT_NEAR(w.Velocity(ball).x, v0.x, 1e-3f * 10);
    EXPECT_GT(w.Position(ball).y, 0.1f);
  }
}

TEST(PhysicsWorld, FastBallDoesNotTunnelThroughThinStaticBlocks) {
  for (bool edge : {false, true}) {
    for (float deg : {0.0f, 35.0f, 70.0f}) {
      SCOPED_TRACE(testing::Message() << "edge " << edge << " angle " << deg);
      PhysicsWorld w;
      if (edge) {
        BodyId wall = w.CreateBody({});
        ColliderDesc cd;
        cd.shape = ColliderDesc::Shape::Edge;
        cd.points = {{-20, 2}, {20, 2}};
        w.AddCollider(wall, cd);
      } else {
        Box(w, {0, 2}, {20, 0.02f});
      }
      const float a = deg * kDeg2Rad;
      // The angle is measured from straight up. At 30 units a second the ball moves 0.5 a step
      // while the box is 0.04 thick, so looking at the end positions of steps would miss it. At 70
      // degrees the upward speed is still 10.3, enough to cover the 1.75 to the box in about 11 of
      // the 30 steps.
      BodyId ball = Ball(w, {0.3f, 0.13f}, Vec2{std::sin(a), std::cos(a)} * 30.0f);
      auto ev = StepAndCollect(w, 30);
      EXPECT_LT(w.Position(ball).y, 2.0f);
      EXPECT_LT(w.Velocity(ball).y, 0.0f);
      EXPECT_EQ(CountKind(ev, ContactEvent::Kind::Begin, false), 1);
    }
  }
}

TEST(PhysicsWorld, SolidContactReportsPointAndNormalFromAToB) {
  PhysicsWorld w;
  BodyId block = Box(w, {1, 0}, {0.25f, 0.25f}, 100);
  BodyId ball = Ball(w, {0, 0}, {5, 0}, 1);
  auto ev = StepAndCollect(w, 60);
  ASSERT_EQ(ev.size(), 2u);
  const ContactEvent& begin = ev[0];
  EXPECT_EQ(begin.kind, ContactEvent::Kind::Begin);
  EXPECT_FALSE(begin.trigger);
  // Which body is a and which is b is not fixed, so the checks work out the ball's side first. The
  // normal points from a to b and is negated when the ball is b.
  ASSERT_TRUE((begin.a == ball && begin.b == block) || (begin.a == block && begin.b == ball));
  EXPECT_EQ(begin.a == ball ? begin.userA : begin.userB, 1u);
  EXPECT_EQ(begin.a == ball ? begin.userB : begin.userA, 100u);
  // The block's near face is at 1 - 0.25 = 0.75.
  EXPECT_NEAR(begin.point.x, 0.75f, 0.02f);
  EXPECT_NEAR(begin.point.y, 0.0f, 1e-4f);
  const Vec2 ballToBlock = begin.a == ball ? begin.normal : -begin.normal;
  EXPECT_NEAR(ballToBlock.x, 1.0f, 1e-4f);
  EXPECT_NEAR(ballToBlock.y, 0.0f, 1e-4f);
  EXPECT_EQ(ev[1].kind, ContactEvent::Kind::End);
  EXPECT_NEAR(w.Velocity(ball).x, -5.0f, 1e-3f);
}

TEST(PhysicsWorld, DestroyingTheStruckBlockInTheHandlerKeepsTheBounce) {
  PhysicsWorld w;
  BodyId block = Box(w, {1, 0}, {0.25f, 0.25f}, 100);
  BodyId ball = Ball(w, {0, 0}, {5, 0}, 1);
  bool hit = false;
  // Stops at the step that reports the hit, so that the single Step further down is the very next
  // one and its list holds the End.
  for (int i = 0; i < 60 && !hit; ++i) {
    w.Step(kDt);
    const std::size_t n = w.Events().size();
    for (const ContactEvent& e : w.Events()) {
      if (e.kind != ContactEvent::Kind::Begin) continue;
      hit = true;
      // Destroying a body while looping over Events is allowed because the list stays as it is
      // until the next Step. The bounce was already worked out in the Step that reported it, so
      // the ball keeps its new velocity.
      w.DestroyBody(e.a == ball ? e.b : e.a);
      EXPECT_EQ(w.Events().size(), n);  // the list being read does not change
    }
  }
  ASSERT_TRUE(hit);
  EXPECT_FALSE(w.IsAlive(block));
  EXPECT_NEAR(w.Velocity(ball).x, -5.0f, 1e-3f);

  // The End of the destroyed block's contact opens the next step's list, still naming it.
  w.Step(kDt);
  ASSERT_FALSE(w.Events().empty());
  const ContactEvent& end = w.Events().front();
  EXPECT_EQ(end.kind, ContactEvent::Kind::End);
  EXPECT_TRUE(end.a == block || end.b == block);
  EXPECT_EQ(end.a == block ? end.userA : end.userB, 100u);
  EXPECT_NEAR(w.Velocity(ball).x, -5.0f, 1e-3f);
}

TEST(PhysicsWorld, TriggerReportsOverlapWithoutPushing) {
  PhysicsWorld w;
  Box(w, {1, 0}, {0.25f, 0.25f}, 100, 0, true);
  BodyId ball = Ball(w, {0, 0}, {5, 0});
  std::vector<ContactEvent> ev;
  for (int i = 0; i < 60; ++i) {
    w.Step(kDt);
    // Events are read here step by step, because the contact point has to be compared with the
    // ball's position in the same step.
    for (const ContactEvent& e : w.Events()) {
      ev.push_back(e);
      if (e.kind == ContactEvent::Kind::Begin) {
        // The point lies inside both the ball and the trigger.
        EXPECT_LE(Vec2::Distance(e.point, w.Position(ball)), 0.1f + 1e-4f);
        EXPECT_GE(e.point.x, 0.75f - 1e-4f);
      }
    }
  }
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_TRUE(ev[0].trigger && ev[1].trigger);
  EXPECT_EQ(ev[0].kind, ContactEvent::Kind::Begin);
  EXPECT_EQ(ev[1].kind, ContactEvent::Kind::End);
  EXPECT_EQ(w.Velocity(ball), (Vec2{5, 0}));
  // The trigger ends at 1.25 and the ball's radius is 0.1, so past 1.35 the ball has left it
  // completely.
  EXPECT_GT(w.Position(ball).x, 1.35f);
}

TEST(PhysicsWorld, LayerMatrixDecidesWhetherBallsMeet) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    PhysicsWorld w;
    // The balls close the 1.8 between their surfaces at 8 units a second, which takes about 14 of
    // the 30 steps. Whether they meet thus depends on this setting alone.
    w.SetLayerCollision(kBallLayer, kBallLayer, collide);
    EXPECT_EQ(w.LayersCollide(kBallLayer, kBallLayer), collide);
    BodyId a = Ball(w, {-1, 0}, {4, 0}, 1);
    BodyId b = Ball(w, {1, 0}, {-4, 0}, 2);
    auto ev = StepAndCollect(w, 30);
    EXPECT_EQ(ev.empty(), !collide);
    EXPECT_EQ(w.Velocity(a).x < 0, collide);
    EXPECT_EQ(w.Velocity(b).x > 0, collide);
  }
  PhysicsWorld w;
  // The matrix is symmetric: setting the pair (3, 7) also answers for (7, 3), and leaves the pair
  // (3, 3) alone.
  w.SetLayerCollision(3, 7, false);
  EXPECT_FALSE(w.LayersCollide(7, 3));
  EXPECT_TRUE(w.LayersCollide(3, 3));
}

// Nothing moves in this test, so each Begin and End comes from a filter change alone. The ball
// rests inside the trigger, and one step after a change is enough for the contact to end or start
// again.
TEST(PhysicsWorld, ChangingLayersRefiltersTouchingContacts) {
  PhysicsWorld w;
  Box(w, {0, 0}, {0.5f, 0.5f}, 100, 0, true);
  BodyId ball = Ball(w, {0, 0}, {});
  w.Step(kDt);
  ASSERT_EQ(CountKind(w.Events(), ContactEvent::Kind::Begin, true), 1);

  w.SetLayerCollision(0, 5, false);
  w.SetLayer(ball, 5);
  w.Step(kDt);
  EXPECT_EQ(CountKind(w.Events(), ContactEvent::Kind::End, true), 1);

  w.SetLayer(ball, kBallLayer);
  w.Step(kDt);
  EXPECT_EQ(CountKind(w.Events(), ContactEvent::Kind::Begin, true), 1);

  // Changing the matrix under existing bodies works the same way.
  w.SetLayerCollision(0, kBallLayer, false);
  w.Step(kDt);
  EXPECT_EQ(CountKind(w.Events(), ContactEvent::Kind::End, true), 1);
}

TEST(PhysicsWorld, StaticBodiesMovedBetweenStepsKeepContactsRight) {
  PhysicsWorld w;
  BodyId block = Box(w, {5, 0}, {0.25f, 0.25f});
  BodyId ball = Ball(w, {0, 0}, {0, 5});
  w.Step(kDt);
  // The block's lower face lands at 0.75. The ball's top is near 0.18 after one step, so the two
  // do not overlap when the block arrives.
  w.SetTransform(block, {0, 1}, 0);  // step the block into the ball's path
  EXPECT_EQ(w.Position(block), (Vec2{0, 1}));
  auto ev = StepAndCollect(w, 60);
  EXPECT_EQ(CountKind(ev, ContactEvent::Kind::Begin, false), 1);
  EXPECT_LT(w.Velocity(ball).y, -4.99f);

  // A trigger moved onto a body long at rest (so it would have fallen asleep), then away.
  PhysicsWorld t;
  BodyId area = Box(t, {5, 5}, {0.3f, 0.3f}, 100, 0, true);
  Ball(t, {0, 0}, {});
  EXPECT_TRUE(StepAndCollect(t, 120).empty());
  // The trigger now spans -0.1 to 0.5 in x and covers the resting ball. The Begin is due in the
  // very next step, although the ball itself has not moved.
  t.SetTransform(area, {0.2f, 0}, 0);
  t.Step(kDt);
  EXPECT_EQ(CountKind(t.Events(), ContactEvent::Kind::Begin, true), 1);
  t.SetTransform(area, {-5, 0}, 0);
  t.Step(kDt);
  EXPECT_EQ(CountKind(t.Events(), ContactEvent::Kind::End, true), 1);
}

TEST(PhysicsWorld, RayCastFindsTheClosestVisibleCollider) {
  PhysicsWorld w;
  Box(w, {1, 0}, {0.25f, 0.25f}, 10, 0, true);  // trigger
  Box(w, {2, 0}, {0.25f, 0.25f}, 20, 0);
  Box(w, {4, 0}, {0.25f, 0.25f}, 40, 3);
  // Distances are in world units whatever the length of dir: {2, 0} still gives 1.75. The mask ~1u
  // drops layer 0, so the ray goes on to the box on layer 3 at 3.75. A box that holds the origin
  // is not hit. At x = 1000 a length of 1e-9 is lost in float rounding, so the ray has no extent
  // and finds nothing.
  struct Case {
    const char* name;
    Vec2 origin, dir;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    uint64_t user;  // 0: no hit
    float distance;
  } cases[] = {
      {"closest solid", {0, 0}, {2, 0}, 10, PhysicsWorld::kAllLayers, false, 20, 1.75f},
      {"layer masked out", {0, 0}, {1, 0}, 10, ~1u, false, 40, 3.75f},
      {"trigger when asked", {0, 0}, {1, 0}, 10, PhysicsWorld::kAllLayers, true, 10, 0.75f},
      {"starts inside", {2, 0}, {1, 0}, 10, PhysicsWorld::kAllLayers, false, 40, 1.75f},
      {"too short", {0, 0}, {1, 0}, 1.7f, PhysicsWorld::kAllLayers, false, 0, 0},
      {"miss", {0, 0}, {0, 1}, 10, PhysicsWorld::kAllLayers, true, 0, 0},
      {"zero direction", {0, 0}, {0, 0}, 10, PhysicsWorld::kAllLayers, true, 0, 0},
      {"no length at all", {0, 0}, {1, 0}, 1e-45f, PhysicsWorld::kAllLayers, true, 0, 0},
      {"too short to move the end", {1000, 0}, {1, 0}, 1e-9f, PhysicsWorld::kAllLayers, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = w.RayCast(c.origin, c.dir, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.user != 0);
    if (!hit) continue;
    EXPECT_EQ(hit->user, c.user);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The fraction is the share of maxDistance, for example 1.75 / 10 = 0.175.
    EXPECT_NEAR(hit->fraction, c.distance / c.maxDistance, 1e-5f);
    EXPECT_NEAR(hit->point.x, c.origin.x + c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
  }

  // Slanted hit: the normal is the face's, and reflecting continues the path.
  auto hit = w.RayCast({1.5f, -1}, {0.5f, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 20u);
  // The ray rises 0.75 while moving 0.375 sideways, so it meets the lower face at x = 1.875,
  // inside the box's 1.75 to 2.25.
  EXPECT_NEAR(hit->point.y, -0.25f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, -1.0f, 1e-5f);
  Vec2 out = Vec2::Reflect(Vec2{0.5f, 1}.Normalized(), hit->normal);
  EXPECT_LT(out.y, 0);
}

TEST(PhysicsWorld, OverlapCircleTestsShapesNotCentres) {
  PhysicsWorld w;
  BodyId first = Box(w, {1, 1}, {0.25f, 0.25f}, 1);       // corner at 1.06, centre at 1.41
  Box(w, {-1, -1}, {0.25f, 0.25f}, 2, 4);                 // same reach, masked-out layer
  Box(w, {0, 1.355f}, {0.5f, 0.25f}, 3);                  // face 5 mm outside: inside its skin only
  Box(w, {0, -0.9f}, {0.25f, 0.25f}, 4, 0, true);         // trigger
  Walls(w, 1.0f, 2.0f, 5);                                // four segments, one collider
  Box(w, {-1.2f, 0}, {0.25f, 0.25f}, 6);                  // created last, lowest x

  auto users = [&](float r, uint32_t mask, bool triggers) {
    std::vector<ShapeHit> out{{}};  // stale content must go
    w.OverlapCircle({0, 0}, r, mask, out, triggers);
    std::vector<uint64_t> u;
    for (const ShapeHit& h : out) u.push_back(h.user);
    return u;
  };
  const uint32_t noLayer4 = ~(1u << 4);
  // The walls at x = -1 and x = 1 are both within 1.1, yet user 5 is listed once, because hits are
  // counted by collider and not by segment. Box 3 starts at 1.105 and must stay out.
  EXPECT_EQ(users(1.1f, noLayer4, false), (std::vector<uint64_t>{1, 5, 6}));
  EXPECT_EQ(users(1.1f, PhysicsWorld::kAllLayers, true), (std::vector<uint64_t>{1, 2, 4, 5, 6}));
  EXPECT_EQ(users(0.5f, PhysicsWorld::kAllLayers, false), (std::vector<uint64_t>{}));

  // Order follows creation, not slot reuse.
  w.DestroyBody(first);
  Box(w, {1, 1}, {0.25f, 0.25f}, 7);
  EXPECT_EQ(users(1.1f, noLayer4, false), (std::vector<uint64_t>{5, 6, 7}));
}

TEST(PhysicsWorld, DisabledBodiesTakePartInNothing) {
  PhysicsWorld w;
  BodyId block = Box(w, {1, 0}, {0.25f, 0.25f}, 100);
  w.SetEnabled(block, false);
  EXPECT_FALSE(w.IsEnabled(block));
  BodyId ball = Ball(w, {0, 0}, {5, 0});
  auto ev = StepAndCollect(w, 30);
  EXPECT_TRUE(ev.empty());
  EXPECT_GT(w.Position(ball).x, 2.0f);
  // The mask 1u limits the ray to layer 0. Without it the ball, by now near x = 2.5 on layer 1,
  // would be hit.
  EXPECT_FALSE(w.RayCast({0, 0}, {1, 0}, 10, 1u));
  std::vector<ShapeHit> out;
  w.OverlapCircle({1, 0}, 0.5f, PhysicsWorld::kAllLayers, out);
  EXPECT_TRUE(out.empty());

  w.SetEnabled(block, true);
  EXPECT_TRUE(w.RayCast({0, 0}, {1, 0}, 10, 1u));

  // Enabling a trigger over a body is seen by the very next step; disabling ends it.
  BodyId area = Box(w, w.Position(ball), {0.3f, 0.3f}, 200, 0, true);
  // Disabled before any step has run, so the overlap with the ball is never reported. The ball is
  // stopped too, or it would leave the area before the trigger is enabled.
  w.SetEnabled(area, false);
  w.SetVelocity(ball, {});
  EXPECT_TRUE(StepAndCollect(w, 5).empty());
  w.SetEnabled(area, true);
  w.Step(kDt);
  EXPECT_EQ(CountKind(w.Events(), ContactEvent::Kind::Begin, true), 1);
  w.SetEnabled(area, false);
  w.Step(kDt);
  EXPECT_EQ(CountKind(w.Events(), ContactEvent::Kind::End, true), 1);
}

// Freezing stops the ball: its earlier speed of 3 is gone, gravity does not move it and a hit does
// not push it. It still takes part in collisions, so the other ball bounces off.
TEST(PhysicsWorld, FrozenBodyStaysPut) {
  PhysicsWorld w;
  w.SetGravity({0, -10});
  BodyId ball = Ball(w, {0, 0}, {3, 0});
  w.SetFrozen(ball, true);
  w.SetVelocity(ball, {0, 5});  // ignored while frozen
  BodyId hitter = Ball(w, {-0.4f, 0}, {6, 0}, 2, 0);  // other layer, so they meet
  auto ev = StepAndCollect(w, 30);
  EXPECT_EQ(CountKind(ev, ContactEvent::Kind::Begin, false), 1);
  EXPECT_EQ(w.Position(ball), Vec2{});
  EXPECT_EQ(w.Velocity(ball), Vec2{});
  EXPECT_LT(w.Velocity(hitter).x, -5.8f);  // as off a wall (gravity tilts the hit a little)

  w.SetFrozen(ball, false);
  w.SetVelocity(ball, {0, 5});
  w.Step(kDt);
  EXPECT_GT(w.Position(ball).y, 0.0f);
}

TEST(PhysicsWorld, SameInputsGiveIdenticalResults) {
  auto run = [] {
    PhysicsWorld w;
    // The balls start 0.15 apart but are 0.2 wide. With this pair switched off they overlap
    // without pushing each other.
    w.SetLayerCollision(kBallLayer, kBallLayer, false);
    Walls(w, 1.9f, 4.0f);
    for (int i = 0; i < 12; ++i) Box(w, {-1.5f + 0.6f * (i % 6), 1.0f + 0.7f * (i / 6)}, {0.25f, 0.25f});
    uint32_t seed = 12345;
    std::vector<BodyId> balls;
    for (int i = 0; i < 20; ++i) {
      // The multiplication wraps at 32 bits, which is well defined for unsigned values, so the
      // angles are the same in both runs.
      seed = seed * 1664525u + 1013904223u;
      // The upper 24 bits fit a float exactly. Divided by 2^24 they give a value from 0 up to but
      // not including 1, which is then scaled to a full turn.
      float a = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 * kPi;
      balls.push_back(Ball(w, {-1.5f + 0.15f * i, -3.0f}, Vec2{std::cos(a), std::sin(a)} * 9.0f));
    }
    std::vector<Vec2> pos;
    for (int s = 0; s < 600; ++s) {
      w.Step(kDt);
      // The id is written by hand and so depends on the order of creation: the walls come first,
      // then the boxes. Creating another body before them would move something else. The height
      // drops from 1.0 at s = 0 to -4.0 at s = 500.
      if (s % 100 == 0) w.SetTransform(BodyId{1, 1}, {-1.5f, 1.0f - 0.01f * s}, 0);  // a block moving
    }
    for (BodyId b : balls) pos.push_back(w.Position(b));
    return pos;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
