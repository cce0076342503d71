/*
 * Puts a recorded frame on the output, painting layers that changed and copying still ones from
 * textures. Draw notes since which frame each layer stands unchanged, groups still neighbours and
 * asks Cached for a texture of each group, which Build fills by replaying the group through a
 * shifted painter. Groups that get no texture are collected and painted by Direct before the next
 * copy, so layers stack in their recorded order. `onScreen` has to be the frame given to the
 * previous Draw, because since_ speaks of that frame's layers.
 */
#include "platform/draw/layer_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "platform/draw/frame_recorder.h"
#include "platform/draw/sdl_painter.h"

namespace engine {

namespace {

// The painter drawing into a texture whose corner sits at (x, y) of the output.
class Shifted final : public RenderSurface {
 public:
  Shifted(SdlPainter& p, int x, int y) : p_(p), shift_(Affine::Translate({static_cast<float>(-x), static_cast<float>(-y)})) {}
  int PixelWidth() const override { return p_.PixelWidth(); }
  int PixelHeight() const override { return p_.PixelHeight(); }
  // m_ keeps the transform as it was set, so Transform() answers in output pixels while the
  // painter works in texture pixels: with the corner at (100, 64), output pixel (110, 70) is drawn
  // at (10, 6). The shift reaches the painter only through this call.
  void SetTransform(const Affine& m) override {
    m_ = m;
    p_.SetTransform(shift_ * m);
  }
  const Affine& Transform() const override { return m_; }
  void SetOpacity(float a) override { p_.SetOpacity(a); }
  float Opacity() const override { return p_.Opacity(); }
  void PushClip(Rect r) override { p_.PushClip(r); }
  void PopClip() override { p_.PopClip(); }
  void Clear(Color c) override { p_.Clear(c); }
  void SetBold(bool b) override { p_.SetBold(b); }
  void Flush() override { p_.Flush(); }
  void FillRect(Rect r, Color c) override { p_.FillRect(r, c); }
  void FillRoundRect(Rect r, float radius, Color c) override { p_.FillRoundRect(r, radius, c); }
  void FillCircle(Vec2 centre, float radius, Color c) override { p_.FillCircle(centre, radius, c); }
  void FillRing(Vec2 centre, float radius, float thickness, Color c) override {
    p_.FillRing(centre, radius, thickness, c);
  }
  void FillPolygon(std::span<const Vec2> points, Color c) override { p_.FillPolygon(points, c); }
  void Line(Vec2 a, Vec2 b, float width, Color c) override { p_.Line(a, b, width, c); }
  void Text(std::string_view text, Vec2 anchor, float height, Color c, Align align, Color outline) override {
    p_.Text(text, anchor, height, c, align, outline);
  }
  float TextWidth(std::string_view text, float height) override { return p_.TextWidth(text, height); }

