// The SDL painter: a RenderSurface drawing on an SDL renderer (a window's or a software
// renderer on a surface) with triangle geometry, soft one-pixel edges, and DejaVu text
// through SDL_ttf.
//
// Ownership: the caller owns the SDL renderer and keeps it alive longer than the painter;
// the painter owns its fonts and the textures of the text it has drawn. Rendered lines
// of text are kept white in a capped least-recently-used cache keyed by text, quantised
// pixel size, weight and outline, and coloured when drawn, so a number that changes every
// frame never grows the cache beyond its cap. Turned pictures are kept painted in a few
// textures of their own, keyed by what they depend on.
// Thread and clock: main thread only; no clock.
// Calls: paint between BeginFrame() and Flush(); ReadPixels() after Flush(), before the
// renderer presents.
// OffscreenPicture is the same painter on SDL's software renderer drawing into memory, with
// no window and no video subsystem: headless screenshots and tests use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/scene_renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlPainter final : public RenderSurface {
 public:
  static constexpr std::size_t kTextCacheCap = 256;
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Whether the fonts loaded (text is skipped without them).
  bool FontsLoaded() const;
  // Reads the output size and resets transform, clip and opacity.
  void BeginFrame();
  // The pixels of the output, RGBA, rows top to bottom; empty on failure.
  std::vector<uint8_t> ReadPixels(int& width, int& height);
  // Drops every cached text texture (low memory).
  void DropTextCache();
  std::size_t CachedTexts() const;

  // RenderSurface
  int PixelWidth() const override;
  int PixelHeight() const override;
  void SetTransform(const Affine& toPixels) override;
  const Affine& Transform() const override;
  void SetOpacity(float alpha) override;
  float Opacity() const override;
  void PushClip(Rect r) override;
  void PopClip() override;
  void Clear(Color c) override;
  void SetBold(bool bold) override;
  void Flush() override;
  // Kept painted in a texture of its size in pixels, turned by the renderer.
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
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Makes texture `t`, painted with the ordinary blend over a clear start and so holding
// colours already multiplied by their coverage, lay over the output as painting directly
// would: with a premultiplied blend, or where the renderer has no custom blends (SDL's
// software one) by dividing its top-left w x h pixels by their alpha, read back while `t`
// is the render target. False if neither works.
bool BlendPainted(SDL_Renderer* r, SDL_Texture* t, int w, int h);

class OffscreenPicture {
 public:
  OffscreenPicture(int width, int height);
  ~OffscreenPicture();
  OffscreenPicture(const OffscreenPicture&) = delete;
  OffscreenPicture& operator=(const OffscreenPicture&) = delete;

  // False if the surface or renderer could not be made (then painter() must not be used).
  bool Ok() const;
  // Ready to paint (BeginFrame done).
  SdlPainter& painter();
  // The picture, RGBA, rows top to bottom.
  std::vector<uint8_t> Pixels(int& width, int& height);
  // Its software renderer, for what draws on it beside the painter (a LayerCache).
  SDL_Renderer* Renderer() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
