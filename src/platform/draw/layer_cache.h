// Draws recorded frames onto an SDL renderer's output and keeps the layers that have not
// changed since the frame before drawn in textures, each as large as the pixels its layers
// may touch (neighbouring still layers share one while that wastes few pixels). A menu whose rays turn under still bars then copies the bars instead of
// painting every shape, label and button again; a volley moves its balls over a still
// field and interface.
//
// The frame's first layer is opaque (it clears the output) and is copied as it is. A layer
// above it is drawn into a clear texture, which then holds colours already multiplied by
// their coverage: it is laid over the output with a premultiplied blend, or, on renderers
// without custom blends (SDL's software renderer), read back once, divided by its alpha
// and laid over with the ordinary blend.
//
// Ownership: the caller owns the renderer and the painter (drawing on that renderer) and
// keeps both alive longer than the cache; the cache owns its textures.
// Thread and clock: main thread only; no clock.
// Calls: Draw() for each frame that is drawn, with the frame that is on screen before it;
// Drop() to free the textures (low memory; they are made again as needed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/frame_recorder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlPainter;

class LayerCache {
 public:
  static constexpr std::size_t kMaxTextures = 256;
  // All textures together hold at most this many outputs' worth of pixels; on SDL's
  // software renderer, whose textures are the process's own memory, fewer. Layers that find
  // no room are painted directly.
  static constexpr int kMaxScreens = 4;
  static constexpr int kMaxScreensSoftware = 3;
  // Still layers smaller than this together (a few shapes) are painted directly.
  static constexpr std::size_t kMinLayerBytes = 160;
  // Neighbouring still layers share a texture while their common bounds exceed the sum of
  // theirs by at most a quarter and this many pixels.
  static constexpr long kSlackPixels = 64 * 64;

  LayerCache(SDL_Renderer* renderer, SdlPainter& painter);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Paints `frame` (recorded for this output) onto the output. `onScreen` is the frame
  // drawn before it, or null when there is none.
  void Draw(const FrameRecorder& frame, const FrameRecorder* onScreen);
  void Drop();
  std::size_t Textures() const { return entries_.size(); }
  long Pixels() const { return pixels_; }  // held by the textures
  // Layers painted from a texture and layers painted into one, since the start.
  long Reused() const { return reused_; }
  long Built() const { return built_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int tw = 0, th = 0;  // the texture's size (at least the box's)
    std::size_t first = 0, last = 0;  // the layers it holds
    uint64_t key = 0;                 // the first one's
    int x = 0, y = 0, w = 0, h = 0;  // where it goes on the output
    long builtAt = 0, usedAt = 0;
  };

  void Direct(const FrameRecorder& frame, std::size_t first, std::size_t last);
  // The entry of layers first .. last (within `box`, unchanged since `changedAt`) as they
  // are now, made if need be; null if it cannot be made.
  const Entry* Cached(const FrameRecorder& frame, std::size_t first, std::size_t last, FrameRecorder::Box box,
                      long changedAt);
  bool Build(Entry& e, const FrameRecorder& frame);
  // Frees textures used longest ago (never this frame's) until `pixels` more fit; false if
  // they do not.
  bool MakeRoom(long pixels);

  SDL_Renderer* r_;
  SdlPainter& painter_;
  bool targets_ = false;
  int screens_ = kMaxScreens;
  int width_ = 0, height_ = 0;
  long frame_ = 0;
  std::vector<long> since_;  // per layer: the frame since which it is as it is now
  std::vector<Entry> entries_;
  long pixels_ = 0;  // held by the textures
  long reused_ = 0, built_ = 0;
};

}  // namespace engine
