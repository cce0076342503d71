/*
 * Paints a World onto a RenderSurface and decides which pointer and back-key events reach the
 * game. Render fits the design space into the surface, then draws world objects by sorting order,
 * canvases by walking down from each layer's root, and the platform overlays last. Pointer follows
 * a press on a scroll view from Down to Up and leaves a velocity in scroll_, which Update turns
 * into a decaying glide; both move the content through MoveContent. The toggle and text-size memos
 * outlive a frame: drawing marks the entries it uses, and DrawCanvases drops the rest once the
 * canvases are done.
 */
#include "platform/draw/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"
#include "platform/core/platform.h"
#include "platform/core/text_scale.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/scene_draw.h"
#include "platform/draw/text_fit.h"
#include "platform/services/advert_service.h"
#include "platform/services/game_services.h"
#include "platform/services/purchase_service.h"

namespace engine {

namespace {

constexpr float kDragThreshold = 14.0f;  // design units before a press becomes a scroll

// Turns a rectangle with a negative side into the same area with positive sides, which the
// clipping, hit tests and unions below rely on: x 10 with w -4 becomes x 6 with w 4.
Rect Normalised(Rect r) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

// Animator looks of `o` and its parents, outermost first, about each one's true position.
Affine VisualChain(const GameObject* o, float& alpha) {
  // Walking up gives the innermost object first, so the list is read backwards: the outermost
  // transform must stand leftmost in the product to be applied last.
  std::vector<const GameObject*> chain;
  for (; o; o = o->Parent()) chain.push_back(o);
  Affine m;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* an = (*it)->Get<Animator>()) {
      VisualState v = an->Visual();
      // An animator at rest would multiply by an identity, so it is passed over.
      if (v.scale == 1.0f && v.angle == 0.0f && v.offset == Vec2{} && v.alpha == 1.0f) continue;
      // The pivot is the object's own untouched position; the looks of its parents are already in
      // m and carry that pivot along.
      m = m * Affine::About((*it)->Position(), v.angle, {v.scale, v.scale}, v.offset);
      alpha *= v.alpha;
    }
  return m;
}

// The canvas that lays `o` out: its own or its nearest parent's.
const Canvas* CanvasOf(const GameObject* o) {
  for (; o; o = o->Parent())
    if (auto* c = o->Get<Canvas>()) return c;
  return nullptr;
}

// A canvas draws as its own layer unless it sits in a canvas of the same sorting order.
bool OwnLayer(const GameObject& o, const Canvas& c) {
  const Canvas* outer = CanvasOf(o.Parent());
  return !outer || outer->sortingOrder != c.sortingOrder;
}

// Rich-text tags the game may write (<b>, <color=...>, <size=...>) are not drawn.
std::string StripTags(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      std::size_t end = s.find('>', i);
      // A '<' with no '>' after it gives an empty tag, which matches nothing, so text such as "a <
      // b" keeps its sign.
      std::string_view tag = end == std::string_view::npos ? std::string_view{} : s.substr(i + 1, end - i - 1);
      if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
      // Matches the bare name or the name followed by '=', so "color=red" counts as a tag while
      // "bold" is not taken for "b".
      auto is = [&](std::string_view t) { return tag == t || (tag.size() > t.size() && tag.substr(0, t.size() + 1) == std::string(t) + "="); };
      if (is("b") || is("i") || is("color") || is("size")) {
        // Lands on the '>', and the loop's own step then moves past it.
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// What a turned picture's painter depends on: its name, size and tint.
uint64_t PictureKey(const std::string& name, Rect r, Color tint) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  mix(name.data(), name.size());
  // The position is left out on purpose of the key's meaning: a picture that moves without
  // changing size or tint keeps its key.
  const float v[6] = {r.w, r.h, tint.r, tint.g, tint.b, tint.a};
  mix(v, sizeof v);
  return h;
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Keeps 35% of the colour and blends in 65% of a slightly lifted grey, then cuts the opacity to
// 80%. Pure red has l = 0.3, so the grey is 0.39 and the result is about (0.60, 0.25, 0.25).
Color Greyed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto mix = [&](float v) { return v * 0.35f + (l * 0.8f + 0.15f) * 0.65f; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.8f};
}

// The pie of an image's radial fill: clockwise from the top, over the rectangle (or the
// ellipse inside it, for pictures).
void FillPie(Painter& p, Rect r, float amount, bool elliptic, Color c) {
  Vec2 ctr = r.Center();
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // A full turn would take 96 steps, so a quarter takes 24 of 3.75 degrees; small slices still get
  // three.
  int steps = std::max(3, SaturatingCast<int>(std::ceil(96.0f * amount)));
  std::vector<Vec2> pts{ctr};
  for (int i = 0; i <= steps; ++i) {
    // Starts at 90 degrees and goes down, which is clockwise with y up: an amount of 0.25 ends at
    // angle 0, on the right edge.
    float a = kPi * 0.5f - 2.0f * kPi * amount * static_cast<float>(i) / steps;
    Vec2 d{std::cos(a), std::sin(a)};
    if (elliptic) {
      pts.push_back(ctr + Vec2{d.x * hw, d.y * hh});
    } else {
      // The ray from the centre is stretched until it meets the nearer pair of sides. A direction
      // almost parallel to one pair would divide by nearly zero, so that pair is put out of reach
      // instead.
      float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
      float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
      pts.push_back(ctr + d * std::min(tx, ty));
    }
  }
  p.FillPolygon(pts, c);
}

// Compares pointers without following the target, so it can be asked about an object that may be
// gone. The root itself does not count.
bool IsDescendant(const GameObject& root, const GameObject* target) {
  for (auto* c : root.Children())
    if (c == target || IsDescendant(*c, target)) return true;
  return false;
}

// A scroll view's content, if it is really one of the view's own objects (a stale pointer
// is never followed).
GameObject* ContentOf(ScrollView& v) {
  // The order of the tests matters: Destroyed() is read through the pointer only once the pointer
  // has been found among the view's living children.
  return v.content && IsDescendant(v.object(), v.content) && !v.content->Destroyed() ? v.content : nullptr;
}

// Grows the box over the widgets of an active subtree. The box means nothing until `any` is set:
// the first widget replaces it, so that a default rectangle does not pull the union towards the
// origin.
void UnionWidgets(const GameObject& o, bool& any, Rect& box) {
  if (!o.ActiveSelf()) return;
  for (const auto& b : o.Behaviours())
    if (auto* w = dynamic_cast<const Widget*>(b.get())) {
      Rect r = Normalised(w->ScreenRect());
      if (!any) {
        box = r;
        any = true;
      } else {
        float x1 = std::max(box.x + box.w, r.x + r.w), y1 = std::max(box.y + box.h, r.y + r.h);
        box.x = std::min(box.x, r.x), box.y = std::min(box.y, r.y);
        box.w = x1 - box.x, box.h = y1 - box.y;
      }
    }
  for (auto* c : o.Children()) UnionWidgets(*c, any, box);
}

}  // namespace

Letterbox Letterbox::Fit(int width, int height) {
  Letterbox l;
  l.width = width;
  l.height = height;
  // A surface without area, such as a minimised window's, keeps scale 1, so ToDesign does not
  // divide by zero.
  if (width <= 0 || height <= 0) return l;
  // The tighter side decides the scale. At 1080 x 2400 pixels the width gives 1.0 and the height
  // 1.25, so the scale is 1.0 and offsetY is (2400 - 1920) / 2 = 240.
  l.scale = std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
  // Whole-pixel offsets keep the edges of the design area off fractions of a pixel.
  l.offsetX = std::round((static_cast<float>(width) - kDesignWidth * l.scale) * 0.5f);
  l.offsetY = std::round((static_cast<float>(height) - kDesignHeight * l.scale) * 0.5f);
  return l;
}

Affine WorldToDesign(const Camera& camera) {
  float s = camera.Scale();
  Vec2 c = camera.center + camera.shake;
  // The translation is chosen so that the camera's centre, shake included, lands in the middle of
  // the design space: s * c.x + e = kDesignWidth / 2.
  return {s, 0, 0, s, kDesignWidth * 0.5f - s * c.x, kDesignHeight * 0.5f - s * c.y};
}

// ---------------------------------------------------------------- frame

void RenderSurface::TurnedPicture(uint64_t key, Rect dest, float degrees, const std::function<void(Painter&)>& paint) {
  (void)key;
  // Copied by value, because Transform() returns a reference and the next call replaces the
  // transform that must be put back afterwards.
  const Affine base = Transform();
  SetTransform(base * Affine::About(dest.Center(), degrees, {1, 1}));
  paint(*this);
  SetTransform(base);
}

void SceneRenderer::Render(RenderSurface& s, World& world) {
  Letterbox lb = Letterbox::Fit(s.PixelWidth(), s.PixelHeight());
  Affine d2p = lb.DesignToPixels();
  double now = world.time().unscaledTime;
  // The step the toggles ease by. The first frame gets a whole second, enough for a full swing;
  // later ones are held to 0.1 s, so a long pause does not make a switch jump and a clock that
  // steps back counts as zero.
  frameDt_ = lastRenderTime_ < 0 ? 1.0f : static_cast<float>(std::clamp(now - lastRenderTime_, 0.0, 0.1));
  lastRenderTime_ = now;

  s.Clear(Color::RGB(0x000000));
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  // Keeps everything drawn from here on inside the design area, so the bars stay black; PopClip at
  // the end of the frame matches it.
  s.PushClip({0, 0, kDesignWidth, kDesignHeight});
  s.FillRect({0, 0, kDesignWidth, kDesignHeight}, draw::kBackdrop);
  DrawWorldSpace(s, world, d2p);
  DrawCanvases(s, world, d2p);
  s.MarkLayer(kOverlayLayerKey);
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  s.SetBold(true);
  DrawAchievements(s, world, d2p);
  DrawAdvert(s, world, d2p);
  DrawStoreNotice(s, world, d2p);
  DrawPurchase(s, world, d2p);
  s.PopClip();
  s.Flush();
}

void SceneRenderer::DrawWorldSpace(RenderSurface& s, World& world, const Affine& d2p) {
  struct Item {
    int order;
    GameObject* o;
    Behaviour* b;
  };
  std::vector<Item> items;
  for (auto* o : world.Objects()) {
    if (o->Destroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& b : o->Behaviours()) {
      if (!b->Enabled()) continue;
      if (auto* sr = dynamic_cast<SpriteRenderer*>(b.get())) {
        if (sr->visible) items.push_back({sr->sortingOrder, o, sr});
      } else if (auto* lr = dynamic_cast<LineRenderer*>(b.get())) {
        if (lr->visible && lr->points.size() >= 2) items.push_back({lr->sortingOrder, o, lr});
      } else if (auto* tm = dynamic_cast<TextMesh*>(b.get())) {
        if (!tm->text.empty()) items.push_back({tm->sortingOrder, o, tm});
      }
    }
  }
  // Stable, so that objects of equal order keep the world's own order from frame to frame.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

  const Affine w2p = d2p * WorldToDesign(world.camera());
  const ArtRegistry* art = world.platform().art;
  const float time = static_cast<float>(world.time().pictureTime);
  const float textScale = TextScaleOf(world.platform());
  bool marked = false;
  int lastOrder = 0;
  // The order goes into the key's low 32 bits through uint32_t; without that cast a negative order
  // such as -1 would extend its sign over the high bits that tell world layers from overlays.
  for (const Item& it : items) {
    // Each sorting order is a layer of its own: a still field under moving balls stays cached.
    if (!marked || it.order != lastOrder) s.MarkLayer(kWorldLayerKey | static_cast<uint32_t>(it.order));
    marked = true;
    lastOrder = it.order;
    float alpha = 1.0f;
    Affine vis = w2p * VisualChain(it.o, alpha);
    if (alpha <= 0.001f) continue;
    s.SetOpacity(alpha);
    if (auto* lr = dynamic_cast<LineRenderer*>(it.b)) {
      // Line points are used as they are, in world units: the object's own position, turn and
      // scale are not applied, only the animator looks.
      s.SetTransform(vis);
      draw::Polyline(s, lr->points, lr->width, lr->color, lr->dashed);
      continue;
    }
    // Pictures get their rectangle in world units, turned and scaled about its centre.
    const Vec2 pos = it.o->Position();
    // The rectangle below is built around pos, so turning and scaling about pos leaves its centre
    // in place.
    s.SetTransform(vis * Affine::About(pos, it.o->EulerZ(), it.o->LossyScale()));
    if (auto* sr = dynamic_cast<SpriteRenderer*>(it.b)) {
      Rect dest{pos.x - sr->size.x * 0.5f, pos.y - sr->size.y * 0.5f, sr->size.x, sr->size.y};
      const ArtPainter* paint = art && !sr->sprite.name.empty() ? art->Find(sr->sprite.name) : nullptr;
      if (paint) (*paint)(s, dest, sr->color, time);
      else if (sr->sprite.name.empty()) s.FillRect(dest, sr->color);
      else s.FillRoundRect(dest, std::min(dest.w, dest.h) * 0.15f, sr->color);
    } else if (auto* tm = dynamic_cast<TextMesh*>(it.b)) {
      s.SetBold(true);
      // Tags go before measuring, so the fitted size is worked out from the characters that are
      // really drawn.
      const std::string text = StripTags(tm->text);
      s.Text(text, pos, FittedMeshSize(s, text, tm->size, textScale, tm->maxWidth), tm->color, Align::Center,
             tm->outline);
    }
  }
  s.SetOpacity(1.0f);
}

void SceneRenderer::DrawCanvases(RenderSurface& s, World& world, const Affine& d2p) {
  std::vector<std::pair<int, GameObject*>> layers;
  for (auto* o : world.Objects()) {
    if (o->Destroyed() || !o->ActiveInHierarchy()) continue;
    auto* c = o->Get<Canvas>();
    if (c && c->Enabled() && OwnLayer(*o, *c) && !UnderHiddenCanvas(*o)) layers.push_back({c->sortingOrder, o});
  }
  // Compares the order alone; comparing whole pairs would let object addresses decide between
  // equal orders.
  std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, o] : layers) {
    s.MarkLayer(o->Id());
    float alpha = 1.0f;
    // Starts from the parent because DrawUiTree applies the canvas object's own animator; starting
    // at the object would apply it twice.
    Affine m = d2p * VisualChain(o->Parent(), alpha);
    DrawUiTree(s, world, *o, m, alpha, true);
  }
  // Switches that are gone lose their eased position.
  for (auto it = toggleKnobs_.begin(); it != toggleKnobs_.end();)
    it = it->second.seen ? (it->second.seen = false, std::next(it)) : toggleKnobs_.erase(it);
  for (auto it = textFits_.begin(); it != textFits_.end();)
    it = it->second.seen ? (it->second.seen = false, std::next(it)) : textFits_.erase(it);
}

