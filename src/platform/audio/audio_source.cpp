/*
 * Ties a component to one voice of the audio device. Awake takes the voice, Play, Stop and
 * IsPlaying act on it, and OnDestroy gives it back. All five look the device up afresh and do
 * nothing with it when it is null.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_device.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"

namespace engine {

void AudioSource::Awake() {
  if (auto* dev = world().platform().audio) voice_ = dev->AllocateVoice();
}

void AudioSource::OnDestroy() {
  // The voice goes with its source, so scene after scene reuses the same few.
  if (auto* dev = world().platform().audio; dev && voice_ >= 0) dev->FreeVoice(voice_);
  voice_ = -1;
}

void AudioSource::Play() {
  // The request is recorded before the early return below, so the clip and the count show even
  // without a device or a voice, or with an empty clip.
  lastPlayed_ = clip;
  ++playCount_;
  auto* dev = world().platform().audio;
  if (!dev || voice_ < 0 || clip.empty()) return;
  dev->SetVolume(voice_, volume);
  dev->SetBus(voice_, music ? AudioBus::Music : AudioBus::Effects);
  dev->Play(voice_, clip, loop);
}

void AudioSource::Stop() {
  if (auto* dev = world().platform().audio; dev && voice_ >= 0) dev->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  auto* dev = world().platform().audio;
  return dev && voice_ >= 0 && dev->IsPlaying(voice_);
}

void AudioSource::Describe(Inspector& in) {
  in.Field("clip", clip);
  in.Field("volume", volume);
  in.Field("lastPlayed", lastPlayed_);
  in.Field("playCount", playCount_);
  playingView_ = IsPlaying();  // a snapshot: field lists outlive this call
  in.Field("playing", playingView_);
  in.Op("Play", [this] { Play(); });
}

}  // namespace engine
