// The result panels of a battle (victory with its stars and confetti, defeat, the gold box
// plain or doubled through the advert) and the loading panel that leaves the battle, on a
// layer above every control. Wires them into the match controller. Scene building only.
#pragma once

namespace engine {
class World;
}

namespace game {
class GameHelper;
void BuildLevelEndScreen(engine::World& w, GameHelper& gh);
}