void SceneRenderer::DrawUiTree(RenderSurface& s, World& world, GameObject& o, const Affine& parent, float alpha,
                               bool layerRoot) {
  if (!o.ActiveSelf() || o.Destroyed()) return;
  if (auto* c = o.Get<Canvas>(); c && !c->Enabled()) return;  // a switched-off layer hides its subtree
  // A layer's root passes OwnLayer too, so without the flag it would return here and nothing of it
  // would be drawn.
  if (!layerRoot)
    if (auto* c = o.Get<Canvas>(); c && c->Enabled() && OwnLayer(o, *c)) return;  // drawn as its own layer
  Affine m = parent;
  if (auto* an = o.Get<Animator>()) {
    VisualState v = an->Visual();
    m = m * Affine::About(o.Position(), v.angle, {v.scale, v.scale}, v.offset);
    alpha *= v.alpha;
  }
  // Children multiply their own alpha into this one, so a faded-out parent ends the walk for its
  // subtree.
  if (alpha <= 0.001f) return;
  // The shrink goes into m, which the children receive, so a label on the button moves with it.
  if (auto* btn = o.Get<Button>(); btn && btn->Enabled() && btn->Pressed() && btn->interactable)
    m = m * Affine::About(o.Position(), 0.0f, {0.96f, 0.96f});  // a pressed button gives a little
  s.SetOpacity(alpha);
  DrawWidgets(s, world, o, m);

  ScrollView* view = o.Get<ScrollView>();
  bool clip = view && view->Enabled();
  if (clip) {
    // DrawWidgets may have left a turned transform behind, and PushClip reads its rectangle in the
    // current units, so m is set again first.
    s.SetTransform(m);
    s.PushClip(Normalised(view->ScreenRect()));
  }
  for (auto* c : o.Children()) {
    if (c->ActiveSelf()) s.MarkLayer(c->Id());  // each object a layer: a turning background, a still bar
    DrawUiTree(s, world, *c, m, alpha, false);
  }
  if (clip) s.PopClip();
}

