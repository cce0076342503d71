#include "platform/base/saturating_cast.h"
#include "platform/draw/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kFeather = 0.5f;       // half the soft edge, pixels
constexpr int kMeasureSize = 64;       // text widths are measured at this pixel size
constexpr float kLineSpacing = 1.15f;  // line pitch of multi-line text, in font sizes
constexpr int kMaxFontPixels = 400;    // larger text is drawn scaled up
// Open faces (a weight and outline each, about 400 KB of FreeType and HarfBuzz tables
// apiece): the one used longest ago is closed first.
constexpr std::size_t kMaxFonts = 8;
constexpr std::size_t kMaxMeasured = 2048;
constexpr std::size_t kMaxPictures = 4;
constexpr int kMaxPicturePixels = 2048;  // on a side; larger ones are painted turned instead
constexpr int kPictureTile = 16;         // pixels: a turned picture is laid over in tiles that hold paint

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Sizes snap to a few steps so an animated scale reuses textures; the drawn line is
// scaled the last few percent.
int QuantiseFontPixels(float px) {
  if (px <= 40.0f) return std::max(2, SaturatingCast<int>(std::round(px)));
  constexpr float kStep = 1.04f;
  float k = std::round(std::log(px / 40.0f) / std::log(kStep));
  int q = SaturatingCast<int>(std::round(40.0f * std::pow(kStep, k)));
  return std::min(q, kMaxFontPixels);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

bool BlendPainted(SDL_Renderer* r, SDL_Texture* t, int w, int h) {
  const SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (SDL_SetTextureBlendMode(t, premultiplied) == 0) return true;
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  const SDL_Rect from{0, 0, w, h};
  if (SDL_RenderReadPixels(r, &from, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return false;
  for (uint32_t& p : px) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
    p = (a << 24) | ch(16) | ch(8) | ch(0);
  }
  const SDL_Rect area{0, 0, w, h};
  return SDL_UpdateTexture(t, &area, px.data(), w * 4) == 0 && SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) == 0;
}

// The parts of the render target's top-left w x h pixels that hold paint, as runs of
// kPictureTile tiles along each row of tiles: a tile counts when it or the pixel around it
// is painted (a smooth turn samples one pixel beyond). Empty if it cannot be read back or
// nearly every tile is painted (one quad is cheaper then).
std::vector<SDL_Rect> PaintedParts(SDL_Renderer* r, int w, int h) {
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  const SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return {};
  const int cols = (w + kPictureTile - 1) / kPictureTile, rows = (h + kPictureTile - 1) / kPictureTile;
  std::vector<uint8_t> painted(static_cast<std::size_t>(cols) * rows, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if ((px[static_cast<std::size_t>(y) * w + x] >> 24) == 0) continue;
      // The tiles this pixel or its neighbours fall in.
      const int tx0 = std::max(0, x - 1) / kPictureTile, tx1 = std::min(w - 1, x + 1) / kPictureTile;
      const int ty0 = std::max(0, y - 1) / kPictureTile, ty1 = std::min(h - 1, y + 1) / kPictureTile;
      for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) painted[static_cast<std::size_t>(ty) * cols + tx] = 1;
    }
  std::vector<SDL_Rect> parts;
  long covered = 0;
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < cols;) {
      if (!painted[static_cast<std::size_t>(ty) * cols + tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < cols && painted[static_cast<std::size_t>(ty) * cols + end]) ++end;
      const SDL_Rect part{tx * kPictureTile, ty * kPictureTile, std::min(w, end * kPictureTile) - tx * kPictureTile,
                          std::min(h, (ty + 1) * kPictureTile) - ty * kPictureTile};
      covered += static_cast<long>(part.w) * part.h;
      parts.push_back(part);
      tx = end;
    }
  if (covered * 10 > static_cast<long>(w) * h * 9) return {};
  return parts;
}

