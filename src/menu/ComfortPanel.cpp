/*
 * Ties the comfort widgets to the stored settings. A widget's listener calls its setter, which
 * goes through Store: write the key, apply the stored choices, then redraw all widgets from the
 * store. The redraw sets values without notifying, so a change does not trigger itself again.
 */
#include "menu/ComfortPanel.h"

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/comfort.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/ComfortSettings.h"

namespace game {

namespace {

std::string Percent(int v) { return std::to_string(v) + "%"; }

}  // namespace

void ComfortPanel::Start() {
  Show();
  // The cast drops any fraction; the panel's builder sets the sliders to whole numbers from 0 to
  // 100, so none is lost.
  if (MusicSlider) MusicSlider->AddListener([this](float v) { SetMusicVolume(static_cast<int>(v)); });
  if (EffectsSlider) EffectsSlider->AddListener([this](float v) { SetEffectsVolume(static_cast<int>(v)); });
  if (MotionToggle) MotionToggle->AddListener([this](bool on) { SetReducedMotion(on); });
  if (KeepSpeedToggle) KeepSpeedToggle->AddListener([this](bool on) { SetKeepSpeed(on); });
  // The index is captured by value, since each listener outlives the loop; button i stands for
  // kTextSizes[i].
  for (std::size_t i = 0; i < TextSizeButtons.size(); ++i)
    if (TextSizeButtons[i])
      TextSizeButtons[i]->AddListener([this, i] { SetTextSize(ComfortSettings::kTextSizes[i]); });
}

// The widgets from the store, without running their listeners. Motion shows what is in
// force: the player's choice, else the system's wish.
void ComfortPanel::Show() {
  const engine::Platform& p = world().platform();
  const ComfortChoices c = ComfortSettings::Read(*p.store);
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(static_cast<float>(c.musicVolume));
  if (EffectsSlider) EffectsSlider->SetValueWithoutNotify(static_cast<float>(c.effectsVolume));
  if (MusicValue) MusicValue->text = Percent(c.musicVolume);
  if (EffectsValue) EffectsValue->text = Percent(c.effectsVolume);
  // Asks ComfortSettings rather than the choices read above, because the system's wish counts
  // where the player chose nothing.
  if (MotionToggle) MotionToggle->SetIsOnWithoutNotify(ComfortSettings::ReducedMotion(p));
  if (KeepSpeedToggle) KeepSpeedToggle->SetIsOnWithoutNotify(c.keepSpeed);
  // Lights the one size equal to the stored percent; a stored value that matches no offered size
  // leaves every light off.
  for (std::size_t i = 0; i < TextSizeLights.size(); ++i)
    if (TextSizeLights[i]) TextSizeLights[i]->SetActive(ComfortSettings::kTextSizes[i] == c.textSize);
}

// The order matters: ApplyStored and Show both work from the store, so the new value must be
// written first.
void ComfortPanel::Store(const char* key, int value) {
  const engine::Platform& p = world().platform();
  p.store->SetInt(key, value);
  ComfortSettings::ApplyStored(p);
  Show();
}

void ComfortPanel::SetMusicVolume(int percent) { Store(ComfortSettings::kMusicVolumeKey, percent); }

void ComfortPanel::SetEffectsVolume(int percent) {
  Store(ComfortSettings::kEffectsVolumeKey, percent);
  // Played after Store has applied the volume; a sample still sounding is left to finish, so
  // dragging the slider doesn't restart it at each step.
  if (Sample && !Sample->IsPlaying()) Sample->Play();  // the new loudness, heard at once
}

void ComfortPanel::SetReducedMotion(bool on) { Store(ComfortSettings::kReducedMotionKey, on ? 1 : 0); }

void ComfortPanel::SetTextSize(int percent) {
  ComfortSettings::SetTextSize(world().platform(), percent);
  Store(ComfortSettings::kTextSizeKey, percent);
}

void ComfortPanel::SetKeepSpeed(bool on) { Store(ComfortSettings::kKeepSpeedKey, on ? 1 : 0); }

void ComfortPanel::Describe(engine::Inspector& in) {
  // Snapshots: field lists outlive this call.
  const engine::Platform& p = world().platform();
  motionView_ = ComfortSettings::ReducedMotion(p);
  textScaleView_ = p.comfort ? p.comfort->textScale : 1.0f;
  musicGainView_ = p.audio ? p.audio->BusGain(engine::AudioBus::Music) : 1.0f;
  effectsGainView_ = p.audio ? p.audio->BusGain(engine::AudioBus::Effects) : 1.0f;
  in.Field("reducedMotion", motionView_);
  in.Field("textScale", textScaleView_);
  in.Field("musicGain", musicGainView_);
  in.Field("effectsGain", effectsGainView_);
}

}  // namespace game