float SceneRenderer::FittedSize(RenderSurface& s, const engine::Text& t, const std::string& text, float authored,
                                 float scale, Rect box) {
  // A new entry has size 0, which the test below treats as out of date, so the first call
  // measures.
  TextFitMemo& memo = textFits_[&t];
  memo.seen = true;
  // Of the box only the width and height are compared, so a label that moves or scrolls keeps its
  // size without being measured again.
  if (memo.text != text || memo.authored != authored || memo.scale != scale || memo.box.w != box.w ||
      memo.box.h != box.h || memo.bold != t.bold || memo.size <= 0.0f) {
    memo.text = text;
    memo.authored = authored;
    memo.scale = scale;
    memo.box = box;
    memo.bold = t.bold;
    memo.size = FittedTextSize(s, text, authored, scale, {box.w, box.h});
  }
  return memo.size;
}

void SceneRenderer::DrawWidgets(RenderSurface& s, World& world, GameObject& o, const Affine& m) {
  const ArtRegistry* art = world.platform().art;
  const float textScale = TextScaleOf(world.platform());
  const float time = static_cast<float>(world.time().pictureTime);
  Button* btn = o.Get<Button>();
  // A switched-off button no longer darkens or greys the images on its object.
  if (btn && !btn->Enabled()) btn = nullptr;
  const float angle = o.EulerZ();
  // Sets the transform for one widget. The turn is about the centre of the widget's own rectangle,
  // which need not be the object's position.
  auto frame = [&](Rect r) {
    s.SetTransform(angle == 0.0f ? m : m * Affine::About(r.Center(), angle, {1, 1}));
  };

  for (const auto& b : o.Behaviours()) {
    if (!b->Enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(b.get())) {
      Rect r = Normalised(img->ScreenRect());
      // An image without a fill mode ignores fillAmount and is drawn whole.
      float fill = img->fill == Image::Fill::None ? 1.0f : std::clamp(img->fillAmount, 0.0f, 1.0f);
      if (fill <= 0.0f || r.w <= 0 || r.h <= 0) continue;
      Color tint = img->color;
      if (btn && !btn->interactable) tint = Greyed(tint);
      else if (btn && btn->Pressed()) tint = Shade(tint, 0.8f);
      frame(r);
      const ArtPainter* paint = art && !img->sprite.name.empty() ? art->Find(img->sprite.name) : nullptr;
      Vec2 scale = o.LossyScale();
      // Takes the smaller of the two scales, so uneven stretching does not make the corners too
      // large for the narrow side.
      float radius = img->cornerRadius * std::min(std::fabs(scale.x), std::fabs(scale.y));
      // A full radial image falls through to the ordinary drawing below; a partial one is a flat
      // wedge in the tint, elliptic if the sprite has a painter.
      if (img->fill == Image::Fill::Radial && fill < 1.0f) {
        FillPie(s, r, fill, paint != nullptr, tint);
        continue;
      }
      bool clipped = fill < 1.0f;
      // The picture is laid out at full size and cut, not squeezed: at 0.25 a 200-unit horizontal
      // bar shows its left 50 units. A vertical one fills from r.y, the bottom edge with y up.
      if (clipped)
        s.PushClip(img->fill == Image::Fill::Horizontal ? Rect{r.x, r.y, r.w * fill, r.h}
                                                        : Rect{r.x, r.y, r.w, r.h * fill});
      if (paint && img->turnAsOne && angle != 0.0f && !clipped) {
        // TurnedPicture does the turning itself, so the transform goes back to m without the angle
        // that frame() put in.
        s.SetTransform(m);
        s.TurnedPicture(PictureKey(img->sprite.name, r, tint), r, angle,
                        [&](Painter& p) { (*paint)(p, r, tint, time); });
      } else if (paint) (*paint)(s, r, tint, time);
      else if (img->sprite.name.empty()) s.FillRoundRect(r, radius, tint);
      else s.FillRoundRect(r, std::max(radius, std::min(r.w, r.h) * 0.12f), tint);  // a picture not drawn yet
      if (clipped) s.PopClip();
    } else if (auto* tg = dynamic_cast<Toggle*>(b.get())) {
      Rect r = Normalised(tg->ScreenRect());
      auto& knob = toggleKnobs_[o.Id()];
      float target = tg->IsOn() ? 1.0f : 0.0f;
      // A switch seen for the first time starts at its state instead of sliding there.
      if (!knob.known) knob.value = target, knob.known = true;
      // Moves at most 8 per second, so a full swing takes 0.125 s; the clamp lets the last step
      // land exactly on the target.
      knob.value += std::clamp(target - knob.value, -frameDt_ * 8.0f, frameDt_ * 8.0f);
      knob.seen = true;
      frame(r);
      draw::ToggleShape(s, r, knob.value, tg->interactable);
    } else if (auto* sl = dynamic_cast<Slider*>(b.get())) {
      Rect r = Normalised(sl->ScreenRect());
      frame(r);
      draw::SliderShape(s, r, sl->Fraction(), sl->interactable);
    } else if (auto* field = dynamic_cast<InputField*>(b.get())) {
      Rect r = Normalised(field->ScreenRect());
      frame(r);
      draw::FieldShape(s, r, field->text, field->placeholder, field->Focused(), field->interactable, time);
    }
  }
  // Text goes in a second pass, so it lies over the object's images and controls whatever order
  // the behaviours were added in.
  for (const auto& b : o.Behaviours()) {
    auto* t = dynamic_cast<engine::Text*>(b.get());
    if (!t || !t->Enabled() || t->text.empty()) continue;
    Rect r = Normalised(t->ScreenRect());
    const float authored = t->fontSize * std::fabs(o.LossyScale().y);
    if (authored <= 0.5f) continue;
    frame(r);
    s.SetBold(t->bold);
    std::string text = t->text.find('<') != std::string::npos ? StripTags(t->text) : t->text;
    // At a scale of 1 or less the authored size is used as it is, without fitting or a memo entry.
    const float size = textScale > 1.0f ? FittedSize(s, *t, text, authored, textScale, r) : authored;
    auto lines = WrapText(s, text, size, r.w);
    float x = t->align == Align::Left ? r.x : t->align == Align::Right ? r.x + r.w : r.Center().x;
    float pitch = size * kTextLinePitch;
    // Centres the block of lines on the box, counting down from the first: three lines at a pitch
    // of 40 around y 500 go at 540, 500 and 460. Empty lines are not drawn but keep their place.
    float top = r.Center().y + pitch * static_cast<float>(lines.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty())
        s.Text(lines[i], {x, top - pitch * static_cast<float>(i)}, size, t->color, t->align, t->outline);
    // Bold is the surface's default, and the pictures and controls drawn next do not set it
    // themselves.
    s.SetBold(true);
  }
}

