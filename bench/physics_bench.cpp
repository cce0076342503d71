// Cost of one fixed physics step and of queries in a full field: 200 balls, 100 blocks.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "blocks/PhysicsLayers.h"
#include "platform/physics/physics.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ColliderDesc;
using engine::PhysicsWorld;
using engine::Vec2;

// The field is centred on the origin, so x runs from -1.925 to 1.925 and y from -4 to 4. The width
// is seven columns of 0.55.
constexpr float kHalfW = 3.85f / 2, kHalfH = 8.0f / 2;
constexpr int kBallLayer = 1;

// A xorshift generator with a fixed start, so each run builds the same field. The state must not
// be zero, because shifts and xors would then keep it at zero.
struct Rng {
  uint32_t s = 2463534242u;
  float Next() {  // [0, 1)
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24. Dividing
    // all 32 bits could round up to 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

enum class Layout { Scatter, Grid };

// Builds walls, then blocks, then balls. The order matters because each ball's starting point is
// tested against what already stands.
struct Field {
  PhysicsWorld world;
  std::vector<Vec2> blockCentres;

  Field(int balls, Layout layout) {
    Rng rng;
    // Balls pass through one another, so they may also start overlapped.
    world.SetLayerCollision(kBallLayer, kBallLayer, false);

    BodyId walls = world.CreateBody({});
    ColliderDesc wall;
    wall.shape = ColliderDesc::Shape::Edge;
    // The loop flag adds the fourth side, from the last corner back to the first.
    wall.points = {{-kHalfW, -kHalfH}, {kHalfW, -kHalfH}, {kHalfW, kHalfH}, {-kHalfW, kHalfH}};
    wall.loop = true;
    wall.material = {0.0f, 1.0f};
    world.AddCollider(walls, wall);

    ColliderDesc block;
    block.halfSize = {0.25f, 0.25f};
    block.material = {0.0f, 1.0f};
    auto addBlock = [&](Vec2 c) {
      BodyDesc bd;
      bd.position = c;
      // Read before the push below, so the first block gets 1000 and block i gets 1000 + i.
      bd.user = 1000 + blockCentres.size();
      world.AddCollider(world.CreateBody(bd), block);
      blockCentres.push_back(c);
    };
    if (layout == Layout::Scatter) {
      // 100 blocks of 0.5 x 0.5 cover four fifths of the field's area, so no grid leaves
      // room to fly: scatter them (overlaps allowed), which leaves small pockets where
      // balls hit something nearly every step. The worst case.
      for (int i = 0; i < 100; ++i) {
        addBlock({rng.Range(-kHalfW + 0.25f, kHalfW - 0.25f), rng.Range(-kHalfH + 0.25f, kHalfH - 0.25f)});
      }
    } else {
      // The game's grid: 7 columns at a 0.55 pitch, rows from the top down to mid-field,
      // seven cells in ten occupied.
      for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 7; ++col) {
          // Column centres run from -1.65 to 1.65 and row centres from 3.5 down to -1.45. A number
          // is drawn for each of the 70 cells, which fills about 49 of them.
          if (rng.Next() < 0.7f) addBlock({-kHalfW + 0.275f + 0.55f * col, kHalfH - 0.5f - 0.55f * row});
        }
      }
    }

    ColliderDesc ball;
    ball.shape = ColliderDesc::Shape::Circle;
    ball.radius = 0.1f;
    ball.material = {0.0f, 1.0f};
    for (int i = 0; i < balls; ++i) {
      BodyDesc bd;
      bd.type = BodyType::Dynamic;
      bd.bullet = true;
      bd.layer = kBallLayer;
      std::vector<engine::ShapeHit> inside;
      // Draws again until the spot is free, so the layout must leave at least one pocket for a
      // ball. The probe is 0.01 wider than the ball, which keeps it from starting in contact.
      do {  // start clear of blocks and walls
        bd.position = {rng.Range(-kHalfW + 0.1f, kHalfW - 0.1f), rng.Range(-kHalfH + 0.1f, kHalfH - 0.1f)};
        world.OverlapCircle(bd.position, 0.11f, ~(1u << kBallLayer), inside);  // balls may overlap
      } while (!inside.empty());
      BodyId id = world.CreateBody(bd);
      world.AddCollider(id, ball);
      float speed = rng.Range(8.0f, 10.0f);
      float a = rng.Range(0.0f, 2.0f * engine::kPi);
      world.SetVelocity(id, Vec2{std::cos(a), std::sin(a)} * speed);
      // Holds the ball at its launch speed, so the load does not fade as the run goes on.
      world.SetKeepSpeed(id, speed);
    }
  }
};

void StepBench(benchmark::State& state, Layout layout) {
  Field f(200, layout);
  // One simulated second, outside the timed loop.
  for (int i = 0; i < 60; ++i) f.world.Step(1.0f / 60.0f);  // let the balls spread out
  std::size_t events = 0;
  for (auto _ : state) {
    f.world.Step(1.0f / 60.0f);
    events += f.world.Events().size();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["blocks"] = static_cast<double>(f.blockCentres.size());
  state.counters["events/step"] = static_cast<double>(events) / n;
}
void BM_Step200Balls100Blocks(benchmark::State& state) { StepBench(state, Layout::Scatter); }
BENCHMARK(BM_Step200Balls100Blocks)->Unit(benchmark::kMicrosecond);
void BM_Step200BallsGameGrid(benchmark::State& state) { StepBench(state, Layout::Grid); }
BENCHMARK(BM_Step200BallsGameGrid)->Unit(benchmark::kMicrosecond);

void BM_RayCast100Blocks(benchmark::State& state) {
  Field f(0, Layout::Scatter);
  Rng rng;
  // The rays are made beforehand, so random numbers and trigonometry stay out of the timing. The
  // count is a power of two, which lets the mask 1023 wrap the index.
  std::vector<std::pair<Vec2, Vec2>> rays(1024);
  for (auto& r : rays) {
    float a = rng.Range(0.1f * engine::kPi, 0.9f * engine::kPi);  // upwards, as from the launcher
    // Starts 0.05 above the floor edge, so a ray does not begin on it.
    r = {{rng.Range(-1.75f, 1.75f), -kHalfH + 0.05f}, {std::cos(a), std::sin(a)}};
  }
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& r = rays[i++ & 1023];
    // The direction has length 1 and the field's diagonal is about 8.9, so a reach of 20 does not
    // end a ray inside the field.
    auto hit = f.world.RayCast(r.first, r.second, 20.0f);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RayCast100Blocks);

void BM_OverlapCircle100Blocks(benchmark::State& state) {
  Field f(0, Layout::Scatter);
  std::vector<engine::ShapeHit> out;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    // Centred on each block in turn, so a query covers at least that block: its corners lie about
    // 0.35 from the centre, well within 0.8. The result vector is reused across queries.
    f.world.OverlapCircle(f.blockCentres[i++ % f.blockCentres.size()], 0.8f, PhysicsWorld::kAllLayers, out);
    found += out.size();
  }
  state.counters["shapes/query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapCircle100Blocks);

}  // namespace