struct SdlPainter::Impl {
  struct FontInfo {  // a face at one size, with that size's metrics
    TTF_Font* font = nullptr;
    int ascent = 0;
    float capHeight = 0.0f;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to
    long usedAt = 0;
  };
  struct TextEntry {
    std::string key;
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0, ow = 0, oh = 0, outlinePx = 0;
    float capMiddle = 0.0f;  // pixels from the top of `fill` to the middle of a capital
  };

  SDL_Renderer* r = nullptr;
  int width = 0, height = 0;
  Affine m;
  float opacity = 1.0f;
  bool bold = true;
  std::vector<SDL_Rect> clips;
  bool clipEmpty = false;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  bool ttfOwned = false;
  bool fontsOk = false;
  bool fontWarned = false;
  std::unordered_map<uint64_t, Face> faces;      // by weight and outline
  std::unordered_map<uint64_t, FontInfo> fonts;  // by size, weight and outline
  long fontUses = 0;
  std::list<TextEntry> lru;
  std::unordered_map<std::string, std::list<TextEntry>::iterator> byKey;
  std::unordered_map<std::string, float> measured;
  struct TurnedEntry {
    uint64_t key = 0;
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    long usedAt = 0;
    std::vector<SDL_Rect> parts;  // what holds paint (PaintedParts); empty: all of it
  };
  std::vector<TurnedEntry> pictures;
  long pictureUses = 0;

  void DropPictures() {
    for (auto& p : pictures) SDL_DestroyTexture(p.texture);
    pictures.clear();
  }

  ~Impl() {
    DropPictures();
    DropTexts();
    for (auto& [k, f] : faces) TTF_CloseFont(f.font);
    faces.clear();
    fonts.clear();
    if (ttfOwned) TTF_Quit();
  }

