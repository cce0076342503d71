// The pictures of the ball looks, drawn in code: each look's ball for the battle, and the
// ball with its trail for the menu's Looks panel. The classic look's ball is "ball"
// (BattleArt), drawn as it always was.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {
void RegisterBallLookArt(engine::ArtRegistry& art);
}
