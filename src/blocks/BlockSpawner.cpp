/*
 * Creates rows of blocks or bosses at its own height and moves what it has spawned down. A row is
 * drawn column by column: one draw decides between a gap and a block, a tier table usually turns a
 * second draw into BlockIndex, and Spawn creates the object and remembers it in blocksSpawned.
 * Later rows and bosses only raise Step_Game; FixedUpdate carries out the move once the match
 * allows it, and Step_Start lowers the flag. The opening rows are the exception and are moved at
 * once.
 */
#include "blocks/BlockSpawner.h"

#include "blocks/FieldMatch.h"
#include "blocks/FieldMode.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

using Band = BlockSpawner::Band;
constexpr int K = BlockSpawner::kKeep;

// The five tier tables; each band covers lo..hi of a draw from 0 to 99.
constexpr std::array kTier1{Band{0, 60, 0}, Band{61, 70, 1}, Band{71, 99, 2}};
constexpr std::array kTier2{Band{0, 50, 0},  Band{51, 60, 1}, Band{61, 70, 2}, Band{71, 78, 3},
                            Band{79, 86, 4}, Band{87, 93, 5}, Band{94, 99, 6}};
constexpr std::array kTier3{Band{0, 25, 0},  Band{26, 50, 1},  Band{51, 60, 2},  Band{61, 64, 3},  Band{65, 68, 4},
                            Band{69, 72, 5}, Band{73, 80, 6},  Band{81, 84, 7},  Band{85, 88, 8},  Band{89, 92, 9},
                            Band{93, 96, 10}, Band{97, 98, 11}, Band{99, 99, 12}};
// Tier 3 with index 13 taking 21..25 from index 0.
constexpr std::array kTier4{Band{0, 20, 0},  Band{21, 25, 13}, Band{26, 50, 1},  Band{51, 60, 2},  Band{61, 64, 3},
                            Band{65, 68, 4}, Band{69, 72, 5},  Band{73, 80, 6},  Band{81, 84, 7},  Band{85, 88, 8},
                            Band{89, 92, 9}, Band{93, 96, 10}, Band{97, 98, 11}, Band{99, 99, 12}};
// 86..90 names no template: such a draw keeps the previous index.
constexpr std::array kTier5{Band{0, 10, 0},   Band{11, 20, 1},  Band{21, 25, 2},  Band{26, 30, 3},  Band{31, 35, 4},
                            Band{36, 40, 5},  Band{41, 45, 6},  Band{46, 50, 7},  Band{51, 55, 8},  Band{56, 60, 9},
                            Band{61, 65, 10}, Band{66, 70, 11}, Band{71, 75, 12}, Band{76, 80, 13}, Band{81, 85, 14},
                            Band{86, 90, K},  Band{91, 95, 15}, Band{96, 99, 16}};

constexpr std::array<float, 3> kBossFactors{0.45f, 0.92f, 1.38f};
constexpr float kStepWait = 0.3f;  // seconds of scaled time one step-down lasts

}  // namespace

std::span<const Band> BlockSpawner::TierTable(int tier) {
  switch (tier) {
    case 1: return kTier1;
    case 2: return kTier2;
    case 3: return kTier3;
    case 4: return kTier4;
    case 5: return kTier5;
    default: return {};
  }
}

// Takes the first band holding the draw, both ends included. In tier 2 a draw of 75 falls in
// 71..78 and gives index 3; in tier 5 a draw of 88 gives kKeep, as does a tier without a table.
int BlockSpawner::IndexForDraw(int tier, int r) {
  for (const Band& b : TierTable(tier))
    if (r >= b.lo && r <= b.hi) return b.index;
  return kKeep;
}

void BlockSpawner::Awake() {
  engine::World& w = world();
  _InvHelper = w.FindObjectOfType<InvHelper>();
  _GameHelper = w.FindObjectOfType<FieldMatch>();
  _FieldMode = w.FindObjectOfType<FieldMode>();
}

bool BlockSpawner::MakesRows() const { return _FieldMode || (_InvHelper && _InvHelper->Сampaign_Mode); }

void BlockSpawner::Start() { FirstSpawnRowOfBlocks(); }

// Each row is made at the spawner's height and then all rows so far drop one pitch, so the three
// end 3, 2 and 1 pitches below it and the spawner's own line is free for the next row.
void BlockSpawner::FirstSpawnRowOfBlocks() {
  if (!MakesRows()) return;
  for (int row = 0; row < 3; ++row) {
    Level_Genegator_1();
    Move_Down_Block();
  }
}