  static std::string FontPath(bool b) {
    return std::string(kFontDir) + (b ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  }

  // One open face per weight and outline, sized to each request: a block's number grows
  // and shrinks through a dozen sizes as it is hit, and opening a face per size (reading
  // and parsing the file) for every new line of text cost more than the line.
  // Text widths are measured on faces of their own, which stay at kMeasureSize: measuring a
  // new number between drawing lines would otherwise resize the drawing face back and forth.
  FontInfo* Font(int px, bool b, int outline, bool measuring = false) {
    const uint64_t faceKey =
        (measuring ? 1ull << 40 : 0ull) | (static_cast<uint64_t>(outline) << 1) | (b ? 1u : 0u);
    const uint64_t key = (static_cast<uint64_t>(px) << 20) | faceKey;
    Face* face = nullptr;
    if (auto found = faces.find(faceKey); found != faces.end()) {
      face = &found->second;
    } else {
      // Callers use a face before asking for the next one, so closing one never pulls it
      // from under them.
      while (faces.size() >= kMaxFonts) {
        auto old = std::min_element(faces.begin(), faces.end(),
                                    [](const auto& x, const auto& y) { return x.second.usedAt < y.second.usedAt; });
        TTF_CloseFont(old->second.font);
        faces.erase(old);
      }
      TTF_Font* f = TTF_OpenFont(FontPath(b).c_str(), px);
      if (!f) {
        if (!fontWarned) std::fprintf(stderr, "brickspell: cannot open font: %s\n", TTF_GetError());
        fontWarned = true;
        return nullptr;
      }
      if (outline > 0) TTF_SetFontOutline(f, outline);
      face = &faces.emplace(faceKey, Face{f, px, 0}).first->second;
    }
    face->usedAt = ++fontUses;
    if (face->px != px) {
      if (TTF_SetFontSize(face->font, px) != 0) return nullptr;
      face->px = px;
    }
    if (auto it = fonts.find(key); it != fonts.end()) {
      it->second.font = face->font;
      return &it->second;
    }
    if (fonts.size() >= kMaxMeasured) fonts.clear();
    FontInfo info;
    info.font = face->font;
    info.ascent = TTF_FontAscent(face->font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    info.capHeight = TTF_GlyphMetrics32(face->font, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0
                         ? static_cast<float>(maxy)
                         : static_cast<float>(px) * 0.73f;
    return &fonts.emplace(key, info).first->second;
  }

  void DropTexts() {
    for (auto& e : lru) {
      if (e.fill) SDL_DestroyTexture(e.fill);
      if (e.outline) SDL_DestroyTexture(e.outline);
    }
    lru.clear();
    byKey.clear();
  }

  SDL_Texture* MakeTexture(TTF_Font* f, std::string_view line, int& w, int& h) {
    std::string s(line);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
    w = surf->w;
    h = surf->h;
    SDL_FreeSurface(surf);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  const TextEntry* Line(std::string_view line, int px, bool b, int outlinePx) {
    std::string key(line);
    key += '\x1f';
    key += std::to_string(px);
    key += b ? 'b' : 'r';
    key += std::to_string(outlinePx);
    auto it = byKey.find(key);
    if (it != byKey.end()) {
      lru.splice(lru.begin(), lru, it->second);
      return &*it->second;
    }
    FontInfo* fill = Font(px, b, 0);
    if (!fill) return nullptr;
    TextEntry e;
    e.key = key;
    e.fill = MakeTexture(fill->font, line, e.w, e.h);
    if (!e.fill) return nullptr;
    e.capMiddle = static_cast<float>(fill->ascent) - fill->capHeight * 0.5f;
    if (outlinePx > 0)
      if (FontInfo* of = Font(px, b, outlinePx)) {
        e.outline = MakeTexture(of->font, line, e.ow, e.oh);
        e.outlinePx = outlinePx;
      }
    lru.push_front(std::move(e));
    byKey[key] = lru.begin();
    while (lru.size() > kTextCacheCap) {
      TextEntry& old = lru.back();
      if (old.fill) SDL_DestroyTexture(old.fill);
      if (old.outline) SDL_DestroyTexture(old.outline);
      byKey.erase(old.key);
      lru.pop_back();
    }
    return &lru.front();
  }

  float Measure(std::string_view line, bool b) {
    std::string key(line);
    key += b ? "\x1f" "b" : "\x1f" "r";
    auto it = measured.find(key);
    if (it != measured.end()) return it->second;
    FontInfo* f = Font(kMeasureSize, b, 0, true);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f->font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
    if (measured.size() >= kMaxMeasured) measured.clear();
    float v = static_cast<float>(w) / kMeasureSize;
    measured.emplace(std::move(key), v);
    return v;
  }

  SDL_Color ToSdl(Color c) const {
    auto ch = [](float v) { return SaturatingCast<Uint8>(std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * opacity)};
  }

  float PixelsPerUnit() const { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

  void Vertex(Vec2 p, SDL_Color c) { verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}}); }

  void Flush() {
    if (!verts.empty() && !clipEmpty)
      SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()));
    verts.clear();
    idx.clear();
  }

