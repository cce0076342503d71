// The pieces the menu scene is put together from, each in its own file. Scene building
// only; positions in design units (1080 x 1920, origin lower left).
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

class MultPanel;

// The campaign map (LevelSelect): the scrolling column of level buttons, the play button,
// the level-4 reward and the mode buttons.
void BuildLevelMap(engine::World& w, engine::GameObject& canvas);
// The menu's own panels: the energy advert offer, the rating prompt, the title, the
// loading panel of the battle, skins, other games and the quit question.
void BuildMenuDialogs(engine::World& w, MultPanel& menu, engine::GameObject& canvas);

}  // namespace game
