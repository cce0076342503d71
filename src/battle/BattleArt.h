// The pictures of the battle screen, drawn in code: launcher, marker, the player's figure,
// balls, walls, the interface icons, the wave progress marks, the alert and bottom lines
// and the pause panel.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {
void RegisterBattleArt(engine::ArtRegistry& art);
}