  // A convex outline in pixels, or one star-shaped around its first point or around the
  // average of its points (a pie from its centre, a star from a tip), with a soft edge.
  void FillOutline(const std::vector<Vec2>& outline, SDL_Color c, bool soft) {
    if (outline.size() < 3 || c.a == 0 || clipEmpty) return;
    // Repeated points (where arcs meet) would make sliver triangles that blend twice.
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (const auto& p : outline)
      if (pts.empty() || (p - pts.back()).SqrLength() > 1e-4f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= 1e-4f) pts.pop_back();
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    float area = 0.0f;
    for (int i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
    if (std::fabs(area) < 1e-6f) return;
    auto fansFrom = [&](Vec2 o) {
      for (int i = 0; i < n; ++i)
        if (Cross(pts[i] - o, pts[(i + 1) % n] - o) * (area > 0 ? 1.0f : -1.0f) < -0.01f) return false;
      return true;
    };
    // Fanning from the middle keeps triangles fat: long slivers from one corner show
    // seams in the software rasteriser when translucent.
    Vec2 mid{};
    for (const auto& p : pts) mid += p;
    mid = mid / static_cast<float>(n);
    bool fromFirst = !fansFrom(mid) && fansFrom(pts[0]);
    const int base = static_cast<int>(verts.size());
    const int stride = soft ? 2 : 1;  // soft: an inner and an outer vertex per point
    if (!soft) {
      for (const auto& p : pts) Vertex(p, c);
    } else {
      // Edge normals pointing outwards, then a mitred offset per vertex.
      std::vector<Vec2> normals(n);
      for (int i = 0; i < n; ++i) {
        Vec2 e = pts[(i + 1) % n] - pts[i];
        Vec2 nn = area > 0 ? Vec2{e.y, -e.x} : Vec2{-e.y, e.x};
        normals[i] = nn.Normalized();
      }
      SDL_Color clear = c;
      clear.a = 0;
      for (int i = 0; i < n; ++i) {
        Vec2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
        float k = 1.0f + Vec2::Dot(n1, n2);
        Vec2 v = k > 0.1f ? (n1 + n2) / k : n2;
        if (v.Length() > 3.0f) v = v.Normalized() * 3.0f;
        Vertex(pts[i] - v * kFeather, c);      // base + 2i: inner
        Vertex(pts[i] + v * kFeather, clear);  // base + 2i + 1: outer
      }
      for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int qi = base + 2 * i, oi = qi + 1, qj = base + 2 * j, oj = qj + 1;
        idx.insert(idx.end(), {qi, qj, oj, qi, oj, oi});
      }
    }
    if (fromFirst) {
      for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {base, base + stride * i, base + stride * (i + 1)});
    } else {
      const int centre = static_cast<int>(verts.size());
      Vertex(mid, c);
      for (int i = 0; i < n; ++i) idx.insert(idx.end(), {centre, base + stride * i, base + stride * ((i + 1) % n)});
    }
  }

  std::vector<Vec2> ToPixels(std::span<const Vec2> pts) const {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (auto p : pts) out.push_back(m.Apply(p));
    return out;
  }

  int CircleSegments(float radiusPx) const {
    return std::clamp(SaturatingCast<int>(std::ceil(2.0f * kPi * radiusPx / 4.0f)), 12, 128);
  }

  void ApplyClip() {
    Flush();
    if (clips.empty()) {
      clipEmpty = false;
      SDL_RenderSetClipRect(r, nullptr);
      return;
    }
    const SDL_Rect& c = clips.back();
    clipEmpty = c.w <= 0 || c.h <= 0;
    if (!clipEmpty) SDL_RenderSetClipRect(r, &c);
  }
};

SdlPainter::SdlPainter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  assert(renderer);
  impl_->r = renderer;
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0) impl_->ttfOwned = true;
  }
  impl_->fontsOk = TTF_WasInit() && impl_->Font(kMeasureSize, true, 0, true) && impl_->Font(kMeasureSize, false, 0, true);
  BeginFrame();
}

SdlPainter::~SdlPainter() = default;

bool SdlPainter::FontsLoaded() const { return impl_->fontsOk; }

void SdlPainter::BeginFrame() {
  Impl& s = *impl_;
  s.verts.clear();
  s.idx.clear();
  if (SDL_GetRendererOutputSize(s.r, &s.width, &s.height) != 0) s.width = s.height = 0;
  s.m = Affine{};
  s.opacity = 1.0f;
  s.bold = true;
  s.clips.clear();
  s.clipEmpty = false;
  SDL_RenderSetClipRect(s.r, nullptr);
  SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_BLEND);
}

std::vector<uint8_t> SdlPainter::ReadPixels(int& width, int& height) {
  Flush();
  // The size of what is read (the current target), not the one painting last began on: a
  // smaller buffer would be overrun.
  width = height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(impl_->r)) {
    if (SDL_QueryTexture(target, nullptr, nullptr, &width, &height) != 0) width = height = 0;
  } else if (SDL_GetRendererOutputSize(impl_->r, &width, &height) != 0) {
    width = height = 0;
  }
  std::vector<uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  if (px.empty() || SDL_RenderReadPixels(impl_->r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width * 4) != 0) {
    width = height = 0;
    return {};
  }
  return px;
}

void SdlPainter::DropTextCache() {
  Flush();
  impl_->DropPictures();
  impl_->DropTexts();
  impl_->measured.clear();
}

