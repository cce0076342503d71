#include "blocks/BlockLook.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "blocks/Health_Block.h"

namespace game {

namespace {
struct Stop {
  float hp;
  uint32_t rgb;
};
// One clear colour per band of hit points, so a glance tells a 2 from a 3 and a 3 from
// a 5: cyan, green, yellow, orange, red, magenta, violet, deep blue as they climb. A band
// starts at its `hp`.
constexpr std::array kStops{Stop{0, 0x2EC4D6}, Stop{3, 0x4CD964}, Stop{5, 0xFFD23F}, Stop{8, 0xFF9F1C},
                            Stop{12, 0xFF4B5C}, Stop{18, 0xE040FB}, Stop{28, 0x7C4DFF}, Stop{45, 0x3D5AFE}};
}  // namespace

engine::Color BlockLook::ColorForHp(float hp) {
  uint32_t rgb = kStops.front().rgb;
  for (const Stop& s : kStops)
    if (hp >= s.hp) rgb = s.rgb;
  return engine::Color::RGB(rgb);
}

void BlockLook::Awake() {
  if (!Health) Health = object().Get<Health_Block>();
  if (!Renderer) Renderer = object().Get<engine::SpriteRenderer>();
}

void BlockLook::Update() {
  if (!Renderer || !Health) return;
  const float hp = std::max(Health->Hp_Block, 0.0f);
  if (!(hp == shownHp_)) {  // hit points change a few times a battle: the colour is looked up then
    shownHp_ = hp;
    shownColor_ = ColorForHp(hp);
  }
  Renderer->color = shownColor_;
}

}  // namespace game
