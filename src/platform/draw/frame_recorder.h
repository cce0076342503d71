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
// The frame is cut into layers where the scene marks them (MarkLayer); each layer carries
// the transform, opacity, weight and clips it starts under, so a run of layers can be
// replayed alone (into a cached texture) and compared with the same layer of another frame.
// Thread and clock: main thread only; no clock.
// Calls: Begin(), then paint (SceneRenderer::Render), then SameAs() / Replay().
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/scene_renderer.h"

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

  // Layers: the first is everything before the first mark (key 0).
  std::size_t Layers() const { return layers_.size(); }
  uint64_t LayerKey(std::size_t i) const { return layers_[i].key; }
  std::size_t LayerBytes(std::size_t i) const { return LayerEnd(i) - layers_[i].begin; }
  // The pixels layer i may touch (whole pixels, clamped to the surface; empty: w or h 0).
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Box LayerBox(std::size_t i) const;
  // Layer i here and layer j of `other` draw the same, from the same starting state.
  bool LayerSameAs(std::size_t i, const FrameRecorder& other, std::size_t j) const;
  // Paints layers first .. last (inclusive) onto `target`, whose frame has just begun,
  // starting from the state the first one starts under; leaves no clip pushed.
  void ReplayLayers(RenderSurface& target, std::size_t first, std::size_t last) const;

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
  void MarkLayer(uint64_t key) override;
  void TurnedPicture(uint64_t key, Rect dest, float degrees, const std::function<void(Painter&)>& paint) override;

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
    Rect, RoundRect, Circle, Ring, Polygon, Line, Text, Layer, Turned,
  };
  struct Clip {
    Affine transform;
    Rect rect;
  };
  struct Layer {
    uint64_t key = 0;
    std::size_t begin = 0;  // its first byte (its mark, whose state belongs to it)
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;  // pixel bounds of what it paints
  };
  // Grows the current layer's bounds by the rectangle `r` (current units) widened by
  // `pad` units and one pixel of soft edge.
  void Cover(Rect r, float pad = 0.0f);
  std::size_t LayerEnd(std::size_t i) const { return i + 1 < layers_.size() ? layers_[i + 1].begin : bytes_.size(); }
  // Replays bytes [from, to); returns the clips pushed and not popped (negative: popped
  // more than pushed).
  int ReplayRange(RenderSurface& t, std::size_t from, std::size_t to) const;
  template <class T>
  void Put(const T& v);
  void PutOp(Op op) { Put(op); }

  std::vector<uint8_t> bytes_;
  std::vector<Layer> layers_;
  std::vector<Clip> clips_;  // pushed and not yet popped
  RenderSurface* measure_ = nullptr;
  int width_ = 0, height_ = 0;
  Affine transform_{};
  float opacity_ = 1.0f;
  bool bold_ = true;  // as a surface starts its frame
};

}  // namespace engine
