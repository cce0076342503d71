// A text widget (or a world text mesh) that shows a localized text by key and follows the language: when the
// player picks another language its text switches on the next frame, wherever it is.
// `prefix` and `suffix` are put around the looked-up text as they stand. Labels that code
// rewrites every frame (numbers, timers) need none of this. Main thread only.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace game {

class LocalizedText : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LocalizedText)

  std::string key;
  std::string prefix;
  std::string suffix;

  // Writes the text now, in the current language.
  void Refresh();

  void OnEnable() override { Refresh(); }
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  std::string shownLanguage_;
  std::string shownKey_;
};

}  // namespace game
