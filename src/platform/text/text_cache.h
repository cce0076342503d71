// A label text made again only when the value it shows changes. Formatting numbers and
// times every frame for labels that mostly stand still cost a tenth of a match's time.
//
//   engine::TextCache<float> hp;
//   hp.Show(label->text, Hp, [&] { return engine::FormatNumber(Hp, "#"); });
//
// The value is whatever decides the text: the number itself, or for a countdown the whole
// units it shows (so a timer is formatted once per shown second). A text someone else
// wrote in between is put back on the next Show, as rewriting it every frame did.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace engine {

template <class Value>
class TextCache {
 public:
  // The text for `value`: `make()` when the value differs from the last one, else the
  // text made then.
  template <class Make>
  const std::string& Get(const Value& value, Make&& make) {
    if (!made_ || !(value_ == value)) {
      text_ = std::forward<Make>(make)();
      value_ = value;
      made_ = true;
    }
    return text_;
  }

  // Sets `label` to the text for `value`, assigning only when it differs.
  template <class Make>
  void Show(std::string& label, const Value& value, Make&& make) {
    const std::string& text = Get(value, std::forward<Make>(make));
    if (!Same(label, text)) label = text;
  }

  // A pointer form for optional labels: nothing happens without one.
  template <class Label, class Make>
  void Show(Label* label, const Value& value, Make&& make) {
    if (label) Show(label->text, value, std::forward<Make>(make));
  }

 private:
  // Labels are a few characters: compared in place, which costs less than a call out.
  static bool Same(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }

  Value value_{};
  std::string text_;
  bool made_ = false;
};

}  // namespace engine
