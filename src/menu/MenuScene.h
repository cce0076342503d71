// The menu scene (index 1) and the boot scene (index 0), built in code; their tuning values
// come from the scene-values file afterwards.
#pragma once

namespace engine {
class World;
class ArtRegistry;
}  // namespace engine

namespace game {

void BuildMenuScene(engine::World& w);
void BuildBootScene(engine::World& w);
// The pictures of the menu and boot scenes.
void RegisterMenuArt(engine::ArtRegistry& art);

}  // namespace game