std::size_t SdlPainter::CachedTexts() const { return impl_->lru.size(); }
int SdlPainter::PixelWidth() const { return impl_->width; }
int SdlPainter::PixelHeight() const { return impl_->height; }
void SdlPainter::SetTransform(const Affine& toPixels) { impl_->m = toPixels; }
const Affine& SdlPainter::Transform() const { return impl_->m; }
void SdlPainter::SetOpacity(float alpha) { impl_->opacity = std::clamp(alpha, 0.0f, 1.0f); }
float SdlPainter::Opacity() const { return impl_->opacity; }
void SdlPainter::SetBold(bool bold) { impl_->bold = bold; }
void SdlPainter::Flush() { impl_->Flush(); }

void SdlPainter::TurnedPicture(uint64_t key, Rect dest, float degrees, const std::function<void(Painter&)>& paint) {
  Impl& s = *impl_;
  const Affine base = s.m;
  const Vec2 a = base.Apply({dest.x, dest.y + dest.h}), b = base.Apply({dest.x + dest.w, dest.y});  // top left, bottom right
  const int w = static_cast<int>(std::ceil(b.x - a.x)), h = static_cast<int>(std::ceil(b.y - a.y));
  // Only under a transform without a turn of its own (the picture's rectangle stays a
  // rectangle in pixels), on a surface that can draw into textures.
  const bool plain = std::fabs(base.b) < 1e-6f && std::fabs(base.c) < 1e-6f && base.a > 0 && base.d < 0;
  // SDL's software renderer turns a texture through a turned copy of all of it each frame
  // (7 MB of scratch for the menu's rays, and no cheaper than the wedges): it paints.
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(s.r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!plain || software || w <= 0 || h <= 0 || w > kMaxPicturePixels || h > kMaxPicturePixels || s.clipEmpty ||
      SDL_RenderTargetSupported(s.r) != SDL_TRUE)
    return RenderSurface::TurnedPicture(key, dest, degrees, paint);
  s.Flush();
  ++s.pictureUses;
  Impl::TurnedEntry* e = nullptr;
  for (auto& p : s.pictures)
    if (p.key == key && p.w == w && p.h == h) e = &p;
  if (!e) {
    if (s.pictures.size() >= kMaxPictures) {
      auto old = std::min_element(s.pictures.begin(), s.pictures.end(),
                                  [](const auto& x, const auto& y) { return x.usedAt < y.usedAt; });
      SDL_DestroyTexture(old->texture);
      s.pictures.erase(old);
    }
    SDL_Texture* t = SDL_CreateTexture(s.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* was = SDL_GetRenderTarget(s.r);
    if (!t || SDL_SetRenderTarget(s.r, t) != 0) {
      if (t) SDL_DestroyTexture(t);
      SDL_SetRenderTarget(s.r, was);
      s.ApplyClip();
      return RenderSurface::TurnedPicture(key, dest, degrees, paint);
    }
    SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.r, 0, 0, 0, 0);
    SDL_RenderClear(s.r);
    SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_BLEND);
    // The picture's rectangle fills the texture; painted at full opacity, faded when drawn.
    const int width = s.width, height = s.height;
    const float opacity = s.opacity;
    std::vector<SDL_Rect> clips;
    clips.swap(s.clips);
    s.width = w, s.height = h, s.opacity = 1.0f, s.clipEmpty = false;
    SDL_RenderSetClipRect(s.r, nullptr);
    const float kx = static_cast<float>(w) / dest.w, ky = static_cast<float>(h) / dest.h;
    s.m = Affine{kx, 0, 0, -ky, -dest.x * kx, (dest.y + dest.h) * ky};
    paint(*this);
    s.Flush();
    // Only the painted parts are laid over: the menu's rays leave most of their square clear,
    // and every pixel a turned texture covers costs the same, clear or not.
    std::vector<SDL_Rect> parts = PaintedParts(s.r, w, h);
    const bool ok = BlendPainted(s.r, t, w, h);
    SDL_SetRenderTarget(s.r, was);
    s.width = width, s.height = height, s.opacity = opacity, s.m = base;
    s.clips.swap(clips);
    s.ApplyClip();
    if (!ok) {
      SDL_DestroyTexture(t);
      return RenderSurface::TurnedPicture(key, dest, degrees, paint);
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // turned edges stay soft
    s.pictures.push_back({key, w, h, t, 0, std::move(parts)});
    e = &s.pictures.back();
  }
  e->usedAt = s.pictureUses;
  const auto alpha = static_cast<Uint8>(std::lround(std::clamp(s.opacity, 0.0f, 1.0f) * 255.0f));
  // Counter-clockwise in design units is counter-clockwise on screen, and SDL turns clockwise.
  const SDL_FRect box{a.x, a.y, b.x - a.x, b.y - a.y};
  if (e->parts.empty()) {
    SDL_SetTextureAlphaMod(e->texture, alpha);
    SDL_RenderCopyExF(s.r, e->texture, nullptr, &box, -degrees, nullptr, SDL_FLIP_NONE);
    return;
  }
  // The parts turned about the box's centre as the whole copy would be (vertex colours carry
  // the opacity: geometry ignores the texture's alpha modulation).
  const float turn = -degrees * kDeg2Rad, cs = std::cos(turn), sn = std::sin(turn);
  const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
  const float kx = box.w / static_cast<float>(e->w), ky = box.h / static_cast<float>(e->h);
  std::vector<SDL_Vertex> verts;
  std::vector<int> index;
  verts.reserve(e->parts.size() * 4);
  index.reserve(e->parts.size() * 6);
  auto corner = [&](int u, int v) {
    const float dx = box.x + static_cast<float>(u) * kx - cx, dy = box.y + static_cast<float>(v) * ky - cy;
    verts.push_back({{cx + cs * dx - sn * dy, cy + sn * dx + cs * dy},
                     {255, 255, 255, alpha},
                     {static_cast<float>(u) / static_cast<float>(e->w), static_cast<float>(v) / static_cast<float>(e->h)}});
  };
  for (const SDL_Rect& p : e->parts) {
    const int at = static_cast<int>(verts.size());
    corner(p.x, p.y), corner(p.x + p.w, p.y), corner(p.x + p.w, p.y + p.h), corner(p.x, p.y + p.h);
    for (int k : {0, 1, 2, 0, 2, 3}) index.push_back(at + k);
  }
  SDL_RenderGeometry(s.r, e->texture, verts.data(), static_cast<int>(verts.size()), index.data(),
                     static_cast<int>(index.size()));
}