// ---------------------------------------------------------------- input

bool SceneRenderer::OverlayUp(const World& world) {
  const Platform& p = world.platform();
  return (p.adverts && p.adverts->Showing()) || (p.purchases && p.purchases->Showing()) ||
         (p.gameServices && p.gameServices->AchievementsScreenRequested());
}

SceneRenderer::Route SceneRenderer::Pointer(World& world, Phase phase, Vec2 ui) {
  // Decided once per press: a press that began on an overlay stays with it until Up, even if the
  // overlay closes meanwhile, so the game does not get the tail of a press it never saw begin.
  if (phase == Phase::Down) overlayOwnsPointer_ = OverlayUp(world);
  // If an overlay appears during a press that began in the game, the moves are swallowed but the
  // Up still goes through, so the game and scroll_ both see the press end.
  if (overlayOwnsPointer_ || (phase != Phase::Up && OverlayUp(world))) {
    if (overlayOwnsPointer_) OverlayPointer(world, phase, ui);
    if (phase == Phase::Up) overlayOwnsPointer_ = false;
    return Route::Consumed;
  }

  Route route = Route::Game;
  if (phase == Phase::Down) {
    // A new press anywhere in the game also stops a fling that is still running.
    scroll_ = {};
    if (GameObject* v = ScrollViewAt(world, ui)) {
      // ScrollViewAt returns only views whose ContentOf is not null, so the content can be used
      // without a test.
      GameObject* content = ContentOf(*v->Get<ScrollView>());
      scroll_.view = v->Id();
      scroll_.start = scroll_.last = ui;
      scroll_.contentStart = content->Position();
      scroll_.lastTime = world.time().unscaledTime;
      scroll_.down = true;
    }
  } else if (scroll_.down) {
    GameObject* v = world.FindById(scroll_.view);
    ScrollView* sv = v && !v->Destroyed() ? v->Get<ScrollView>() : nullptr;
    if (!sv || !ContentOf(*sv)) {
      // The view or its content went away during the press; scrolling is dropped and the game goes
      // on getting the events.
      scroll_ = {};
    } else {
      float along = sv->vertical ? ui.y - scroll_.start.y : ui.x - scroll_.start.x;
      if (!scroll_.dragging && std::fabs(along) > kDragThreshold) {
        scroll_.dragging = true;
        scroll_.start = ui;  // scrolling starts from here, without a jump
        // With the threshold at 14, a finger 15 units away starts the drag but moves nothing yet;
        // the content follows from that point.
        along = 0.0f;
      }
      if (scroll_.dragging) {
        // Placed from where the content stood at the press, not step by step, so rounding does not
        // build up over a long drag.
        MoveContent(*sv, scroll_.contentStart, along);
        // Velocity from samples at least a frame apart (events between frames share a time).
        double now = world.time().unscaledTime;
        double dt = now - scroll_.lastTime;
        if (dt > 1e-4) {
          float step = sv->vertical ? ui.y - scroll_.last.y : ui.x - scroll_.last.x;
          // Smooths the jitter of single samples. From rest, two samples of 12 units in 0.02 s
          // (600 per second) give 360 and then 504.
          scroll_.velocity = 0.4f * scroll_.velocity + 0.6f * static_cast<float>(step / dt);
          scroll_.last = ui;
          scroll_.lastTime = now;
        }
      }
      if (phase == Phase::Up) {
        bool flung = scroll_.dragging && world.time().unscaledTime - scroll_.lastTime < 0.1;
        if (scroll_.dragging) route = Route::GameNoClick;
        if (!flung) scroll_.velocity = 0.0f;
        // Update waits for this to be false before it carries the content on with the velocity
        // left here.
        scroll_.down = false;
        scroll_.dragging = false;
      }
    }
  }
  return route;
}

