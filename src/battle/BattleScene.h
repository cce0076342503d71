// The battle scene (index 2): camera, walls, launcher with its muzzle and marker, the
// player's figure, the level generator, the sound board, the counters, the match
// controller and the battle screen laid out for a portrait phone.
#pragma once

namespace engine {
class World;
}

namespace game {

void BuildBattleScene(engine::World& world);

}  // namespace game
