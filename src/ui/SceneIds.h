// The game's scenes by index, as game/GameScenes.cpp registers them and as the boot
// scene, the menu, the battle, autoplay and the career load them.
#pragma once

namespace game {

inline constexpr int kBootScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kBattleScene = 2;

}  // namespace game
