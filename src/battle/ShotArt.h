// The pictures of the aim preview, the special shots, the spells and the pick-ups, and
// the mana offer panel, drawn in code.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {
void RegisterShotArt(engine::ArtRegistry& art);
}
