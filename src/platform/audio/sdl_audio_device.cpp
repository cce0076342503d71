// AudioDevice on SDL_mixer: one mixer channel per voice, clips held as converted chunks,
// made in the background by a ClipBaker and converted on the main thread in Advance().
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_baker.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"

namespace engine {

namespace {

// Plays named clips through SDL_mixer, with a voice's number doubling as its mixer channel. Clips
// reach chunks_ through Load(), called from outside or by Advance() with what the baker has
// finished. Play() starts a clip that has a chunk at once; for one still in baking_ the voice
// waits, and Advance() starts it after loading. Volume and bus gain are multiplied per voice and
// pushed to the channel when either changes. CreateSdlAudioDevice() opens the audio subsystem and
// mixer before the object exists, and the destructor closes both.
constexpr int kFrequency = 44100;
// Every clip is mono and nothing is panned: a mono mix halves the converted clips' memory,
// and SDL spreads it over the speakers.
constexpr int kChannels = 1;
constexpr int kBufferFrames = 1024;  // ~23 ms: low enough for hits, safe on slow machines
constexpr int kInitialMixChannels = 32;

// SDL_mixer is a process-wide singleton; a second device would share its channels.
bool gDeviceOpen = false;

// Low byte first whatever the CPU's byte order, as WAV wants: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A mono 16-bit PCM WAV image of the clip, so SDL_mixer converts it to the device format
// (rate, channels) with its own resampler.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
  // Two bytes per sample: 3 samples give 6 data bytes, a RIFF size of 42 and an image of 50 bytes.
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<uint32_t>(clip.sampleRate);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  for (int16_t s : clip.samples) Put16(wav, static_cast<uint16_t>(s));
  return wav;
}

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(Log* log) : log_(log) {
    gDeviceOpen = true;
    mixChannels_ = Mix_AllocateChannels(kInitialMixChannels);
  }
  // Order matters: channels halt before their chunks are freed, and the chunks go before the mixer
  // closes.
  ~SdlAudioDevice() override {
    baker_.reset();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Available() const override { return true; }

  // Names enter baking_ as the baker is set up, so a Play() right afterwards finds its clip there
  // and waits instead of reporting it missing.
  void LoadRecipes(std::vector<ClipRecipe> recipes) override {
    for (const ClipRecipe& r : recipes) baking_.insert(r.name);
    baker_ = std::make_unique<ClipBaker>(std::move(recipes), ClipBaker::Mode::Thread);
  }

  void Load(const std::vector<AudioClip>& clips) override {
    for (const AudioClip& clip : clips) {
      // From here on the clip counts as made, even when its conversion fails below.
      baking_.erase(clip.name);
      assert(clip.sampleRate > 0);
      Mix_Chunk* chunk = nullptr;
      if (clip.sampleRate > 0 && !clip.samples.empty()) {
        const std::vector<uint8_t> wav = WavImage(clip);
        // The stream reads wav in place and the final 1 has SDL_mixer close it. The chunk gets its
        // own converted buffer, so wav may die with this block.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) Report("audio: cannot load clip " + clip.name + ": " + Mix_GetError());
      }
      // A null chunk is stored too: the name is then known, and playing it ends at once instead of
      // being reported as missing.
      auto [it, fresh] = chunks_.try_emplace(clip.name, chunk);
      if (!fresh) {
        if (it->second) Mix_FreeChunk(it->second);  // also halts the channels playing it
        it->second = chunk;
      }
    }
  }

  // Reuses the lowest freed slot before growing. The volume is pushed either way, because a reused
  // channel still has its previous owner's.
  VoiceId AllocateVoice() override {
    for (size_t i = 0; i < voices_.size(); ++i)
      if (!voices_[i].inUse) {
        voices_[i] = Voice{};
        ApplyVolume(static_cast<VoiceId>(i));
        return static_cast<VoiceId>(i);
      }
    const auto voice = static_cast<VoiceId>(voices_.size());
    voices_.emplace_back();
    // Doubling keeps reallocations rare: voice 32 raises the request from 32 channels to 64. The
    // voice + 1 covers a mixer that granted none.
    if (voice >= mixChannels_) mixChannels_ = Mix_AllocateChannels(std::max(2 * mixChannels_, voice + 1));
    ApplyVolume(voice);
    return voice;
  }

  void FreeVoice(VoiceId voice) override {
    assert(Valid(voice) && "FreeVoice of a voice not in use");
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    voices_[static_cast<size_t>(voice)] = Voice{};
    // A default Voice is in use, so the slot has to be marked free afterwards.
    voices_[static_cast<size_t>(voice)].inUse = false;
  }

  std::size_t VoiceCapacity() const override { return static_cast<std::size_t>(std::max(mixChannels_, 0)); }

  void Play(VoiceId voice, std::string_view clip, bool loop) override {
    assert(Valid(voice) && "Play on a voice that was never allocated");
    if (!Valid(voice)) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.waiting = false;
    auto it = chunks_.find(clip);
    // Loaded chunks are tried first, so a finished clip plays even while others are still being
    // made.
    if (it == chunks_.end() && baker_) {
      if (auto b = baking_.find(clip); b != baking_.end()) {
        // Not made yet: the voice waits for it (and counts as playing meanwhile).
        Mix_HaltChannel(voice);
        // Copied, because Load() erases this baking_ entry when the clip arrives.
        v.clip = *b;
        v.waiting = true;
        v.loop = loop;
        baker_->Want(clip);
        return;
      }
    }
    assert(it != chunks_.end() && "Play of a clip that was never loaded");
    if (it == chunks_.end()) {
      Report("audio: no clip named " + std::string(clip));
      return;
    }
    v.clip = it->first;
    Start(voice, it->second, loop);
  }

  void Stop(VoiceId voice) override {
    assert(Valid(voice));
    if (!Valid(voice)) return;
    voices_[static_cast<size_t>(voice)].waiting = false;
    Mix_HaltChannel(voice);
  }

  // Mix_Playing() also counts a paused channel as playing, as the interface promises.
  bool IsPlaying(VoiceId voice) const override {
    assert(Valid(voice));
    return Valid(voice) && (voices_[static_cast<size_t>(voice)].waiting || Mix_Playing(voice) != 0);
  }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
  }
  bool Paused() const override { return paused_; }

