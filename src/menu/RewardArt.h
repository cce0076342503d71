// Pictures of the menu's rewards, drawn in code: the fortune wheel (face, pointer, hub),
// the five prizes, the chest (shut, open, its glow), celebration rays and a coin burst,
// and the shop's pack pictures and sale ribbon. Registered once at start.
#pragma once

namespace engine {
class ArtRegistry;
}

namespace game {

// The colours of the wheel's eight sectors, in wheel order; the sector labels sit on them.
inline constexpr unsigned kWheelSectorColours[8] = {0xFF5466, 0xFFB238, 0x46D37E, 0x4FA8FF,
                                                    0xB065FF, 0xFF7AC6, 0x2EC4B6, 0xFFD23F};

void RegisterRewardArt(engine::ArtRegistry& art);

}  // namespace game
