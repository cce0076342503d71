/*
 * Turns stored numbers into a ComfortChoices record and puts that record into effect on the audio
 * buses and the Comfort record. Reading never writes back, so an out-of-range value stays in the
 * store and is corrected again at each read.
 */
#include "progression/ComfortSettings.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/core/comfort.h"
#include "platform/core/platform.h"
#include "platform/store/store.h"

namespace game {

namespace {

// A stored number, or nothing when absent or a text.
std::optional<int> StoredInt(const engine::KeyValueStore& store, const char* key) {
  // Without this test a missing key would yield the fallback 0, and a volume would read as silence
  // instead of 100.
  if (!store.HasKey(key) || store.KindOf(key) == engine::StoreKind::Text) return std::nullopt;
  return store.GetInt(key, 0);
}

}  // namespace

ComfortChoices ComfortSettings::Read(const engine::KeyValueStore& store) {
  ComfortChoices c;
  if (auto v = StoredInt(store, kMusicVolumeKey)) c.musicVolume = std::clamp(*v, 0, 100);
  if (auto v = StoredInt(store, kEffectsVolumeKey)) c.effectsVolume = std::clamp(*v, 0, 100);
  if (auto v = StoredInt(store, kReducedMotionKey)) c.reducedMotion = *v != 0;
  // An unsupported size is dropped, not clamped, so 100 stays.
  if (auto v = StoredInt(store, kTextSizeKey); v && engine::TextScaleForPercent(*v)) c.textSize = *v;
  // Only exactly 1 switches this on: a stored 2 gives false here but true for reducedMotion.
  if (auto v = StoredInt(store, kKeepSpeedKey)) c.keepSpeed = *v == 1;
  return c;
}

void ComfortSettings::Apply(const engine::Platform& p, const ComfortChoices& c) {
  if (p.audio) {
    p.audio->SetBusGain(engine::AudioBus::Music, static_cast<float>(c.musicVolume) / 100.0f);
    p.audio->SetBusGain(engine::AudioBus::Effects, static_cast<float>(c.effectsVolume) / 100.0f);
  }
  // A stored 0 is an explicit false and overrides the system's wish.
  if (p.comfort) p.comfort->reducedMotion = c.reducedMotion.value_or(p.comfort->systemReducedMotion);
}

void ComfortSettings::SetTextSize(const engine::Platform& p, int percent) {
  if (p.comfort) p.comfort->textScale = engine::TextScaleForPercent(percent).value_or(1.0f);
}

void ComfortSettings::ApplyStored(const engine::Platform& p) {
  if (p.store) Apply(p, Read(*p.store));
}

bool ComfortSettings::ReducedMotion(const engine::Platform& p) { return p.comfort && p.comfort->reducedMotion; }

}  // namespace game
