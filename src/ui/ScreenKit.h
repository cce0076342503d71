// Small builders for interface objects of the battle's panels, in design units
// (1080 x 1920, origin lower left), and for world-space pictures. Scene building only.
#pragma once

#include <string>

#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "ui/Palette.h"

namespace game::screen {

// Every touch target is at least kTouch on a side and kTouchGap clear of the next: 48 dp and
// 8 dp on the smallest phone the game runs on (360 x 640 dp, where the design space gives
// 3 units per dp).
inline constexpr float kTouch = 144.0f;
inline constexpr float kTouchGap = 24.0f;

inline engine::GameObject& Node(engine::World& w, const std::string& name, engine::GameObject* parent,
                                engine::Vec2 at) {
  engine::GameObject& o = w.Create(name, parent);
  o.SetPosition(at);
  return o;
}

// An object with its own canvas: a layer drawn and hit at `order`.
inline engine::GameObject& Layer(engine::World& w, const std::string& name, engine::GameObject* parent, int order) {
  engine::GameObject& o = Node(w, name, parent, {540.0f, 960.0f});
  o.Add<engine::Canvas>().sortingOrder = order;
  return o;
}

inline engine::Image& Picture(engine::World& w, const std::string& name, engine::GameObject* parent,
                              engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                              engine::Color c = engine::Color{}) {
  auto& img = Node(w, name, parent, at).Add<engine::Image>();
  img.size = size;
  img.sprite = {sprite};
  img.color = c;
  return img;
}

// A plain rectangle that takes the pointer: what lies under it gets no touch.
inline engine::Image& Veil(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Rect r,
                           float alpha = 0.72f) {
  auto& img = Picture(w, name, parent, r.Center(), {r.w, r.h}, "", engine::Color::RGB(0x0B1020, alpha));
  img.raycastTarget = true;
  return img;
}

inline engine::Text& Label(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                           engine::Vec2 size, float fontSize, const std::string& text = "",
                           engine::Color c = pal::kWhite) {
  auto& t = Node(w, name, parent, at).Add<engine::Text>();
  t.size = size;
  t.fontSize = fontSize;
  t.color = c;
  t.outline = pal::kInk.WithAlpha(0.9f);
  t.text = text;
  return t;
}

inline engine::Button& PushButton(engine::World& w, const std::string& name, engine::GameObject* parent,
                                  engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                                  const std::string& caption = "") {
  engine::Image& img = Picture(w, name, parent, at, size, sprite);
  auto& b = img.object().Add<engine::Button>();
  b.size = size;
  if (!caption.empty()) Label(w, "Caption", &img.object(), at, size, size.y * 0.42f, caption);
  return b;
}

// A world-space picture on `o`: `size` in world units, drawn at sorting `order`.
inline engine::SpriteRenderer& SpriteAt(engine::GameObject& o, const std::string& sprite, engine::Vec2 size,
                                        int order) {
  auto& sr = o.Add<engine::SpriteRenderer>();
  sr.sprite = {sprite};
  sr.size = size;
  sr.sortingOrder = order;
  return sr;
}

}  // namespace game::screen