bool SceneRenderer::Back(World& world) {
  Platform& p = world.platform();
  if (p.adverts && p.adverts->Showing()) return true;  // the advert ignores it, the game must too
  if (p.purchases && p.purchases->Showing()) {
    p.purchases->Cancel();  // ignored while a payment is processed
    return true;
  }
  if (p.gameServices && p.gameServices->AchievementsScreenRequested()) {
    p.gameServices->ConsumeAchievementsScreenRequest();
    // The offset lives in the renderer, not the screen, so without this the list would reopen
    // part-way down.
    achievementsScroll_ = 0.0f;
    return true;
  }
  return false;
}

void SceneRenderer::PressBack(World& world) {
  // The selection may have died or been hidden since it was made, so it is checked before its
  // input field is asked.
  if (GameObject* o = world.input().Selected(); o && !o->Destroyed() && o->ActiveInHierarchy())
    if (auto* f = o->Get<InputField>(); f && f->Focused()) {
      f->EndEdit();
      // One press does one thing: the first closes the edit, and a second is needed to reach an
      // overlay or the game.
      return;
    }
  if (!Back(world)) world.input().FeedBack();
}

GameObject* SceneRenderer::ScrollViewAt(World& world, Vec2 ui) const {
  // The topmost, as the world picks widgets: highest canvas order, then the latest made.
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (auto* o : world.Objects()) {
    if (o->Destroyed() || !o->ActiveInHierarchy()) continue;
    auto* v = o->Get<ScrollView>();
    if (!v || !v->Enabled() || !ContentOf(*v) || !Normalised(v->ScreenRect()).Contains(ui) || UnderHiddenCanvas(*o))
      continue;
    const Canvas* c = CanvasOf(o);
    int order = c ? c->sortingOrder : 0;
    // The >= lets a later object win between equal orders, which is the one drawn on top. A view
    // under no canvas counts as order 0.
    if (!best || order >= bestOrder) best = o, bestOrder = order;
  }
  return best;
}

