// A render surface that draws nothing and keeps the texts of the last frame: where each
// line starts and ends and its height, measured on the real painter, so tests can check
// what the renderer asked for without reading pixels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/sdl_painter.h"

class TextsDrawn final : public engine::RenderSurface {
 public:
  struct Drawn {
    std::string text;
    float left, right, height;
  };
  explicit TextsDrawn(engine::SdlPainter& measure) : measure_(measure) {}
  std::vector<Drawn> texts;  // of the frame drawn last

  const Drawn* Find(const std::string& text) const {
    for (const auto& d : texts)
      if (d.text == text) return &d;
    return nullptr;
  }
  // The height of the first line drawn that begins with `prefix`, or -1.
  float SizeOf(const std::string& prefix) const {
    for (const auto& d : texts)
      if (d.text.rfind(prefix, 0) == 0) return d.height;
    return -1.0f;
  }

  int PixelWidth() const override { return 1080; }
  int PixelHeight() const override { return 1920; }
  void SetTransform(const engine::Affine& a) override { transform_ = a; }
  const engine::Affine& Transform() const override { return transform_; }
  void SetOpacity(float) override {}
  float Opacity() const override { return 1.0f; }
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
  void Clear(engine::Color) override { texts.clear(); }
  void SetBold(bool bold) override { measure_.SetBold(bold); }
  void Flush() override {}
  void FillRect(engine::Rect, engine::Color) override {}
  void FillRoundRect(engine::Rect, float, engine::Color) override {}
  void FillCircle(engine::Vec2, float, engine::Color) override {}
  void FillRing(engine::Vec2, float, float, engine::Color) override {}
  void FillPolygon(std::span<const engine::Vec2>, engine::Color) override {}
  void Line(engine::Vec2, engine::Vec2, float, engine::Color) override {}
  void Text(std::string_view text, engine::Vec2 at, float height, engine::Color, engine::Align align,
            engine::Color) override {
    const float w = measure_.TextWidth(text, height);
    const float left = align == engine::Align::Left ? at.x : align == engine::Align::Right ? at.x - w : at.x - w * 0.5f;
    texts.push_back({std::string(text), left, left + w, height});
  }
  float TextWidth(std::string_view text, float height) override { return measure_.TextWidth(text, height); }

 private:
  engine::SdlPainter& measure_;
  engine::Affine transform_{};
};