  void SetVolume(VoiceId voice, float volume) override {
    assert(Valid(voice) && std::isfinite(volume));
    if (!Valid(voice) || !std::isfinite(volume)) return;
    voices_[static_cast<size_t>(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(voice);
  }

  void SetBus(VoiceId voice, AudioBus bus) override {
    assert(Valid(voice));
    if (!Valid(voice)) return;
    voices_[static_cast<size_t>(voice)].bus = bus;
    ApplyVolume(voice);
  }

  void SetBusGain(AudioBus bus, float gain) override {
    gains_[static_cast<int>(bus)] = ClampGain(gain);
    // Free slots are skipped; AllocateVoice() applies the current gain when one is reused.
    for (size_t i = 0; i < voices_.size(); ++i)
      if (voices_[i].inUse && voices_[i].bus == bus) ApplyVolume(static_cast<VoiceId>(i));
  }
  float BusGain(AudioBus bus) const override { return gains_[static_cast<int>(bus)]; }

  void Advance(double) override {
    if (!baker_) return;
    baker_->Pump();
    std::vector<AudioClip> made = baker_->TakeFinished();
    if (!made.empty()) {
      Load(made);
      made.clear();  // the samples now live in the chunks
      for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.inUse || !v.waiting) continue;
        // A voice whose clip has not arrived yet stays waiting for a later batch. One whose clip
        // failed finds a null chunk, and Start() halts it.
        auto it = chunks_.find(v.clip);
        if (it == chunks_.end()) continue;
        v.waiting = false;
        Start(static_cast<VoiceId>(i), it->second, v.loop);
      }
    }
    // With nothing left to make, the baker goes and later calls return at the top.
    if (baker_->AllMade() && baking_.empty()) baker_.reset();
  }

  // The view points into the voice's own string: it goes stale when the voice takes another clip
  // or voices_ grows.
  std::string_view CurrentClip(VoiceId voice) const override {
    assert(Valid(voice));
    return Valid(voice) ? std::string_view(voices_[static_cast<size_t>(voice)].clip) : std::string_view();
  }

 private:
  struct Voice {
    std::string clip;      // the clip it last started (or waits for)
    bool waiting = false;  // for its clip to be made
    bool loop = false;
    bool inUse = true;
    float volume = 1.0f;
    AudioBus bus = AudioBus::Effects;
  };

  // The channel's loudness: the voice's volume times its group's gain.
  void ApplyVolume(VoiceId voice) {
    const Voice& v = voices_[static_cast<size_t>(voice)];
    const float heard = v.volume * gains_[static_cast<int>(v.bus)];
    // Volume 0.5 on a bus with gain 0.5 gives 0.25, which sets the channel to 32 of 128.
    Mix_Volume(voice, SaturatingCast<int>(std::round(heard * MIX_MAX_VOLUME)));
  }

  void Start(VoiceId voice, Mix_Chunk* chunk, bool loop) {
    if (!chunk) {  // the clip failed to load: behave as if it ended at once
      Mix_HaltChannel(voice);
      return;
    }
    // SDL_mixer counts extra repeats: 0 plays once, -1 loops without end.
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
      Report("audio: cannot play: " + std::string(Mix_GetError()));
      return;
    }
    if (paused_) Mix_Pause(voice);  // playing a channel unpauses it; the global pause wins
  }

  bool Valid(VoiceId voice) const {
    return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].inUse;
  }
  void Report(const std::string& line) const {
    if (log_) log_->Write(line);
  }

  Log* log_;
  // Owned here; null marks a clip that failed to load.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::set<std::string, std::less<>> baking_;  // recipes given, clips not made yet
  std::unique_ptr<ClipBaker> baker_;
  // The index is both VoiceId and mixer channel, so freed slots stay in place and other ids keep
  // their meaning.
  std::vector<Voice> voices_;
  int mixChannels_ = 0;
  // Indexed by the value of AudioBus, so a bus must be 0 or 1.
  float gains_[2] = {1.0f, 1.0f};
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(Log* log) {
  auto silent = [log](const std::string& why) {
    if (log) log->Write("audio: " + why + "; running silent");
    return CreateNullAudioDevice();
  };
  // Checked before any SDL call, so a refused second device leaves the open one's mixer alone.
  if (gDeviceOpen) return silent("a sound device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(std::string("no audio subsystem: ") + SDL_GetError());
  // Only the rate may differ from the request; SDL converts format and channel count itself. The
  // actual rate is read back below for the log.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    std::string why = std::string("cannot open a sound device: ") + Mix_GetError();
    // Undoes SDL_InitSubSystem() here, as no device object exists to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (log) {
    const char* driver = SDL_GetCurrentAudioDriver();
    log->Write("audio: " + std::string(driver ? driver : "?") + " " + std::to_string(frequency) + " Hz, " +
               std::to_string(channels) + " channels");
  }
  return std::make_unique<SdlAudioDevice>(log);
}

}  // namespace engine
