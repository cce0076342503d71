// The level generator: lays out the opening rows, adds a row drawn from the level tier's
// table after each turn, brings the boss at the end of the level, and steps everything it
// has created one row down at the physics step.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class FieldMatch;
class FieldMode;
class InvHelper;

class BlockSpawner : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(BlockSpawner)

  // One band of a tier table: draws lo..hi (inclusive) give `index`; kKeep keeps the
  // previous draw.
  struct Band {
    int lo, hi, index;
  };
  static constexpr int kKeep = -1;
  static constexpr int kTiers = 5;

  bool Step_Game = false;      // a step-down is ordered and not finished
  float BlockCount_Null = 0;   // empty cells of the current row pass

  void FirstSpawnRowOfBlocks();
  void SpawnRowOfBlocks();
  void Block_Move_Down();
  void SpawnBossOfBlocks();
  void Level_Genegator_1();
  void LayoutChoice();
  void Roll_IndexBlock_1();
  void Roll_IndexBlock_2();
  void Roll_IndexBlock_3();
  void Roll_IndexBlock_4();
  void Roll_IndexBlock_5();
  void Boss_Roll_IndexBlock();
  engine::Vec2 GetPosition(int i) const;
  engine::Vec2 GetBossPosition(int i);
  void Move_Down_Block();
  void Move_Down_Block_Anim();

  // Filled by the scene builder.
  void SetBlockTemplates(std::vector<engine::Template> t) { blockTemplates = std::move(t); }
  void SetBossTemplates(std::vector<engine::Template> t) { Boss_block_Templates = std::move(t); }
  // Pick-ups (BlockSpawnerBonus.cpp): every Bonus_Every_Rows rows one of them, in turn,
  // takes a free cell of the row. They step down with the field but are no blocks: they
  // are not counted in the controller's Box_Count, so they never hold up a victory.
  void SetBonusTemplates(std::vector<engine::Template> t) { bonusTemplates = std::move(t); }
  void PlaceBonus();

  // The band table of tier 1..5.
  static std::span<const Band> TierTable(int tier);
  // The template index a draw r (0..99) gives in `tier`, or kKeep.
  static int IndexForDraw(int tier, int r);

  // Read access for the launcher, tests and the driver.
  int CurrentBlockIndex() const { return BlockIndex; }
  const std::vector<engine::ObjectRef>& Spawned() const { return blocksSpawned; }
  std::size_t TemplateCount() const { return blockTemplates.size(); }
  const std::vector<engine::Template>& BlockTemplates() const { return blockTemplates; }
  const std::vector<engine::Template>& BossTemplates() const { return Boss_block_Templates; }
  float RowPitch() const { return distanceBetweenBlocks; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Describe(engine::Inspector& in) override;

 private:
  bool stepping_ = false;  // a step-down has begun moving: it runs to its end
  engine::Routine Step_Start();
  void Roll(int tier);
  // The campaign and the two other modes make rows; a battle of no mode at all makes none.
  bool MakesRows() const;
  void Spawn(const engine::Template& t, engine::Vec2 at);

  FieldMatch* _GameHelper = nullptr;
  InvHelper* _InvHelper = nullptr;
  FieldMode* _FieldMode = nullptr;  // endless or classic only
  std::vector<engine::Template> blockTemplates;
  std::vector<engine::Template> Boss_block_Templates;
  int How_Boss_Blocks = 1;
  float Boss_distanceBetweenBlocks = 1.2f;
  int How_Many_Blocks = 7;
  float distanceBetweenBlocks = 0.55f;
  int BlockIndex = 0;
  std::vector<engine::ObjectRef> blocksSpawned;
  float movementSpeed = 1.73f;
  std::vector<engine::Template> bonusTemplates;
  std::vector<int> freeCells;  // columns of the row just drawn that stayed empty
  float Bonus_Every_Rows = 0;  // 0: no pick-ups
  float Rows_Since_Bonus = 0;
  int bonusTurn = 0;
};

}  // namespace game
