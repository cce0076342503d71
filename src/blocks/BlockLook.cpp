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
// Teal, green, yellow, orange, red, magenta, violet as the hit points climb.
constexpr std::array kStops{Stop{1, 0x2EC4D6}, Stop{4, 0x4CD964}, Stop{8, 0xFFD23F}, Stop{12, 0xFF9F1C},
                            Stop{18, 0xFF4B5C}, Stop{28, 0xE040FB}, Stop{45, 0x7C4DFF}};
}  // namespace

engine::Color BlockLook::ColorForHp(float hp) {
  if (hp <= kStops.front().hp) return engine::Color::RGB(kStops.front().rgb);
  for (std::size_t i = 1; i < kStops.size(); ++i) {
    if (hp > kStops[i].hp) continue;
    float k = (hp - kStops[i - 1].hp) / (kStops[i].hp - kStops[i - 1].hp);
    engine::Color a = engine::Color::RGB(kStops[i - 1].rgb), b = engine::Color::RGB(kStops[i].rgb);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1.0f};
  }
  return engine::Color::RGB(kStops.back().rgb);
}

void BlockLook::Awake() {
  if (!Health) Health = object().Get<Health_Block>();
  if (!Renderer) Renderer = object().Get<engine::SpriteRenderer>();
}

void BlockLook::Update() {
  if (Renderer && Health) Renderer->color = ColorForHp(std::max(Health->Hp_Block, 0.0f));
}

}  // namespace game
