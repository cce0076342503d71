// Where the level generator puts pick-ups: no draw of its own (the rows of a seed stay the
// rows they were), a free cell of every few rows, walking across the columns from turn to
// turn and alternating the kinds.
#include "blocks/BlockSpawner.h"

#include "blocks/FieldMode.h"

namespace game {

void BlockSpawner::PlaceBonus() {
  // Classic puts its one pick-up (a ball more) in every row.
  const float every = _FieldMode && _FieldMode->kind == FieldMode::Kind::Classic ? 1.0f : Bonus_Every_Rows;
  if (bonusTemplates.empty() || freeCells.empty() || every <= 0) return;
  Rows_Since_Bonus += 1;
  if (Rows_Since_Bonus < every) return;
  Rows_Since_Bonus = 0;
  const auto turn = static_cast<std::size_t>(bonusTurn++);
  const int column = freeCells[(turn * 3) % freeCells.size()];
  engine::GameObject& o = world().Instantiate(bonusTemplates[turn % bonusTemplates.size()], GetPosition(column));
  blocksSpawned.emplace_back(&o);  // moved down with the rows; not a block, not counted
}

}  // namespace game
