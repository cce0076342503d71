// Audio output. The game owns one AudioDevice and gives each of its sound sources a voice
// (a channel of the device). Every call belongs to the main thread; the SDL device mixes
// on SDL's audio thread, which never calls back into game code.
//
// Life cycle: create the device, LoadRecipes() of the game's clips once (or Load() clips
// made already), AllocateVoice() for every source and FreeVoice() when it goes, then
// Play()/Stop() as the game runs and Advance() once a frame with the unscaled frame time
// (this drives the headless device's clock and hands clips made in the background to the
// SDL device).
// When no sound card can be opened the game runs on silently against a NullAudioDevice.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_synth.h"

namespace engine {

class Log;

using VoiceId = int;  // a channel of the device, from AllocateVoice()
constexpr VoiceId kNoVoice = -1;

// The two groups the player sets the loudness of: every voice belongs to one (effects
// until told otherwise).
enum class AudioBus { Effects, Music };

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // True when sound really reaches a speaker.
  virtual bool Available() const = 0;
  // Converts each clip once to the device's format; a clip with a known name replaces it.
  virtual void Load(const std::vector<AudioClip>& clips) = 0;
  // Clips to be made when the device needs them: the SDL device makes them in the
  // background from the start (a clip played before it is made starts once it is), the
  // headless device only learns the lengths of the clips it plays.
  virtual void LoadRecipes(std::vector<ClipRecipe> recipes) = 0;
  // One per sound source of the game, given back with FreeVoice (which stops it); a later
  // AllocateVoice may hand out a freed id again, so the device holds only as many voices
  // as are in use at once.
  virtual VoiceId AllocateVoice() = 0;
  virtual void FreeVoice(VoiceId voice) = 0;
  // Voices the device holds, in use or free (the SDL device: its mixer channels).
  virtual std::size_t VoiceCapacity() const = 0;
  // Starts `clip` on the voice from its beginning, cutting whatever the voice played.
  // While the device is paused the voice starts paused and sounds once resumed.
  virtual void Play(VoiceId voice, std::string_view clip, bool loop = false) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Play() until the clip has ended or the voice was stopped; a paused voice
  // still counts as playing, and so does one waiting for its clip to be made.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global audio pause (the mute setting): every voice pauses and resumes together.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Paused() const = 0;
  // 0 (silent) to 1 (the clip as made); kept across Play() calls.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The voice's group; kept across Play() calls, reset by AllocateVoice.
  virtual void SetBus(VoiceId voice, AudioBus bus) = 0;
  // 0 to 1: multiplies the volume of every voice of the group, those sounding now
  // included. Under the global pause, which still silences everything.
  virtual void SetBusGain(AudioBus bus, float gain) = 0;
  virtual float BusGain(AudioBus bus) const = 0;
  // Moves the device's clock on; only the headless device needs it.
  virtual void Advance(double seconds) = 0;
  // The clip the voice last started, "" if none; still reported after it ended.
  virtual std::string_view CurrentClip(VoiceId voice) const = 0;
};

// Plays nothing but keeps time: a voice plays for its clip's length of advanced,
// unpaused time, so "play only while not playing" rules behave exactly as with sound,
// and deterministically. Also what the game falls back to without a sound card. Of the
// recipes it is given it makes only the effects it plays, once, to learn their length
// (songs know theirs), and keeps no samples.
class NullAudioDevice final : public AudioDevice {
 public:
  bool Available() const override { return false; }
  void Load(const std::vector<AudioClip>& clips) override;
  void LoadRecipes(std::vector<ClipRecipe> recipes) override;
  VoiceId AllocateVoice() override;
  void FreeVoice(VoiceId voice) override;
  std::size_t VoiceCapacity() const override { return voices_.size(); }
  void Play(VoiceId voice, std::string_view clip, bool loop = false) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  bool Paused() const override { return paused_; }
  void SetVolume(VoiceId voice, float volume) override;
  void SetBus(VoiceId voice, AudioBus bus) override;
  void SetBusGain(AudioBus bus, float gain) override;
  float BusGain(AudioBus bus) const override { return gains_[static_cast<int>(bus)]; }
  void Advance(double seconds) override;
  std::string_view CurrentClip(VoiceId voice) const override;

  // For tests and the headless driver: how often Play() started the voice, and its volume.
  int StartCount(VoiceId voice) const;
  float Volume(VoiceId voice) const;
  // What reaches the speaker: the voice's volume times its group's gain, 0 while paused.
  float Heard(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    double length = 0.0;    // seconds
    double position = 0.0;  // seconds into the clip
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
    AudioBus bus = AudioBus::Effects;
    int starts = 0;
    bool inUse = true;
  };
  bool Valid(VoiceId voice) const;
  // Seconds of the named clip, made once from its recipe when only that tells; < 0 unknown.
  double Length(std::string_view clip, std::string_view& storedName);

  std::map<std::string, double, std::less<>> lengths_;  // clip name -> seconds
  std::map<std::string, ClipRecipe, std::less<>> recipes_;  // not yet measured
  std::vector<Voice> voices_;
  float gains_[2] = {1.0f, 1.0f};
  bool paused_ = false;
};

// A gain as the devices keep it: within 0..1, anything not a number silent.
inline float ClampGain(float g) { return g > 0.0f ? (g < 1.0f ? g : 1.0f) : 0.0f; }

// The SDL_mixer device; falls back to a NullAudioDevice (Available() false) when there is
// no sound device or another SDL device is already open. Failures go to `log`.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(Log* log = nullptr);
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

}  // namespace engine
