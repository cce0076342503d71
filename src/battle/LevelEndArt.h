// Pictures of the result panels, the gold box, the loading bar and the tutorial's pointer,
// drawn in code.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {
void RegisterLevelEndArt(engine::ArtRegistry& art);
}