void SdlPainter::PushClip(Rect r) {
  Impl& s = *impl_;
  Vec2 corners[4] = {s.m.Apply({r.x, r.y}), s.m.Apply({r.x + r.w, r.y}), s.m.Apply({r.x, r.y + r.h}),
                     s.m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (auto& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  SDL_Rect box{SaturatingCast<int>(std::round(x0)), SaturatingCast<int>(std::round(y0)), 0, 0};
  box.w = SaturatingCast<int>(std::round(x1)) - box.x;
  box.h = SaturatingCast<int>(std::round(y1)) - box.y;
  SDL_Rect outer = s.clips.empty() ? SDL_Rect{0, 0, s.width, s.height} : s.clips.back();
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&box, &outer, &out)) out = SDL_Rect{0, 0, 0, 0};
  s.clips.push_back(out);
  s.ApplyClip();
}

void SdlPainter::PopClip() {
  Impl& s = *impl_;
  assert(!s.clips.empty());
  if (s.clips.empty()) return;
  s.clips.pop_back();
  s.ApplyClip();
}

void SdlPainter::Clear(Color c) {
  Impl& s = *impl_;
  s.Flush();
  SDL_Color k = s.ToSdl(c.WithAlpha(1.0f));
  SDL_SetRenderDrawColor(s.r, k.r, k.g, k.b, 255);
  SDL_RenderClear(s.r);
}

