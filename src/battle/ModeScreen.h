// The endless and classic battles' own parts of the battle scene: the field's mode rules
// (built before the level generator, which reads them), and the run with its texts (built
// last, over the bar and the defeat panel the campaign's builder made).
#pragma once

#include "battle/BattleEntry.h"

namespace engine {
class World;
}

namespace game {

class GameHelper;

// Whether the battle is one of the two modes beside the campaign.
bool IsModeBattle(BattleEntry::Kind k);
void BuildFieldMode(engine::World& w, BattleEntry::Kind k);
void BuildModeRun(engine::World& w, GameHelper& gh, BattleEntry::Kind k);

}  // namespace game
