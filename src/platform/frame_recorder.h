// A frame's drawing kept as a list of painting calls, so a front end can tell whether the
// next frame would look any different before it spends anything on drawing it: record
// the scene into a FrameRecorder, compare it with the last frame's, and replay it onto the
// real surface only when it differs. Everything that changes a picture (a moved object,
// a new text, an animation, a painter drawn from the clock) changes the list, so nothing
// has to report its changes.
//
// Ownership: the recorder owns its list; the measuring surface given to Begin() must
// outlive the recording (text widths and the pixel size are asked of it; asking changes
// its transform and weight, so begin its frame again before replaying onto it).
// Thread and clock: main thread only; no clock.
// Calls: Begin(), then paint (SceneRenderer::Render), then SameAs() / Replay().
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene_renderer.h"

namespace engine {

class FrameRecorder final : public RenderSurface {
 public:
  // Starts an empty frame for a surface like `measure` (its size, its text widths).
  void Begin(RenderSurface& measure);
  // The two frames would draw the same pixels: the same calls with the same values.
  bool SameAs(const FrameRecorder& other) const;
  // Paints the recorded calls onto `target`, in order.
  void Replay(RenderSurface& target) const;
  std::size_t Bytes() const { return bytes_.size(); }

  // RenderSurface
  int PixelWidth() const override { return width_; }
  int PixelHeight() const override { return height_; }
  void SetTransform(const Affine& toPixels) override;
  const Affine& Transform() const override { return transform_; }
  void SetOpacity(float alpha) override;
  float Opacity() const override { return opacity_; }
  void PushClip(Rect r) override;
  void PopClip() override;
  void Clear(Color c) override;
  void SetBold(bool bold) override;
  void Flush() override;

  // Painter
  void FillRect(Rect r, Color c) override;
  void FillRoundRect(Rect r, float radius, Color c) override;
  void FillCircle(Vec2 centre, float radius, Color c) override;
  void FillRing(Vec2 centre, float radius, float thickness, Color c) override;
  void FillPolygon(std::span<const Vec2> points, Color c) override;
  void Line(Vec2 a, Vec2 b, float width, Color c) override;
  void Text(std::string_view text, Vec2 anchor, float height, Color c, Align align = Align::Center,
            Color outline = Color::RGB(0, 0.0f)) override;
  float TextWidth(std::string_view text, float height) override;

 private:
  enum class Op : uint8_t {
    Transform, Opacity, PushClip, PopClip, Clear, Bold, Flush,
    Rect, RoundRect, Circle, Ring, Polygon, Line, Text,
  };
  template <class T>
  void Put(const T& v);
  void PutOp(Op op) { Put(op); }

  std::vector<uint8_t> bytes_;
  RenderSurface* measure_ = nullptr;
  int width_ = 0, height_ = 0;
  Affine transform_{};
  float opacity_ = 1.0f;
  bool bold_ = true;  // as a surface starts its frame
};

}  // namespace engine
