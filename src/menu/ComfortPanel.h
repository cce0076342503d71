// The comfort panel of the settings: music and effects volumes, less motion, the text size
// and keeping the chosen game speed. Every change is stored at once under its own key and
// put into effect (ComfortSettings), in the menu now and in every battle after. Lives on
// the panel object; its widgets show the stored choices from its start on.
#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace engine {
class AudioSource;
}

namespace game {

class ComfortPanel : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ComfortPanel)

  // Scene references.
  engine::Slider* MusicSlider = nullptr;
  engine::Slider* EffectsSlider = nullptr;
  engine::Text* MusicValue = nullptr;    // "80%"
  engine::Text* EffectsValue = nullptr;
  engine::Toggle* MotionToggle = nullptr;
  engine::Toggle* KeepSpeedToggle = nullptr;
  // One button per offered size (ComfortSettings::kTextSizes), with its light when chosen.
  std::array<engine::Button*, 3> TextSizeButtons{};
  std::array<engine::GameObject*, 3> TextSizeLights{};
  engine::AudioSource* Sample = nullptr;  // plays a short effect at the effects volume

  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void SetReducedMotion(bool on);
  void SetTextSize(int percent);
  void SetKeepSpeed(bool on);

  void Start() override;
  // Besides the widgets: what is in force now (motion, text scale, the two groups' gains),
  // read-only snapshots for the driver and the browser test.
  void Describe(engine::Inspector& in) override;

 private:
  void Store(const char* key, int value);
  void Show();
  bool motionView_ = false;
  float textScaleView_ = 1, musicGainView_ = 1, effectsGainView_ = 1;
};

}  // namespace game