 private:
  SdlPainter& p_;
  Affine shift_, m_;
};

// Empty boxes are left out, or their zeros would stretch the result to the corner. {10, 10, 20,
// 20} and {25, 5, 10, 10} give {10, 5, 25, 25}.
FrameRecorder::Box Union(FrameRecorder::Box a, FrameRecorder::Box b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A little larger than needed, so a layer that grows by a few pixels keeps its texture.
int TextureSide(int need, int output) { return std::min(output, (need + 31) / 32 * 32); }

}  // namespace

LayerCache::LayerCache(SDL_Renderer* renderer, SdlPainter& painter)
    : r_(renderer), painter_(painter), targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {
  assert(renderer);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    screens_ = kMaxScreensSoftware;
}

LayerCache::~LayerCache() { Drop(); }

void LayerCache::Drop() {
  for (Entry& e : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  pixels_ = 0;
}

void LayerCache::Draw(const FrameRecorder& frame, const FrameRecorder* onScreen) {
  ++frame_;
  int w = 0, h = 0;
  // A failed query gives size 0, for which Cached makes no texture, so the frame is painted
  // directly.
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) w = h = 0;
  if (w != width_ || h != height_) {  // textures are cut to the output's pixels
    Drop();
    width_ = w, height_ = h;
  }
  const std::size_t n = frame.Layers();
  std::vector<long> since(n, frame_);
  // Layers are matched by position. In frame 7, a layer unchanged since 4 keeps 4; one that
  // differs, or has no counterpart, gets 7.
  if (onScreen)
    for (std::size_t i = 0; i < n && i < onScreen->Layers() && i < since_.size(); ++i)
      if (frame.LayerSameAs(i, *onScreen, i)) since[i] = since_[i];
  since_ = std::move(since);

  // Layers that stand as they were come from textures; the others are painted directly.
  // Neighbouring still layers share a texture while their common bounds waste little:
  // every texture laid over is a draw call, and a few hundred small ones cost more than
  // their pixels.
  std::size_t directFrom = 0;
  bool direct = false;
  for (std::size_t i = 0; i < n;) {
    std::size_t last = i;
    FrameRecorder::Box box = frame.LayerBox(i);
    std::size_t bytes = frame.LayerBytes(i);
    long changedAt = since_[i];
    if (since_[i] < frame_) {
      long area = static_cast<long>(box.w) * box.h;
      while (last + 1 < n && since_[last + 1] < frame_) {
        const FrameRecorder::Box next = frame.LayerBox(last + 1);
        const FrameRecorder::Box both = Union(box, next);
        const long sum = area + static_cast<long>(next.w) * next.h;
        // `sum` adds up the boxes' own areas. Two 100 x 100 boxes with a gap of 20 between them
        // sum to 20000 and share bounds of 22000, under the limit of 25000 even before
        // kSlackPixels is added, so they join.
        if (static_cast<long>(both.w) * both.h > sum + sum / 4 + kSlackPixels) break;
        box = both, area = sum, ++last;
        bytes += frame.LayerBytes(last);
        // The texture must be no older than the group's latest change.
        changedAt = std::max(changedAt, since_[last]);
      }
    }
    const Entry* e = targets_ && since_[i] < frame_ && bytes >= kMinLayerBytes ? Cached(frame, i, last, box, changedAt)
                                                                              : nullptr;
    if (!e) {
      if (!direct) directFrom = i, direct = true;
      i = last + 1;
      continue;
    }
    // What lies below has to be painted before this texture is laid over it.
    if (direct) Direct(frame, directFrom, i - 1), direct = false;
    const SDL_Rect src{0, 0, e->w, e->h}, dst{e->x, e->y, e->w, e->h};
    SDL_RenderCopy(r_, e->texture, &src, &dst);
    ++reused_;
    i = last + 1;
  }
  if (direct) Direct(frame, directFrom, n - 1);
}

void LayerCache::Direct(const FrameRecorder& frame, std::size_t first, std::size_t last) {
  painter_.BeginFrame();
  frame.ReplayLayers(painter_, first, last);
  painter_.Flush();
}

// Entries are found by their first layer; a null result means the caller paints directly. The
// pointer holds only until entries_ changes.
const LayerCache::Entry* LayerCache::Cached(const FrameRecorder& frame, std::size_t first, std::size_t last,
                                            FrameRecorder::Box box, long changedAt) {
  if (box.w <= 0 || box.h <= 0 || width_ <= 0 || height_ <= 0) return nullptr;
  Entry* e = nullptr;
  for (Entry& x : entries_)
    if (x.first == first) e = &x;
  // Same layers, same box, and built since the last change: a texture built in frame 5 is refused
  // once a layer has changed in frame 8. It is then repainted in place if it is still large
  // enough.
  if (e && e->last == last && e->key == frame.LayerKey(first) && e->builtAt >= changedAt && e->x == box.x &&
      e->y == box.y && e->w == box.w && e->h == box.h) {
    e->usedAt = frame_;
    return e;
  }
  if (e && (e->tw < box.w || e->th < box.h)) {  // too small for the layers now
    SDL_DestroyTexture(e->texture);
    pixels_ -= static_cast<long>(e->tw) * e->th;
    e->texture = nullptr;
  }
  if (!e || !e->texture) {
    const long need = static_cast<long>(TextureSide(box.w, width_)) * TextureSide(box.h, height_);
    if (!e) {
      entries_.emplace_back().first = first;
    }
    for (Entry& x : entries_)
      if (x.first == first) x.usedAt = frame_;  // kept out of its own eviction
    // MakeRoom may erase entries, which moves the others, so the entry is looked up again by its
    // first layer.
    const bool room = MakeRoom(need);
    e = nullptr;
    for (Entry& x : entries_)
      if (x.first == first) e = &x;
    if (!e) return nullptr;
    if (!room) {  // the textures this frame uses fill the budget: these layers are painted
      entries_.erase(entries_.begin() + (e - entries_.data()));
      return nullptr;
    }
  }
  e->last = last;
  e->key = frame.LayerKey(first);
  e->x = box.x, e->y = box.y, e->w = box.w, e->h = box.h;
  e->builtAt = e->usedAt = frame_;
  if (!Build(*e, frame)) {
    if (e->texture) {
      SDL_DestroyTexture(e->texture);
      pixels_ -= static_cast<long>(e->tw) * e->th;
    }
    entries_.erase(entries_.begin() + (e - entries_.data()));
    targets_ = false;  // this renderer will not do it: paint directly from now on
    return nullptr;
  }
  ++built_;
  return e;
}

// Frees the textures unused for longest until the new pixels fit. One used in this frame is never
// taken, and the result is false when no other is left. The new entry is already in entries_, so
// the count check includes it.
bool LayerCache::MakeRoom(long pixels) {
  const long budget = static_cast<long>(width_) * height_ * screens_;
  while (pixels_ + pixels > budget || entries_.size() > kMaxTextures) {
    auto old = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->usedAt < frame_ && it->texture && (old == entries_.end() || it->usedAt < old->usedAt)) old = it;
    if (old == entries_.end()) return false;
    SDL_DestroyTexture(old->texture);
    pixels_ -= static_cast<long>(old->tw) * old->th;
    entries_.erase(old);
  }
  return true;
}

bool LayerCache::Build(Entry& e, const FrameRecorder& frame) {
  if (!e.texture) {
    // Sides go up to a multiple of 32, capped at the output: 100 becomes 128, but on an output 110
    // pixels wide it becomes 110.
    e.tw = TextureSide(e.w, width_);
    e.th = TextureSide(e.h, height_);
    e.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.tw, e.th);
    if (!e.texture) return false;
    pixels_ += static_cast<long>(e.tw) * e.th;
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(r_, e.texture) != 0) return false;
  // A reused texture still holds its old picture, so it is cleared to transparent first.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  painter_.BeginFrame();
  Shifted shifted(painter_, e.x, e.y);
  frame.ReplayLayers(shifted, e.first, e.last);
  // Flushed while the texture is still the render target; the output becomes the target again only
  // afterwards, even when BlendPainted fails.
  painter_.Flush();
  bool ok = true;
  if (e.first == 0) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);  // the frame's clear makes it opaque
  } else {
    ok = BlendPainted(r_, e.texture, e.w, e.h);
  }
  SDL_SetRenderTarget(r_, nullptr);
  return ok;
}

}  // namespace engine