void SdlPainter::FillRect(Rect r, Color c) {
  Impl& s = *impl_;
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0 || r.w == 0 || r.h == 0) return;
  Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Axis-aligned rectangles get hard edges so that tiled ones never show seams.
  bool axisAligned = std::fabs(s.m.b) < 1e-6f && std::fabs(s.m.c) < 1e-6f;
  s.FillOutline(s.ToPixels(q), k, !axisAligned);
}

void SdlPainter::FillRoundRect(Rect r, float radius, Color c) {
  Impl& s = *impl_;
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
  float rpx = radius * s.PixelsPerUnit();
  if (rpx < 0.5f) return FillRect(r, c);
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0) return;
  int seg = std::clamp(SaturatingCast<int>(std::ceil(rpx / 2.5f)), 2, 24);
  std::vector<Vec2> pts;
  pts.reserve(4 * (seg + 1));
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius}};
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= seg; ++i) {
      float a = (static_cast<float>(q) + static_cast<float>(i) / seg) * kPi * 0.5f;
      pts.push_back(s.m.Apply(centres[q] + Vec2{std::cos(a), std::sin(a)} * radius));
    }
  s.FillOutline(pts, k, true);
}

void SdlPainter::FillCircle(Vec2 centre, float radius, Color c) {
  Impl& s = *impl_;
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0 || radius <= 0) return;
  int n = s.CircleSegments(radius * s.PixelsPerUnit());
  std::vector<Vec2> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / n;
    pts.push_back(s.m.Apply(centre + Vec2{std::cos(a), std::sin(a)} * radius));
  }
  s.FillOutline(pts, k, true);
}

void SdlPainter::FillRing(Vec2 centre, float radius, float thickness, Color c) {
  Impl& s = *impl_;
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0 || radius <= 0 || thickness <= 0 || s.clipEmpty) return;
  thickness = std::min(thickness, radius);
  float ppu = s.PixelsPerUnit();
  if (ppu <= 0) return;
  float feather = kFeather / ppu;
  // Thinner than a pixel: widen to one and fade instead.
  float tpx = thickness * ppu;
  if (tpx < 1.0f) {
    k.a = SaturatingCast<Uint8>(k.a * tpx);
    thickness = 1.0f / ppu;
  }
  float radii[4] = {radius - thickness - feather, radius - thickness + feather, radius - feather, radius + feather};
  radii[0] = std::max(radii[0], 0.0f);
  radii[1] = std::max(radii[1], radii[0]);
  radii[2] = std::max(radii[2], radii[1]);
  SDL_Color clear = k;
  clear.a = 0;
  const SDL_Color cols[4] = {clear, k, k, clear};
  int n = s.CircleSegments(radius * ppu);
  const int base = static_cast<int>(s.verts.size());
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / n;
    Vec2 dir{std::cos(a), std::sin(a)};
    for (int j = 0; j < 4; ++j) s.Vertex(s.m.Apply(centre + dir * radii[j]), cols[j]);
  }
  for (int i = 0; i < n; ++i) {
    int a0 = base + 4 * i, a1 = base + 4 * ((i + 1) % n);
    for (int j = 0; j < 3; ++j)
      s.idx.insert(s.idx.end(), {a0 + j, a1 + j, a1 + j + 1, a0 + j, a1 + j + 1, a0 + j + 1});
  }
}

void SdlPainter::FillPolygon(std::span<const Vec2> points, Color c) {
  Impl& s = *impl_;
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0 || points.size() < 3) return;
  s.FillOutline(s.ToPixels(points), k, true);
}

void SdlPainter::Line(Vec2 a, Vec2 b, float width, Color c) {
  Impl& s = *impl_;
  SDL_Color k = s.ToSdl(c);
  if (k.a == 0 || width <= 0) return;
  Vec2 pa = s.m.Apply(a), pb = s.m.Apply(b);
  Vec2 dir = (pb - pa).Normalized();
  if (dir.SqrLength() == 0) return;
  float half = width * s.PixelsPerUnit() * 0.5f;
  if (half < 0.5f) {  // hairline: keep a pixel, fade the colour
    k.a = SaturatingCast<Uint8>(k.a * half * 2.0f);
    half = 0.5f;
  }
  Vec2 n{-dir.y * half, dir.x * half};
  s.FillOutline({pa + n, pb + n, pb - n, pa - n}, k, true);
}

