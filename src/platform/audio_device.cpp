// The headless audio device: a clock per voice instead of a mixer.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio_device.h"

namespace engine {

// Simulates playback by counting time. Load() keeps only each clip's length, Play() copies that
// length into the voice and rewinds it, and Advance() moves the playing voices on until they end
// or loop. Voices are indexes into a vector that only grows, so an id stays valid for the device's
// life. A bad id asserts in debug builds and is otherwise ignored or answered with an empty value.
bool NullAudioDevice::Valid(VoiceId voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size();
}

void NullAudioDevice::Load(const std::vector<AudioClip>& clips) {
  for (const AudioClip& clip : clips) {
    assert(clip.sampleRate > 0);
    // 22050 samples at 44100 Hz last 0.5 s. A bad rate gives length 0, which Play() treats as over
    // at once.
    lengths_[clip.name] = clip.sampleRate > 0 ? static_cast<double>(clip.samples.size()) / clip.sampleRate : 0.0;
  }
}

VoiceId NullAudioDevice::AllocateVoice() {
  voices_.emplace_back();
  return static_cast<VoiceId>(voices_.size() - 1);
}

void NullAudioDevice::Play(VoiceId voice, std::string_view clip, bool loop) {
  assert(Valid(voice) && "Play on a voice that was never allocated");
  if (!Valid(voice)) return;
  auto it = lengths_.find(clip);
  assert(it != lengths_.end() && "Play of a clip that was never loaded");
  if (it == lengths_.end()) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.clip = it->first;
  v.length = it->second;
  v.position = 0.0;
  v.loop = loop;
  // An empty clip never starts, which also keeps a zero length out of the fmod() in Advance().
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

void NullAudioDevice::Advance(double seconds) {
  assert(seconds >= 0.0 && std::isfinite(seconds));
  // Written as !(seconds > 0.0) so that NaN is turned away too.
  if (paused_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    v.position += seconds;
    if (v.position < v.length) continue;
    // Keeps the overshoot, so loops don't drift: position 1.3 in a 0.5 s clip becomes 0.3, even
    // after several laps in one step.
    if (v.loop) v.position = std::fmod(v.position, v.length);
    else v.playing = false;
  }
}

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

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace engine
