// The tutorial's three prompts over the battle screen and the two control layers (spells,
// special shots) whose drawing order the prompts change. Wires them into the match
// controller. Scene building only.
#pragma once

namespace engine {
class World;
}

namespace game {
class GameHelper;
void BuildTutorialScreen(engine::World& w, GameHelper& gh);
}