void SdlPainter::Text(std::string_view text, Vec2 anchor, float height, Color c, Align align, Color outline) {
  Impl& s = *impl_;
  if (text.empty() || !s.fontsOk || s.clipEmpty) return;
  SDL_Color fillColor = s.ToSdl(c);
  SDL_Color lineColor = s.ToSdl(outline);
  if (fillColor.a == 0 && lineColor.a == 0) return;
  Vec2 up = s.m.ApplyVector({0.0f, 1.0f});
  float px = height * up.Length();
  if (px < 2.0f) return;
  int q = QuantiseFontPixels(px);
  float k = px / static_cast<float>(q);
  Vec2 ux = s.m.ApplyVector({1.0f, 0.0f});
  double angle = std::atan2(ux.y, ux.x) * kRad2Deg;
  bool upright = std::fabs(angle) < 0.01;
  int outlinePx = lineColor.a > 0 ? std::max(1, SaturatingCast<int>(std::round(q / 12.0f))) : 0;
  Vec2 p = s.m.Apply(anchor);
  s.Flush();

  auto lines = SplitLines(text);
  float pitch = px * kLineSpacing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const Impl::TextEntry* e = s.Line(lines[i], q, s.bold, outlinePx);
    if (!e) continue;
    float w = static_cast<float>(e->w) * k;
    float xoff = align == Align::Left ? 0.0f : align == Align::Right ? -w : -w * 0.5f;
    float yoff = (static_cast<float>(i) - static_cast<float>(lines.size() - 1) * 0.5f) * pitch - e->capMiddle * k;
    SDL_FRect dst{p.x + xoff, p.y + yoff, w, static_cast<float>(e->h) * k};
    if (upright && std::fabs(k - 1.0f) < 1e-3f) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    if (e->outline && lineColor.a > 0) {
      float o = static_cast<float>(e->outlinePx) * k;
      SDL_FRect od{dst.x - o, dst.y - o, static_cast<float>(e->ow) * k, static_cast<float>(e->oh) * k};
      SDL_FPoint pivot{p.x - od.x, p.y - od.y};
      SDL_SetTextureColorMod(e->outline, lineColor.r, lineColor.g, lineColor.b);
      SDL_SetTextureAlphaMod(e->outline, lineColor.a);
      SDL_RenderCopyExF(s.r, e->outline, nullptr, &od, angle, &pivot, SDL_FLIP_NONE);
    }
    if (fillColor.a > 0) {
      SDL_FPoint pivot{p.x - dst.x, p.y - dst.y};
      SDL_SetTextureColorMod(e->fill, fillColor.r, fillColor.g, fillColor.b);
      SDL_SetTextureAlphaMod(e->fill, fillColor.a);
      SDL_RenderCopyExF(s.r, e->fill, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
    }
  }
}

float SdlPainter::TextWidth(std::string_view text, float height) {
  float widest = 0.0f;
  for (auto line : SplitLines(text)) widest = std::max(widest, impl_->Measure(line, impl_->bold));
  return widest * height;
}

struct OffscreenPicture::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPainter> painter;
  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

OffscreenPicture::OffscreenPicture(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (impl_->renderer) impl_->painter = std::make_unique<SdlPainter>(impl_->renderer);
}

OffscreenPicture::~OffscreenPicture() = default;

bool OffscreenPicture::Ok() const { return impl_->painter != nullptr; }

SDL_Renderer* OffscreenPicture::Renderer() const { return impl_->renderer; }

SdlPainter& OffscreenPicture::painter() {
  assert(impl_->painter);
  return *impl_->painter;
}

std::vector<uint8_t> OffscreenPicture::Pixels(int& width, int& height) {
  if (!impl_->painter) {
    width = height = 0;
    return {};
  }
  return impl_->painter->ReadPixels(width, height);
}

}  // namespace engine
