// Sound synthesizer: every sound of the game is made here in code, when a device needs it
// (GameClipRecipes) or all at once (SynthesizeGameClips).
// Pure computation with no SDL, globals or shared state; any thread may call it.
// SynthesizeGameClips renders its songs on up to two worker threads of its own and joins
// them before returning. Output is deterministic for a seed.
//
// Building blocks (namespace engine::synth): oscillators with pitch glides and vibrato,
// ADSR envelopes, a state-variable filter, and a tiny step sequencer (bars of 16th-note
// patterns per layer, a feedback echo) that renders loopable songs.
// SynthesizeGameClips() (audio_clips.cpp) composes the game's music and effects from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

namespace synth {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind : uint8_t { None, LowPass, HighPass, BandPass };

// Times in seconds; sustain is a level in [0, 1].
struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
  // Level at `t` seconds after the note starts, for a note held `gate` seconds.
  float Level(float t, float gate) const;
};

// One note of one oscillator. For Wave::Noise, `freq` is the rate at which a new random
// value is drawn (the pitched noise of old sound chips); 0 means a fresh value per sample.
struct Tone {
  Wave wave = Wave::Square;
  float freq = 440.0f;
  float freqEnd = 0.0f;     // > 0: exponential glide from freq to freqEnd ...
  float glide = 0.0f;       // ... over this many seconds (0: over the gate)
  float duty = 0.5f;        // square wave only
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float gate = 0.1f;        // seconds until the release starts
  Envelope env;
  FilterKind filter = FilterKind::None;
  float cutoff = 20000.0f;  // Hz
  float cutoffEnd = 0.0f;   // > 0: exponential sweep to this over the whole note
  float resonance = 0.7f;   // filter Q
  float gain = 1.0f;

  float Seconds() const { return gate + env.release; }
};

// Small deterministic generator (xorshift32); never returns to zero state.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)

 private:
  uint32_t state_;
};

float MidiToHz(float midi);

// Adds `tone` into `out` from sample `start` on. With `wrap`, samples past the end continue
// at the beginning (so a loop's last notes ring into its first bar); otherwise they are dropped.
void RenderTone(const Tone& tone, int sampleRate, Rng& rng, std::vector<float>& out, size_t start,
                bool wrap = false);
// Convenience for effects: grows `out` as needed and adds `tone` at `atSeconds`.
void AddTone(std::vector<float>& out, int sampleRate, Rng& rng, const Tone& tone, float atSeconds);
// Where AddTone's tone ends, in samples from the buffer's start (0 for a tone it refuses):
// the buffer it leaves is as long as the latest end of its tones.
std::size_t ToneEnd(int sampleRate, const Tone& tone, float atSeconds);

// --- Sequencer -------------------------------------------------------------------------

struct Note {
  int step = 0;        // 16th-note step within the bar
  int length = 1;      // in steps
  int midi = 60;
  float velocity = 1.0f;
};
using Pattern = std::vector<Note>;

// One bar from text, one token per step separated by blanks: a note name ("C4", "F#3",
// "Bb2"), "x" a hit at the layer's own pitch (accented: "X"), "." a rest, "-" holds the
// previous note one step longer. Unknown tokens count as rests.
Pattern ParsePattern(std::string_view text, int transpose = 0);

struct Layer {
  Tone tone;               // per note: freq set from the note (glide kept in proportion), gate from its length
  bool pitched = true;     // false: drums, tone.freq and tone.gate are kept; notes only mark hits
  float gateScale = 0.9f;  // pitched: fraction of the note's length held before the release
  float echoSend = 0.0f;   // share sent to the song's echo
  std::vector<Pattern> patterns;
  std::vector<int> arrangement;  // pattern index for each bar, -1 silent; missing bars are silent
};

struct Echo {
  float seconds = 0.0f;   // delay; 0 disables
  float feedback = 0.0f;  // < 1
  float damping = 0.3f;   // one-pole low-pass in the loop, 0..1
};

struct Song {
  float bpm = 120.0f;
  int stepsPerBar = 16;
  int bars = 16;
  std::vector<Layer> layers;
  Echo echo;
};

// The number of samples RenderSong makes for `song`.
std::size_t SongSamples(const Song& song, int sampleRate);

// Exactly `bars` bars long and seamless when looped: tails and echoes wrap to the start.
// Each distinct bar of a layer is rendered once and copied, which keeps long songs cheap.
std::vector<float> RenderSong(const Song& song, int sampleRate, uint32_t seed);

// Scales `signal` so its peak sits at `peakDb` dBFS and quantises it. `fadeEdges` adds a
// 2 ms fade in and out so a one-shot never starts or stops on a click (not for loops).
AudioClip MakeClip(std::string name, const std::vector<float>& signal, int sampleRate, float peakDb,
                   bool fadeEdges);

}  // namespace synth

// How to make one clip, so a device makes only what it plays, when it needs it: the name,
// the length when it is known without making the clip (songs), and the maker. Makers are
// pure and independent of each other (each clip has its own seed), so they may run in any
// order and on any thread, and a clip made late is the same as one made at start-up.
struct ClipRecipe {
  std::string name;
  int sampleRate = 44100;
  std::size_t samples = 0;  // the clip's length; 0 when known only once it is made
  AudioClip (*make)(uint32_t seed) = nullptr;
  uint32_t seed = 0;
  AudioClip Make() const { return make ? make(seed) : AudioClip{name, sampleRate, {}}; }
};

// Every clip the game plays (battle and menu music, battle and menu effects) as recipes:
// the effects first (short and cheap), then the music.
std::vector<ClipRecipe> GameClipRecipes(uint32_t seed = 1);

// Every clip the game plays, made now. Deterministic for a seed, whatever the number of
// cores; under 0.1 s (wall) in an optimised build on a desktop core
// (bench/audio_bench.cpp), about 17 MB of clips.
std::vector<AudioClip> SynthesizeGameClips(uint32_t seed = 1);

// nullptr when absent.
const AudioClip* FindClip(const std::vector<AudioClip>& clips, std::string_view name);

}  // namespace engine