void BlockSpawner::SpawnRowOfBlocks() {
  if (MakesRows()) Level_Genegator_1();
  Step_Game = true;
  if (!_GameHelper) return;
  // Raised before the test below, so with TrainingCount 1 the call that takes the count from 1 to
  // 2 is the one that runs TutorialCheck.
  _GameHelper->Stages_Count += 1;
  float training = _InvHelper ? _InvHelper->TrainingCount : 0.0f;
  if ((training == 1.0f && _GameHelper->Stages_Count == 2.0f) ||
      (training == 2.0f && _GameHelper->Stages_Count == 5.0f))
    _GameHelper->TutorialCheck();
}

void BlockSpawner::Block_Move_Down() {
  Step_Game = true;
  if (_GameHelper) _GameHelper->Stages_Count += 1;
}

void BlockSpawner::SpawnBossOfBlocks() {
  for (int i = 0; i < How_Boss_Blocks; ++i) {
    Boss_Roll_IndexBlock();
    if (BlockIndex >= 0 && static_cast<std::size_t>(BlockIndex) < Boss_block_Templates.size())
      Spawn(Boss_block_Templates[static_cast<std::size_t>(BlockIndex)], GetBossPosition(i));
  }
  Step_Game = true;
  if (_GameHelper) _GameHelper->Stages_Count += 1;
}

void BlockSpawner::Level_Genegator_1() {
  engine::Random& rng = *world().platform().random;
  const bool campaign = MakesRows();
  BlockCount_Null = 0;
  freeCells.clear();
  for (int i = 0; i < How_Many_Blocks; ++i) {
    // Draws 0 to 39 leave the column empty and 40 to 99 fill it, so about four columns in ten are
    // gaps.
    if (rng.Range(0, 100) >= 40) {
      if (campaign) LayoutChoice();
      if (BlockIndex >= 0 && static_cast<std::size_t>(BlockIndex) < blockTemplates.size())
        Spawn(blockTemplates[static_cast<std::size_t>(BlockIndex)], GetPosition(i));
      continue;
    }
    BlockCount_Null += 1;
    freeCells.push_back(i);
    if (BlockCount_Null >= static_cast<float>(How_Many_Blocks)) {
      // A row with no object at all is drawn again from the first column.
      world().platform().log->Write("Rerol");
      BlockCount_Null = 0;
      freeCells.clear();
      // The loop's own increment brings this back to column 0. Every column was a gap when this
      // runs, so there is no spawned block to take back.
      i = -1;
    }
  }
  PlaceBonus();
}

// Box_Count goes up once for each object made here, blocks and bosses alike. The movers check the
// stored reference before use, since a block may be destroyed while still listed.
void BlockSpawner::Spawn(const engine::Template& t, engine::Vec2 at) {
  engine::GameObject& o = world().Instantiate(t, at);
  if (_GameHelper) _GameHelper->Box_Count += 1;
  blocksSpawned.emplace_back(&o);
}

void BlockSpawner::LayoutChoice() {
  if (_FieldMode) {
    // Classic rows are plain blocks; endless rows climb the tiers with the wave.
    if (_FieldMode->kind == FieldMode::Kind::Classic) BlockIndex = 0;
    else Roll(FieldMode::Tier(_FieldMode->rules, _GameHelper ? _GameHelper->Stages_Count : 1.0f));
    return;
  }
  switch (_InvHelper ? engine::SaturatingCast<int>(_InvHelper->Level_Layout) : 0) {
    case 1: Roll_IndexBlock_1(); break;
    case 2: Roll_IndexBlock_2(); break;
    case 3: Roll_IndexBlock_3(); break;
    case 4: Roll_IndexBlock_4(); break;
    case 5: Roll_IndexBlock_5(); break;
    default: break;  // an unknown tier keeps the last index
  }
}

// BlockIndex outlives the cell and the row, so a draw that gives kKeep repeats the index chosen
// last.
void BlockSpawner::Roll(int tier) {
  int index = IndexForDraw(tier, world().platform().random->Range(0, 100));
  if (index != kKeep) BlockIndex = index;
}

void BlockSpawner::Roll_IndexBlock_1() { Roll(1); }
void BlockSpawner::Roll_IndexBlock_2() { Roll(2); }
void BlockSpawner::Roll_IndexBlock_3() { Roll(3); }
void BlockSpawner::Roll_IndexBlock_4() { Roll(4); }
void BlockSpawner::Roll_IndexBlock_5() { Roll(5); }

