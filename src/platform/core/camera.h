// The main camera: an orthographic view of the world fitted to the portrait design space.
// The interface is laid out in 1080 x 1920 design units; the camera maps that rectangle
// onto the world rectangle centred on `center` with half-height `halfHeight` world units.
#pragma once

#include "platform/base/math.h"

namespace engine {

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;

struct Camera {
  Vec2 center{0.0f, 0.0f};
  float halfHeight = 5.0f;
  Vec2 shake{};  // render-only offset (camera shake)

  float HalfWidth() const { return halfHeight * kDesignWidth / kDesignHeight; }
  Vec2 UiToWorld(Vec2 ui) const {
    return {center.x + (ui.x / kDesignWidth - 0.5f) * 2.0f * HalfWidth(),
            center.y + (ui.y / kDesignHeight - 0.5f) * 2.0f * halfHeight};
  }
  Vec2 WorldToUi(Vec2 w) const {
    return {((w.x - center.x) / (2.0f * HalfWidth()) + 0.5f) * kDesignWidth,
            ((w.y - center.y) / (2.0f * halfHeight) + 0.5f) * kDesignHeight};
  }
  // Design units per world unit.
  float Scale() const { return kDesignHeight / (2.0f * halfHeight); }
};

}  // namespace engine
