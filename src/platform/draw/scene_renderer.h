// Drawing a World: world-space renderers through the camera, then the canvases, then the
// platform overlays (the simulated advert break, the achievements screen and the notice
// that progress cannot be saved), onto a
// RenderSurface in pixels. Also the interface behaviour the World leaves to the front
// end: scroll views follow drags, and the overlays take the pointer while they are up.
//
// Ownership: the front end (the window, the headless screenshot) owns one SceneRenderer
// and one surface for its run; the renderer keeps only object ids between frames, never
// pointers, so objects may die at any time.
// Thread and clock: main thread only. Animation reads the world's unscaled time.
// Calls: Pointer()/Back() between frames as events arrive, Update() once per frame before
// App::Frame, Render() after it (frame step 7 of world.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/base/math.h"
#include "platform/core/camera.h"
#include "platform/draw/art.h"

namespace engine {

class World;
class GameObject;
class ScrollView;
class Text;

// A 2D affine map: p' = (a*x + c*y + e, b*x + d*y + f).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (*this * o).Apply(p) == Apply(o.Apply(p)).
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  static constexpr Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotate(float degrees) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Rotates by `degrees` and scales by `scale` about `pivot`, then moves by `offset`.
  static Affine About(Vec2 pivot, float degrees, Vec2 scale, Vec2 offset = {}) {
    return Translate(pivot + offset) * Rotate(degrees) * Scale(scale) * Translate(-pivot);
  }
};

// How the 1080 x 1920 design space sits in a surface of width x height pixels: as large as
// fits, centred, with bars around it. Pixels are y-down, design units y-up.
struct Letterbox {
  float scale = 1.0f;  // pixels per design unit
  float offsetX = 0.0f, offsetY = 0.0f;
  int width = 0, height = 0;

  static Letterbox Fit(int width, int height);
  Vec2 ToDesign(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, kDesignHeight - (pixel.y - offsetY) / scale};
  }
  Vec2 ToPixels(Vec2 design) const { return DesignToPixels().Apply(design); }
  Affine DesignToPixels() const { return {scale, 0, 0, -scale, offsetX, offsetY + kDesignHeight * scale}; }
};

// Design units per world unit through the camera, shake included.
Affine WorldToDesign(const Camera& camera);

// A Painter that draws into pixels through a transform, with clipping and an opacity
// that multiplies every colour.
class RenderSurface : public Painter {
 public:
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Maps the units that painting calls use onto pixels (y-down).
  virtual void SetTransform(const Affine& toPixels) = 0;
  virtual const Affine& Transform() const = 0;
  virtual void SetOpacity(float alpha) = 0;
  virtual float Opacity() const = 0;
  // Clips to the pixel bounds of `r` (current units) within the current clip.
  virtual void PushClip(Rect r) = 0;
  virtual void PopClip() = 0;
  // Fills the whole surface, ignoring transform and clip.
  virtual void Clear(Color c) = 0;
  // Regular or bold DejaVu Sans for the Text calls that follow (bold by default).
  virtual void SetBold(bool bold) = 0;
  // Hands everything queued to the backend.
  virtual void Flush() = 0;
  // What follows, up to the next mark, is one layer of the frame under `key` (an object's
  // id, say): a front end may keep a run of layers that stay the same drawn in a texture.
  // Painting itself ignores it.
  virtual void MarkLayer(uint64_t key) { (void)key; }
  // The picture `paint` draws into `dest` (current units), turned by `degrees` about the
  // centre of `dest`. A surface may keep it painted under `key` (which must stand for all
  // it depends on) and only turn it; this one paints it turned.
  virtual void TurnedPicture(uint64_t key, Rect dest, float degrees, const std::function<void(Painter&)>& paint);
};

class SceneRenderer {
 public:
  // The keys of the layers a frame is marked in (RenderSurface::MarkLayer) beside the
  // canvases' and their children's object ids, which stay far below these bits: the world's
  // pictures of one sorting order (its low bits), and the platform's overlays.
  static constexpr uint64_t kWorldLayerKey = 1ull << 63;
  static constexpr uint64_t kOverlayLayerKey = 1ull << 62;

