// Draws recorded frames onto an SDL renderer's output and keeps each run of layers that
// has not changed since the frame before drawn in a texture of the output's size. A menu
// whose rays turn under still bars then costs one copy, the rays and one blend a frame
// instead of painting every bar, label and button again; a volley moves its balls over a
// still field and interface.
//
// A run that starts with the frame's first layer is opaque (the frame clears the output)
// and is copied as it is. A run above it is drawn into a clear texture, which then holds
// colours already multiplied by their coverage: it is laid over the output with a
// premultiplied blend, or, on renderers without custom blends (SDL's software renderer),
// read back once, divided by its alpha and laid over with the ordinary blend.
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

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FrameRecorder;
class SdlPainter;

class LayerCache {
 public:
  static constexpr std::size_t kMaxTextures = 4;
  // A run smaller than this is painted directly: laying a whole-screen texture over
  // the output would cost more than a few shapes.
  static constexpr std::size_t kMinRunBytes = 2048;

  LayerCache(SDL_Renderer* renderer, SdlPainter& painter);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Paints `frame` (recorded for this output) onto the output. `onScreen` is the frame
  // drawn before it, or null when there is none.
  void Draw(const FrameRecorder& frame, const FrameRecorder* onScreen);
  void Drop();
  std::size_t Textures() const { return entries_.size(); }
  // Runs painted from a texture and runs painted into one, since the start.
  long Reused() const { return reused_; }
  long Built() const { return built_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t first = 0, last = 0;
    long builtAt = 0, usedAt = 0;
  };

  void Direct(const FrameRecorder& frame, std::size_t first, std::size_t last);
  // The texture of layers first .. last as they are now, made if need be; null if the
  // renderer cannot make one.
  SDL_Texture* Cached(const FrameRecorder& frame, std::size_t first, std::size_t last, long changedAt);
  bool Build(Entry& e, const FrameRecorder& frame);

  SDL_Renderer* r_;
  SdlPainter& painter_;
  bool targets_ = false;
  int width_ = 0, height_ = 0;
  long frame_ = 0;
  std::vector<long> since_;  // per layer: the frame since which it is as it is now
  std::vector<Entry> entries_;
  long reused_ = 0, built_ = 0;
};

}  // namespace engine
