// The installed game's icons: "app_icon" (a rounded plate, transparent corners) and
// "app_icon_maskable" (full bleed, the drawing inside the middle circle that every launcher's
// mask keeps), both in the game's palette. Drawn into files when the web app is built.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {

void RegisterAppIconArt(engine::ArtRegistry& art);

}  // namespace game
