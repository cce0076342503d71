/*
 * Implements the geometry, state changes and listener calls of the interface widgets, and
 * describes them and the world renderers to an Inspector. Widgets find their canvas and clipping
 * views by walking up the parents, and take their rectangle from the object's position and scale.
 * State is updated before listeners run, and they run from a copy of the list, so a listener may
 * change both.
 */
#include "platform/core/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

// Looks at the whole chain of parents, so an outer canvas that is off hides a widget even when its
// nearest canvas is on.
bool UnderHiddenCanvas(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (auto* c = p->Get<Canvas>(); c && !c->Enabled()) return true;
  return false;
}

const Canvas* CanvasOf(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) return c;
  return nullptr;
}

// Starts at the parent, so a scroll view is not clipped by its own rectangle. With nested views
// the point must lie in each enabled one.
bool ClippedByScrollView(const GameObject& o, Vec2 ui) {
  for (const GameObject* p = o.Parent(); p; p = p->Parent())
    if (auto* v = p->Get<ScrollView>(); v && v->Enabled() && !v->ScreenRect().Contains(ui)) return true;
  return false;
}

// The position is the centre, so half the scaled extent is taken off. A size of 200 x 100 at scale
// (2, 1) and position (540, 960) gives x 340, y 910, width 400, height 100.
Rect Widget::ScreenRect() const {
  Vec2 s = object().LossyScale();
  Vec2 ext{size.x * s.x, size.y * s.y};
  Vec2 c = object().Position();
  return {c.x - ext.x * 0.5f, c.y - ext.y * 0.5f, ext.x, ext.y};
}

void Widget::Describe(Inspector& in) {
  in.Field("size", size);
  in.Field("raycastTarget", raycastTarget);
}

void Image::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("sprite", sprite.name);
  in.Field("fillAmount", fillAmount);
}

void Text::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("text", text);
  in.Field("fontSize", fontSize);
}

void Button::Click() {
  // Listeners may remove or add listeners, so run over a copy.
  auto copy = listeners_;
  for (auto& f : copy) f();
}

void Button::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("interactable", interactable);
  // Click itself does not ask whether the button is interactable, so the operation does.
  in.Op("Click", [this] { if (interactable) Click(); });
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  auto copy = listeners_;
  for (auto& f : copy) f(on);
}

void Toggle::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("interactable", interactable);
  in.Field("isOn", isOn_);
}

// The ends may be given in either order. NaN is replaced first because clamping cannot order it.
float Slider::Settle(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  value = Settle(v);
  Notify();
}

// Setting both together leaves Notify and Update no difference to report.
void Slider::SetValueWithoutNotify(float v) { value = notified_ = Settle(v); }

float Slider::ValueAt(Vec2 ui) const {
  const Rect r = ScreenRect();
  const float t = r.w > 0.0f ? std::clamp((ui.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
  // For a range of 0 to 10 and a slider at x 100 with width 200, a pointer at x 150 gives t = 0.25
  // and the value 2.5.
  return Settle(minValue + (maxValue - minValue) * t);
}

float Slider::Fraction() const {
  return maxValue != minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::Notify() {
  if (value == notified_) return;
  notified_ = value;
  auto copy = listeners_;
  for (auto& f : copy) f(value);
}

void Slider::Update() {
  if (value == notified_) return;
  value = Settle(value);
  Notify();
}

void Slider::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("interactable", interactable);
  in.Field("value", value, {std::min(minValue, maxValue), std::max(minValue, maxValue)});
  in.Op("SetValue", Operation([this](OpArgs a) {
          if (a.size() == 1) SetValue(std::strtof(a[0].c_str(), nullptr));
        }));
}

void InputField::Append(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    const char c = utf8[i];
    if (n == 1 && (c == '\n' || c == '\r' || c == '\t')) {
      ++i;
      continue;
    }
    // Stops at the first character that does not fit instead of trying shorter ones after it, so
    // what is kept is an unbroken beginning.
    if (text.size() + n > maxLength) break;
    text.append(utf8, i, n);
    i += n;
  }
}

void InputField::EndEdit() {
  focused_ = false;
  if (text.size() > maxLength) {
    // The limit counts bytes; the cut backs off to a character's start, never halving one.
    std::size_t cut = maxLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  auto copy = listeners_;
  for (auto& f : copy) f(text);
}

void InputField::Describe(Inspector& in) {
  Widget::Describe(in);
  in.Field("text", text);
  in.Field("interactable", interactable);
}

void ScrollView::Describe(Inspector& in) { Widget::Describe(in); }

void SpriteRenderer::Describe(Inspector& in) {
  in.Field("sprite", sprite.name);
  in.Field("size", size);
  in.Field("sortingOrder", sortingOrder);
  in.Field("visible", visible);
}

void LineRenderer::Describe(Inspector& in) {
  in.Field("width", width);
  in.Field("sortingOrder", sortingOrder);
  in.Field("visible", visible);
}

void TextMesh::Describe(Inspector& in) {
  in.Field("text", text);
  in.Field("size", size);
  in.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