void BlockSpawner::Boss_Roll_IndexBlock() {
  // With no boss templates there is no valid index to draw; SpawnBossOfBlocks checks the range
  // again before it uses the result.
  BlockIndex = world().platform().random->Range(0, static_cast<int>(Boss_block_Templates.size()));
}

engine::Vec2 BlockSpawner::GetPosition(int i) const {
  engine::Vec2 p = object().Position();
  return {p.x + distanceBetweenBlocks * static_cast<float>(i), p.y};
}

// The boss's number plays no part: one of three factors is drawn. With Boss_distanceBetweenBlocks
// at 2 the offsets from the spawner are 0.9, 1.84 and 2.76.
engine::Vec2 BlockSpawner::GetBossPosition(int /*i*/) {
  int k = world().platform().random->Range(0, 3);
  engine::Vec2 p = object().Position();
  return {p.x + kBossFactors[static_cast<std::size_t>(k)] * Boss_distanceBetweenBlocks, p.y};
}

void BlockSpawner::Move_Down_Block() {
  for (auto& ref : blocksSpawned)
    if (engine::GameObject* o = ref.Get(); o && !o->Destroyed())
      o->SetPosition(o->Position() - engine::Vec2{0.0f, distanceBetweenBlocks});
}

// The target is worked out anew from the present position, so one call moves a block by `step`,
// capped at one pitch. The length of a whole step-down therefore comes from movementSpeed and the
// time the calls cover: at speed 2 over 0.3 s, roughly 0.6. Change the speed, the pitch and
// kStepWait together.
void BlockSpawner::Move_Down_Block_Anim() {
  float step = world().time().deltaTime * movementSpeed;
  for (auto& ref : blocksSpawned)
    if (engine::GameObject* o = ref.Get(); o && !o->Destroyed()) {
      engine::Vec2 p = o->Position();
      o->SetPosition(engine::Vec2::MoveTowards(p, p - engine::Vec2{0.0f, distanceBetweenBlocks}, step));
    }
}

void BlockSpawner::FixedUpdate() {
  if (!Step_Game) {
    stepping_ = false;
    return;
  }
  // A step-down waits for the aiming phase to begin; once begun it runs its whole 0.3 s
  // even if a shot is fired meanwhile, or the rows would end up closer than their pitch.
  if (stepping_ || (_GameHelper && _GameHelper->LevelComplete && _GameHelper->PlayGame)) {
    stepping_ = true;
    // Reached on every physics step while the step-down lasts, so each start adds one small move.
    // The first routine to wake after kStepWait clears Step_Game and so ends the movement.
    StartRoutine(Step_Start());
  }
}

engine::Routine BlockSpawner::Step_Start() {
  Move_Down_Block_Anim();
  co_await engine::Seconds{kStepWait};
  Step_Game = false;
  stepping_ = false;
}

// The operations run the live methods with their side effects; SpawnRowOfBlocks, for one, raises
// Stages_Count when a match is present.
void BlockSpawner::Describe(engine::Inspector& in) {
  in.Field("Step_Game", Step_Game);
  in.Field("BlockCount_Null", BlockCount_Null);
  in.Field("Bonus_Every_Rows", Bonus_Every_Rows, {0, 1000});
  in.Field("Rows_Since_Bonus", Rows_Since_Bonus);
  in.Op("FirstSpawnRowOfBlocks", [this] { FirstSpawnRowOfBlocks(); });
  in.Op("SpawnRowOfBlocks", [this] { SpawnRowOfBlocks(); });
  in.Op("Block_Move_Down", [this] { Block_Move_Down(); });
  in.Op("SpawnBossOfBlocks", [this] { SpawnBossOfBlocks(); });
  in.Op("Level_Genegator_1", [this] { Level_Genegator_1(); });
  in.Op("LayoutChoice", [this] { LayoutChoice(); });
  in.Op("Roll_IndexBlock_1", [this] { Roll_IndexBlock_1(); });
  in.Op("Roll_IndexBlock_2", [this] { Roll_IndexBlock_2(); });
  in.Op("Roll_IndexBlock_3", [this] { Roll_IndexBlock_3(); });
  in.Op("Roll_IndexBlock_4", [this] { Roll_IndexBlock_4(); });
  in.Op("Roll_IndexBlock_5", [this] { Roll_IndexBlock_5(); });
  in.Op("Boss_Roll_IndexBlock", [this] { Boss_Roll_IndexBlock(); });
  in.Op("Move_Down_Block", [this] { Move_Down_Block(); });
  in.Op("Move_Down_Block_Anim", [this] { Move_Down_Block_Anim(); });
}

}  // namespace game
