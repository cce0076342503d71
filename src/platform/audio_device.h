// Audio output. The game owns one AudioDevice and gives each of its sound sources a voice
// (a channel of the device). Every call belongs to the main thread; the SDL device mixes
// on SDL's audio thread, which never calls back into game code.
//
// Life cycle: create the device, Load() the synthesized clips once, AllocateVoice() for
// every source, then Play()/Stop() as the game runs and Advance() once a frame with the
// unscaled frame time (this drives the headless device; the SDL device ignores it).
// When no sound card can be opened the game runs on silently against a NullAudioDevice.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace engine {

class Log;

using VoiceId = int;  // a channel of the device, from AllocateVoice()
constexpr VoiceId kNoVoice = -1;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // True when sound really reaches a speaker.
  virtual bool Available() const = 0;
  // Converts each clip once to the device's format; a clip with a known name replaces it.
  virtual void Load(const std::vector<AudioClip>& clips) = 0;
  // One per sound source of the game; voices live as long as the device.
  virtual VoiceId AllocateVoice() = 0;
  // Starts `clip` on the voice from its beginning, cutting whatever the voice played.
  // While the device is paused the voice starts paused and sounds once resumed.
  virtual void Play(VoiceId voice, std::string_view clip, bool loop = false) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Play() until the clip has ended or the voice was stopped; a paused voice
  // still counts as playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global audio pause (the mute setting): every voice pauses and resumes together.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Paused() const = 0;
  // 0 (silent) to 1 (the clip as made); kept across Play() calls.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Moves the device's clock on; only the headless device needs it.
  virtual void Advance(double seconds) = 0;
  // The clip the voice last started, "" if none; still reported after it ended.
  virtual std::string_view CurrentClip(VoiceId voice) const = 0;
};

// Plays nothing but keeps time: a voice plays for its clip's length of advanced,
// unpaused time, so "play only while not playing" rules behave exactly as with sound,
// and deterministically. Also what the game falls back to without a sound card.
class NullAudioDevice final : public AudioDevice {
 public:
  bool Available() const override { return false; }
  void Load(const std::vector<AudioClip>& clips) override;
  VoiceId AllocateVoice() override;
  void Play(VoiceId voice, std::string_view clip, bool loop = false) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  bool Paused() const override { return paused_; }
  void SetVolume(VoiceId voice, float volume) override;
  void Advance(double seconds) override;
  std::string_view CurrentClip(VoiceId voice) const override;

  // For tests and the headless driver: how often Play() started the voice, and its volume.
  int StartCount(VoiceId voice) const;
  float Volume(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    double length = 0.0;    // seconds
    double position = 0.0;  // seconds into the clip
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
    int starts = 0;
  };
  bool Valid(VoiceId voice) const;

  std::map<std::string, double, std::less<>> lengths_;  // clip name -> seconds
  std::vector<Voice> voices_;
  bool paused_ = false;
};

// The SDL_mixer device; falls back to a NullAudioDevice (Available() false) when there is
// no sound device or another SDL device is already open. Failures go to `log`.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(Log* log = nullptr);
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

}  // namespace engine
