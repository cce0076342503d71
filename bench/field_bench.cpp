// Cost of the field's busiest moments: laying out a row, a frame of a full field during a
// step-down (every block watching its lines and showing its number), and a blast among
// packed blocks.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/GameHelper.h"
#include "bench_world.h"
#include "blocks/BlockExplosion.h"
#include "blocks/BlockSpawner.h"
#include "blocks/FieldSetup.h"
#include "blocks/Health_Block.h"
#include "progression/InvHelper.h"
#include "ui/ScreenShake.h"

namespace {

struct Field : bench::BenchWorld {
  explicit Field(float tier) : BenchWorld(42) {
    inv = &world->Create("InvHelper").Add<game::InvHelper>();
    inv->Сampaign_Mode = true;
    inv->Level_Layout = tier;
    gh = &world->Create("GameHelper").Add<game::GameHelper>();
    gh->PlayerLife = 1000;
    world->Create("Camera").Add<game::ScreenShake>();  // found early, as in the battle scene
    spawner = game::BuildBlockSpawner(*world).Get<game::BlockSpawner>();
    world->Frame(1.0f / 60.0f);
  }
  void ClearField() {
    for (auto* h : world->FindObjectsOfType<game::Health_Block>()) world->Destroy(h->ThisBlockObject);
    world->Frame(1.0f / 60.0f);
  }

  game::InvHelper* inv = nullptr;
  game::GameHelper* gh = nullptr;
  game::BlockSpawner* spawner = nullptr;
};

void BM_RowPass(benchmark::State& state) {
  Field f(static_cast<float>(state.range(0)));
  f.log.Drain();
  int rows = 0;
  for (auto _ : state) {
    f.spawner->Level_Genegator_1();
    if (++rows == 12) {
      state.PauseTiming();
      f.ClearField();
      rows = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RowPass)->Arg(1)->Arg(5);

// A frame of a field of eleven rows while it steps down: the generator's move, the
// physics sync of every block, and every block's per-frame watch.
void BM_FullFieldStepFrame(benchmark::State& state) {
  Field f(5);
  for (int i = 0; i < 8; ++i) {
    f.spawner->Level_Genegator_1();
    f.spawner->Move_Down_Block();
  }
  f.gh->PlayGame = true;
  f.gh->LevelComplete = true;
  std::vector<std::pair<engine::ObjectRef, engine::Vec2>> start;
  for (auto& r : f.spawner->Spawned())
    if (auto* o = r.Get()) start.emplace_back(r, o->Position());
  for (auto _ : state) {
    f.spawner->Block_Move_Down();
    f.world->Frame(1.0f / 60.0f);
    state.PauseTiming();
    for (auto& [r, p] : start)  // back to the start, so the field never reaches the lines
      if (auto* o = r.Get()) o->SetPosition(p);
    state.ResumeTiming();
  }
  state.counters["blocks"] = static_cast<double>(f.world->FindObjectsOfType<game::Health_Block>().size());
}
BENCHMARK(BM_FullFieldStepFrame);

// One blast in the middle of a packed field of plain blocks, through the physics query.
void BM_Blast(benchmark::State& state) {
  Field f(1);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 7; ++col)
      f.world->Instantiate(f.spawner->BlockTemplates()[0], {-1.65f + 0.55f * col, 2.0f - 0.55f * row});
  f.world->Frame(1.0f / 60.0f);
  auto blocks = f.world->FindObjectsOfType<game::Health_Block>();
  for (auto* h : blocks) h->Hp_Block = 1e9f;  // nothing breaks: every run sees the same field
  engine::Vec2 centre = blocks[blocks.size() / 2]->object().Position();
  int hit = 0;
  for (auto _ : state) hit = game::BlockExplosion::Burst(*f.world, {centre, 1.0f, 1.0f, 1u << 8, true, nullptr});
  state.counters["blocks_hit"] = hit;
}
BENCHMARK(BM_Blast);

}  // namespace
