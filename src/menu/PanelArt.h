// Pictures of the upgrades, achievements and settings panels (PanelArt.cpp).
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {

void RegisterPanelArt(engine::ArtRegistry& art);

}  // namespace game
