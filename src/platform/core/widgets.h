// Interface widgets and world-space renderers, as behaviours on scene objects.
//
// Interface objects live under an object with a Canvas; their position is the centre of
// the widget in design units (1080 x 1920, origin lower left) and `size` its extent before
// the object's scale. Panels are plain objects whose active flag shows or hides them.
// World-space renderers (SpriteRenderer, LineRenderer, TextMesh) use world units.
// Pictures are Sprites: names of pictures that the art module draws in code, so a
// renderer's picture is swapped by assigning another name. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace engine {

struct Sprite {
  std::string name;  // empty: no picture (a plain coloured rectangle)
  bool operator==(const Sprite&) const = default;
};

enum class Align { Left, Center, Right };

// A layer of the interface. Switching the behaviour off (SetEnabled(false)) hides what it
// lays out, its children included, and they take no pointer input; their objects stay
// active, so their behaviours keep running.
class Canvas : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Canvas)
  int sortingOrder = 0;
  // Until this unscaled moment a press on the canvas is swallowed without reaching its
  // widgets: a layer that appears on its own must not catch a tap aimed at what was there.
  double ignorePressUntil = 0.0;
  void Describe(Inspector& in) override { in.Field("sortingOrder", sortingOrder); }
};

// True when a switched-off Canvas on `o` or on one of its parents hides it.
bool UnderHiddenCanvas(const GameObject& o);
// The nearest Canvas on `o` or its parents, or null.
const Canvas* CanvasOf(const GameObject& o);
// True when `ui` lies outside a scroll view that holds `o`: the view draws only its own
// rectangle, so what is scrolled out of it takes no pointer either.
bool ClippedByScrollView(const GameObject& o, Vec2 ui);

class Widget : public Behaviour {
 public:
  Vec2 size{100.0f, 100.0f};
  Color color{};
  bool raycastTarget = false;  // takes pointer input (the pointer counts as over the interface)
  // The rectangle the widget covers in design units.
  Rect ScreenRect() const;
  void Describe(Inspector& in) override;
};

class Image : public Widget {
 public:
  ENGINE_BEHAVIOUR(Image)
  enum class Fill { None, Horizontal, Vertical, Radial };
  Sprite sprite;
  Fill fill = Fill::None;
  float fillAmount = 1.0f;
  float cornerRadius = 0.0f;  // design units, for sprite-less panels
  // Painted once and turned as one by the renderer where it can (a large picture that
  // only turns): its painter must then depend on nothing but its size and tint.
  bool turnAsOne = false;
  void Describe(Inspector& in) override;
};

class Text : public Widget {
 public:
  ENGINE_BEHAVIOUR(Text)
  Text() { color = Color::RGB(0xFFFFFF); }
  std::string text;
  float fontSize = 48.0f;
  Align align = Align::Center;
  bool bold = true;
  Color outline = Color::RGB(0x000000, 0.0f);
  void Describe(Inspector& in) override;
};

class Button : public Widget {
 public:
  ENGINE_BEHAVIOUR(Button)
  Button() { raycastTarget = true; }
  bool interactable = true;
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a tap does while the button is not interactable: says why it did nothing
  // (null: the tap does nothing at all).
  std::function<void()> onRefused;
  // What a press and release on the button does: runs the listeners in order.
  void Click();
  bool Pressed() const { return pressed_; }
  void Describe(Inspector& in) override;

 private:
  friend class World;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

class Toggle : public Widget {
 public:
  ENGINE_BEHAVIOUR(Toggle)
  Toggle() { raycastTarget = true; }
  bool interactable = true;
  bool IsOn() const { return isOn_; }
  // Runs the change listeners only when the value really changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void AddListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }
  void Click() { if (interactable) SetIsOn(!isOn_); }
  void Describe(Inspector& in) override;

 private:
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

// A horizontal slider over [minValue, maxValue]: a press sets the value under the finger
// and a drag moves it along (past either end it holds the end). Its listeners run only when
// the value really changes, also after the value was written from outside (the driver's
// `set`), which the slider notices in its next frame.
class Slider : public Widget {
 public:
  ENGINE_BEHAVIOUR(Slider)
  Slider() { raycastTarget = true; }
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  float value = 0.0f;

  // Brought within the range (and to a whole number if asked); listeners on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value under a pointer at `ui` (design units), by its x across the slider.
  float ValueAt(Vec2 ui) const;
  // Where the value lies between the ends, 0 to 1.
  float Fraction() const;
  void AddListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
  void Update() override;
  void Describe(Inspector& in) override;

 private:
  float Settle(float v) const;
  void Notify();
  float notified_ = 0.0f;  // the value the listeners last heard of (or were spared)
  std::vector<std::function<void(float)>> listeners_;
};

class InputField : public Widget {
 public:
  ENGINE_BEHAVIOUR(InputField)
  InputField() { raycastTarget = true; }
  std::string text;
  std::string placeholder;
  bool interactable = true;
  std::size_t maxLength = 64;
  bool Focused() const { return focused_; }
  void Focus() { focused_ = true; }
  // Adds typed text: line breaks and tabs dropped, stopped at maxLength bytes without
  // splitting a character. Replace does the same over an empty field (a page's input element
  // hands over its whole value).
  void Append(std::string_view utf8);
  void Replace(std::string_view utf8) {
    text.clear();
    Append(utf8);
  }
  // Ends the edit: runs the end-edit listeners with the text.
  void EndEdit();
  void AddEndEditListener(std::function<void(const std::string&)> f) { listeners_.push_back(std::move(f)); }
  void Describe(Inspector& in) override;

 private:
  bool focused_ = false;
  std::vector<std::function<void(const std::string&)>> listeners_;
};

// A clipped view of its `content` child, scrolled by dragging.
class ScrollView : public Widget {
 public:
  ENGINE_BEHAVIOUR(ScrollView)
  ScrollView() { raycastTarget = true; }
  GameObject* content = nullptr;
  bool vertical = true;
  void Describe(Inspector& in) override;
};

class SpriteRenderer : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(SpriteRenderer)
  Sprite sprite;
  Color color{};
  Vec2 size{1.0f, 1.0f};  // world units before the object's scale
  int sortingOrder = 0;
  bool visible = true;
  void Describe(Inspector& in) override;
};

class LineRenderer : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(LineRenderer)
  std::vector<Vec2> points;  // world positions
  float width = 0.04f;
  Color color{};
  int sortingOrder = 5;
  bool dashed = false;
  bool visible = true;
  void Describe(Inspector& in) override;
};

class TextMesh : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(TextMesh)
  std::string text;
  float size = 0.3f;  // world units, letter height
  // World units the text may take across when the player's text size makes it larger (a
  // block's number within its block); never drawn below `size`. 0: no limit.
  float maxWidth = 0.0f;
  Color color{};
  Color outline = Color::RGB(0x000000, 0.8f);
  int sortingOrder = 10;
  void Describe(Inspector& in) override;
};

}  // namespace engine
