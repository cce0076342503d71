/*
 * Draws a recorded frame as runs of neighbouring layers, in order, copying unchanged runs from
 * textures where that pays and painting the rest. Draw works out since when each layer has stood
 * still and groups the layers; Cached finds or refills a texture through Build, which paints with
 * the same Direct that draws onto the output. If Build fails, later runs are painted directly.
 * since_ and builtAt both hold frame numbers, which is how a stale texture is told from a current
 * one.
 */
#include "platform/layer_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "platform/frame_recorder.h"
#include "platform/sdl_painter.h"

namespace engine {

namespace {

// The result is source + destination × (1 - alpha). White at half coverage is stored as 0.5 with
// alpha 0.5: over black this gives 0.5, where the ordinary blend would multiply again and give
// 0.25.
SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Colours multiplied by their alpha back to straight colours (ARGB8888 words).
void Unpremultiply(std::vector<uint32_t>& px) {
  for (uint32_t& p : px) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    // Rounds to nearest: 64 at alpha 128 becomes (64 × 255 + 64) / 128 = 128. The cap keeps a
    // channel larger than its alpha from spilling into the next byte.
    auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
    p = (a << 24) | ch(16) | ch(8) | ch(0);
  }
}

}  // namespace

LayerCache::LayerCache(SDL_Renderer* renderer, SdlPainter& painter)
    : r_(renderer), painter_(painter), targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {
  assert(renderer);
}

LayerCache::~LayerCache() { Drop(); }

void LayerCache::Drop() {
  for (Entry& e : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

void LayerCache::Draw(const FrameRecorder& frame, const FrameRecorder* onScreen) {
  ++frame_;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) w = h = 0;
  if (w != width_ || h != height_) {  // textures are the output's size
    Drop();
    width_ = w, height_ = h;
  }
  const std::size_t n = frame.Layers();
  // A layer counts as changed in this frame unless it matches the one at its position on screen;
  // then it keeps its older number.
  std::vector<long> since(n, frame_);
  if (onScreen)
    for (std::size_t i = 0; i < n && i < onScreen->Layers() && i < since_.size(); ++i)
      if (frame.LayerSameAs(i, *onScreen, i)) since[i] = since_[i];
  since_ = std::move(since);

  for (std::size_t i = 0; i < n;) {
    // A run of layers that changed this frame, or one of layers that stand as they were.
    const bool settled = since_[i] < frame_;
    std::size_t j = i, bytes = 0;
    long changedAt = 0;
    // Numbers 3, 7, 3 in frame 7 make three runs. If nothing changes in frame 8 they make one,
    // with changedAt 7, so a texture of all three built in frame 5 is refused.
    while (j < n && (since_[j] < frame_) == settled) {
      bytes += frame.LayerBytes(j);
      changedAt = std::max(changedAt, since_[j]);
      ++j;
    }
    SDL_Texture* t = settled && targets_ && bytes >= kMinRunBytes && w > 0 && h > 0
                         ? Cached(frame, i, j - 1, changedAt)
                         : nullptr;
    if (t) {
      SDL_RenderCopy(r_, t, nullptr, nullptr);
      ++reused_;
    } else {
      Direct(frame, i, j - 1);
    }
    i = j;
  }
}

void LayerCache::Direct(const FrameRecorder& frame, std::size_t first, std::size_t last) {
  // BeginFrame gives the layers a known starting state; Flush finishes them before the next run is
  // laid on top.
  painter_.BeginFrame();
  frame.ReplayLayers(painter_, first, last);
  painter_.Flush();
}

SDL_Texture* LayerCache::Cached(const FrameRecorder& frame, std::size_t first, std::size_t last, long changedAt) {
  for (Entry& e : entries_)
    if (e.first == first && e.last == last && e.builtAt >= changedAt) {
      e.usedAt = frame_;
      return e.texture;
    }
  // Made afresh in the texture used longest ago (or a new one while there is room).
  Entry* e = nullptr;
  if (entries_.size() < kMaxTextures) {
    e = &entries_.emplace_back();
  } else {
    e = &*std::min_element(entries_.begin(), entries_.end(),
                           [](const Entry& a, const Entry& b) { return a.usedAt < b.usedAt; });
  }
  e->first = first, e->last = last, e->builtAt = e->usedAt = frame_;
  if (!Build(*e, frame)) {
    if (e->texture) SDL_DestroyTexture(e->texture);
    entries_.erase(entries_.begin() + (e - entries_.data()));
    targets_ = false;  // this renderer will not do it: paint directly from now on
    return nullptr;
  }
  ++built_;
  return e->texture;
}

bool LayerCache::Build(Entry& e, const FrameRecorder& frame) {
  if (!e.texture) {
    e.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!e.texture) return false;
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(r_, e.texture) != 0) return false;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  Direct(frame, e.first, e.last);
  bool ok = true;
  if (e.first == 0) {
    // The blend is set on every build, since a reused texture may carry that of another run.
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);  // the frame's clear makes it opaque
  } else if (SDL_SetTextureBlendMode(e.texture, Premultiplied()) != 0) {
    std::vector<uint32_t> px(static_cast<std::size_t>(width_) * height_);
    // Must come before the target is reset below, as SDL reads from the current target.
    ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width_ * 4) == 0;
    if (ok) {
      Unpremultiply(px);
      ok = SDL_UpdateTexture(e.texture, nullptr, px.data(), width_ * 4) == 0 &&
           SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND) == 0;
    }
  }
  SDL_SetRenderTarget(r_, nullptr);
  return ok;
}

}  // namespace engine
