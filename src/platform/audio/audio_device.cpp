// The headless audio device: a clock per voice instead of a mixer.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/audio_device.h"

namespace engine {

// The sign test must come before the cast, since a negative id such as kNoVoice would turn into a
// huge index. A freed slot stays in the vector, so the range check alone is not enough.
bool NullAudioDevice::Valid(VoiceId voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].inUse;
}

void NullAudioDevice::Load(const std::vector<AudioClip>& clips) {
  for (const AudioClip& clip : clips) {
    assert(clip.sampleRate > 0);
    lengths_[clip.name] = clip.sampleRate > 0 ? static_cast<double>(clip.samples.size()) / clip.sampleRate : 0.0;
    // A name sits in one of the two maps at a time, and the latest load wins.
    recipes_.erase(clip.name);
  }
}

void NullAudioDevice::LoadRecipes(std::vector<ClipRecipe> recipes) {
  for (ClipRecipe& r : recipes) {
    // Length() looks in lengths_ first, so an old length left here would hide the new recipe.
    lengths_.erase(r.name);
    // Copied because the recipe, its own name included, is moved in the same call.
    std::string name = r.name;
    recipes_.insert_or_assign(std::move(name), std::move(r));
  }
}

// On success storedName views the key in lengths_, which stays put while other clips are added; on
// -1 it is left untouched.
double NullAudioDevice::Length(std::string_view clip, std::string_view& storedName) {
  auto it = lengths_.find(clip);
  if (it == lengths_.end()) {
    auto r = recipes_.find(clip);
    if (r == recipes_.end()) return -1.0;
    const ClipRecipe& recipe = r->second;
    assert(recipe.sampleRate > 0);
    // A recipe that states its sample count is never made: 22050 samples at a rate of 44100 give
    // 0.5 seconds directly.
    const std::size_t samples = recipe.samples > 0 ? recipe.samples : recipe.Make().samples.size();
    const double seconds = recipe.sampleRate > 0 ? static_cast<double>(samples) / recipe.sampleRate : 0.0;
    // The key is copied into lengths_ before the erase, which destroys both r->first and recipe.
    it = lengths_.emplace(r->first, seconds).first;
    recipes_.erase(r);
  }
  storedName = it->first;
  return it->second;
}

VoiceId NullAudioDevice::AllocateVoice() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].inUse) {
      // A fresh Voice has inUse set, so this both claims the slot and clears the last owner's
      // volume, bus and start count.
      voices_[i] = Voice{};
      return static_cast<VoiceId>(i);
    }
  voices_.emplace_back();
  return static_cast<VoiceId>(voices_.size() - 1);
}

// The slot is kept, not erased, because ids are indexes and removing one would shift the voices
// after it.
void NullAudioDevice::FreeVoice(VoiceId voice) {
  assert(Valid(voice) && "FreeVoice of a voice not in use");
  if (!Valid(voice)) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = false;
  v.inUse = false;
}

void NullAudioDevice::Play(VoiceId voice, std::string_view clip, bool loop) {
  assert(Valid(voice) && "Play on a voice that was never allocated");
  if (!Valid(voice)) return;
  std::string_view name;
  const double length = Length(clip, name);
  assert(length >= 0.0 && "Play of a clip that was never loaded");
  if (length < 0.0) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.clip = std::string(name);
  v.length = length;
  v.position = 0.0;
  v.loop = loop;
  // An empty clip never plays, which also keeps a zero length out of the fmod in Advance().
  v.playing = v.length > 0.0;
  ++v.starts;
}

void NullAudioDevice::Stop(VoiceId voice) {
  assert(Valid(voice));
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].playing = false;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  assert(Valid(voice));
  return Valid(voice) && voices_[static_cast<size_t>(voice)].playing;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  assert(Valid(voice) && std::isfinite(volume));
  if (!Valid(voice) || !std::isfinite(volume)) return;
  voices_[static_cast<size_t>(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::SetBus(VoiceId voice, AudioBus bus) {
  assert(Valid(voice));
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].bus = bus;
}

void NullAudioDevice::SetBusGain(AudioBus bus, float gain) { gains_[static_cast<int>(bus)] = ClampGain(gain); }

void NullAudioDevice::Advance(double seconds) {
  assert(seconds >= 0.0 && std::isfinite(seconds));
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (paused_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
  for (Voice& v : voices_) {
    if (!v.playing || !v.inUse) continue;
    v.position += seconds;
    if (v.position < v.length) continue;
    // Keeps the overshoot, even across several loops: a 2 second clip at 1.5 advanced by 5 reaches
    // 6.5 and wraps to 0.5.
    if (v.loop) v.position = std::fmod(v.position, v.length);
    else v.playing = false;
  }
}

// The view points into the voice's own string, so copy it before a later Play() or AllocateVoice()
// changes or moves that string.
std::string_view NullAudioDevice::CurrentClip(VoiceId voice) const {
  assert(Valid(voice));
  return Valid(voice) ? std::string_view(voices_[static_cast<size_t>(voice)].clip) : std::string_view();
}

int NullAudioDevice::StartCount(VoiceId voice) const {
  assert(Valid(voice));
  return Valid(voice) ? voices_[static_cast<size_t>(voice)].starts : 0;
}

float NullAudioDevice::Volume(VoiceId voice) const {
  assert(Valid(voice));
  return Valid(voice) ? voices_[static_cast<size_t>(voice)].volume : 0.0f;
}

float NullAudioDevice::Heard(VoiceId voice) const {
  assert(Valid(voice));
  if (!Valid(voice) || paused_) return 0.0f;
  const Voice& v = voices_[static_cast<size_t>(voice)];
  return v.volume * gains_[static_cast<int>(v.bus)];
}

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace engine