  enum class Phase { Down, Move, Up };
  enum class Route {
    Game,         // feed it to the game's Input as it is
    GameNoClick,  // feed it, but as a release that clicks nothing (the drag scrolled a view)
    Consumed,     // an overlay took it; the game gets nothing
  };

  // Decides where a pointer event goes (design units) and lets overlays and scroll views
  // act on it.
  Route Pointer(World& world, Phase phase, Vec2 ui);
  // The back key: true if an overlay took it (the achievements screen closes).
  bool Back(World& world);
  // The back key (Escape, the phone's back button) as every front end routes it: a focused
  // input field ends its edit (the keyboard closes, as on a phone), else an overlay takes
  // it (Back), else the game reads it next frame (Input::BackPressed).
  void PressBack(World& world);
  // Scroll-view flings, once per frame with the unscaled frame time.
  void Update(World& world, float dt);
  // The whole frame: clears the surface, draws the world, the canvases and the overlays.
  void Render(RenderSurface& surface, World& world);

  // Whether an overlay is on screen (it takes all pointer input).
  static bool OverlayUp(const World& world);

 private:
  struct Scroll {
    uint64_t view = 0;  // ObjectId of the ScrollView being dragged or flung
    Vec2 start{}, last{}, contentStart{};
    bool down = false, dragging = false;
    float velocity = 0.0f;  // design units per second along the scroll axis
    double lastTime = 0.0;
  };
  struct Knob {
    float value = 0.0f;  // eased switch position, 0 off .. 1 on
    bool known = false, seen = false;
  };
  // A label's size at the player's text scale, worked out again only when what it depends on changes.
  struct TextFitMemo {
    std::string text;
    float authored = 0.0f, scale = 0.0f, size = 0.0f;
    Rect box{};
    bool bold = false, seen = false;
  };

  void DrawWorldSpace(RenderSurface& s, World& world, const Affine& designToPixels);
  void DrawCanvases(RenderSurface& s, World& world, const Affine& designToPixels);
  void DrawUiTree(RenderSurface& s, World& world, GameObject& o, const Affine& parent, float alpha, bool layerRoot);
  void DrawWidgets(RenderSurface& s, World& world, GameObject& o, const Affine& m);
  float FittedSize(RenderSurface& s, const Text& t, const std::string& text, float authored, float scale,
                   Rect box);
  void DrawAdvert(RenderSurface& s, World& world, const Affine& designToPixels);
  void DrawAchievements(RenderSurface& s, World& world, const Affine& designToPixels);
  // A small banner while the store cannot keep the player's progress; takes no input.
  void DrawStoreNotice(RenderSurface& s, World& world, const Affine& designToPixels);
  void DrawPurchase(RenderSurface& s, World& world, const Affine& designToPixels);
  // The purchase sheet's buttons; true when the sheet is up (it takes the pointer).
  bool PurchasePointer(World& world, Phase phase, Vec2 ui);
  void OverlayPointer(World& world, Phase phase, Vec2 ui);
  GameObject* ScrollViewAt(World& world, Vec2 ui) const;
  // Moves the content to `from` plus `along` the view's axis, kept within its bounds;
  // false if the bounds stopped it.
  bool MoveContent(ScrollView& view, Vec2 from, float along);
  float AchievementsMaxScroll(World& world) const;

  Scroll scroll_;
  bool overlayOwnsPointer_ = false;  // the current press began on an overlay
  bool advertClosePressed_ = false;
  int purchasePressed_ = 0;  // 1 Buy, 2 Cancel, 0 neither
  bool achievementsClosePressed_ = false;
  bool achievementsDragging_ = false;
  Vec2 achievementsPressAt_{};
  float achievementsScrollStart_ = 0.0f;
  float achievementsScroll_ = 0.0f;  // design units the list is scrolled up
  double salvageNoticeSince_ = -1.0;  // unscaled seconds when the damaged-save notice first showed
  std::map<uint64_t, Knob> toggleKnobs_;
  std::map<const Text*, TextFitMemo> textFits_;
  double lastRenderTime_ = -1.0;
  float frameDt_ = 0.0f;
};

}  // namespace engine