bool SceneRenderer::MoveContent(ScrollView& view, Vec2 from, float along) {
  GameObject* content = ContentOf(view);
  if (!content) return false;
  Vec2 target = from + (view.vertical ? Vec2{0.0f, along} : Vec2{along, 0.0f});
  Vec2 wanted = target;
  Vec2 cur = content->Position();
  Rect box;
  bool any = false;
  // Measured with the content where it stands now; taking cur away below turns the edges into
  // offsets that hold for any target position.
  UnionWidgets(*content, any, box);
  Rect v = Normalised(view.ScreenRect());
  if (any) {
    // Bounds as offsets from the content's position; content that fits does not scroll.
    if (view.vertical) {
      float lo = box.y - cur.y, hi = box.y + box.h - cur.y;
      // Content at y 500 spanning -600 to 1000 in a view from 0 to 1000 gives lo = -1100 and hi =
      // 500, so it may move between 500 (tops level) and 1100 (bottoms level). Testing that the
      // content is taller first also keeps the clamp's limits in order.
      target.y = box.h <= v.h ? cur.y : std::clamp(target.y, v.y + v.h - hi, v.y - lo);
      // The cross axis stays where it is, whatever `from` says.
      target.x = cur.x;
    } else {
      float lo = box.x - cur.x, hi = box.x + box.w - cur.x;
      target.x = box.w <= v.w ? cur.x : std::clamp(target.x, v.x + v.w - hi, v.x - lo);
      target.y = cur.y;
    }
  }
  content->SetPosition(target);
  // True when the bounds changed the requested position; Update ends the fling on it.
  return !(target == wanted);
}

void SceneRenderer::Update(World& world, float dt) {
  if (scroll_.down || scroll_.velocity == 0.0f || dt <= 0.0f) return;
  GameObject* v = world.FindById(scroll_.view);
  ScrollView* sv = v && !v->Destroyed() && v->ActiveInHierarchy() ? v->Get<ScrollView>() : nullptr;
  GameObject* content = sv ? ContentOf(*sv) : nullptr;
  if (!content) {
    scroll_.velocity = 0.0f;
    return;
  }
  // Goes on from the current position each frame, unlike a drag, which counts from the press.
  bool stopped = MoveContent(*sv, content->Position(), scroll_.velocity * dt);
  // Decay by elapsed time gives the same slowing at any frame rate: about 37% of the speed is left
  // after 0.25 s.
  scroll_.velocity *= std::exp(-4.0f * dt);
  // Exponential decay does not reach zero by itself, so the glide is cut at 30 units per second;
  // from 1200 that takes about 0.9 s.
  if (stopped || std::fabs(scroll_.velocity) < 30.0f) scroll_.velocity = 0.0f;
}

}  // namespace engine
