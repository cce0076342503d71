// The game's own music and sound effects, composed from the synthesizer's building blocks.
// Music is mixed lower than effects so that hits and spells sit on top of it.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "platform/audio/audio_synth.h"
#include "platform/base/portable.h"

namespace engine {

namespace {

using namespace synth;

// Builds the game's music and effects as sample data from code alone, with no sound file read. A
// song function fills a Song with layers, each a tone, a list of one-bar patterns and an
// arrangement that picks a pattern per bar; an effect function adds tones at given times. Two
// tables, kSongs and kEffects, turn these functions into plain pointers. GameClipRecipes pairs
// each pointer with a name, length and seed, and SynthesizeGameClips runs the recipes, the songs
// partly on worker threads. Table order matters: seeds and result positions come from the index.
constexpr int kRate = 44100;
constexpr float kEffectPeakDb = -1.0f;
// Seven dB below the effects' peak: as amplitudes, -1 dB is about 0.89 and -8 dB about 0.40, so a
// song peaks at less than half the level of an effect.
constexpr float kMusicPeakDb = -8.0f;

using Chord = std::vector<int>;

// Bar order of a layer: one character per bar, '0'-'9' then 'a'-'z' a pattern index,
// '.' silence; blanks only group bars for reading.
std::vector<int> Bars(std::string_view text) {
  // The result holds one entry per bar, and its length should match the song's `bars`. For example
  // "..01 89ac" gives -1, -1, 0, 1, 8, 9, 10, 12: the blank adds nothing, while each '.' takes up
  // a bar.
  std::vector<int> bars;
  for (char c : text) {
    if (c >= '0' && c <= '9') bars.push_back(c - '0');
    else if (c >= 'a' && c <= 'z') bars.push_back(10 + c - 'a');
    else if (c == '.') bars.push_back(-1);
  }
  // The indexes are not checked against the layer's pattern list here, so a string must name only
  // patterns its layer has.
  return bars;
}

// One character per step: a digit plays that tone of `tones`, 'x' all of them at once,
// '-' holds what sounds, anything else rests. Downbeats are a little louder.
Pattern Steps(const std::vector<int>& tones, std::string_view steps, float velocity = 1.0f) {
  Pattern notes;
  // Zero after a rest, so a '-' that follows a rest, or opens the pattern, extends nothing.
  size_t held = 0;  // how many notes the last hit started, so '-' can extend them
  for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
    char c = steps[static_cast<size_t>(step)];
    // Steps 0, 4, 8 and 12 get the full velocity and the steps between them 82% of it.
    float v = velocity * (step % 4 == 0 ? 1.0f : 0.82f);
    if (c == '-') {
      // The notes of the last hit are the last `held` entries, so the loop walks just that tail
      // and lengthens each by a step. With three tones, "x---" leaves three notes of length 4 that
      // all start at step 0.
      for (size_t i = notes.size() - std::min(held, notes.size()); i < notes.size(); ++i) ++notes[i].length;
    } else if (c == 'x') {
      for (int tone : tones) notes.push_back({step, 1, tone, v});
      // All tones of the chord were pushed together, so a following '-' has to extend all of them
      // and not just the last.
      held = tones.size();
    } else if (c >= '0' && c <= '9' && static_cast<size_t>(c - '0') < tones.size()) {
      // The digit is an index into `tones`, checked in the condition above: with two tones, '2'
      // falls through to the rest branch instead of reading past the end.
      notes.push_back({step, 1, tones[static_cast<size_t>(c - '0')], v});
      held = 1;
    } else {
      held = 0;
    }
  }
  return notes;
}

// Works on a copy, so the song's chord table keeps its own pitches; 12 semitones move a chord up
// one octave.
Chord Shift(const Chord& chord, int semitones) {
  Chord out = chord;
  for (int& n : out) n += semitones;
  return out;
}

// One pattern per chord of `chords`, made by `make`.
template <typename F>
std::vector<Pattern> PerChord(const std::vector<Chord>& chords, F make) {
  // Pattern i belongs to chord i. This is what lets one harmony string such as "0123" serve as the
  // arrangement of several layers, which then change chord on the same bar.
  std::vector<Pattern> patterns;
  for (const Chord& c : chords) patterns.push_back(make(c));
  return patterns;
}

// A pattern's index is its place in the list, and the arrangement refers to it by that index, so
// new bars belong at the end unless the arrangement string is changed too. `transpose` is in
// semitones and goes to the parser with each bar.
std::vector<Pattern> Melody(std::initializer_list<std::string_view> bars, int transpose = 0) {
  std::vector<Pattern> patterns;
  for (std::string_view bar : bars) patterns.push_back(ParsePattern(bar, transpose));
  return patterns;
}

Layer Drum(const Tone& tone, std::initializer_list<std::string_view> patterns, std::string_view bars) {
  // Marked unpitched because the hits of a drum pattern carry no note names: the instrument's own
  // frequency is the one that counts.
  Layer layer{.tone = tone, .pitched = false};
  for (std::string_view p : patterns) layer.patterns.push_back(ParsePattern(p));
  layer.arrangement = Bars(bars);
  return layer;
}

// --- Instruments -------------------------------------------------------------------------

Tone Kick(float gain) {
  // The thump is a sine falling from 150 to 42 Hz within 70 ms. With no sustain, the sound dies
  // away even while the gate is open.
  return {.wave = Wave::Sine, .freq = 150.0f, .freqEnd = 42.0f, .glide = 0.07f, .gate = 0.05f,
          .env = {.attack = 0.001f, .decay = 0.2f, .sustain = 0.0f, .release = 0.06f}, .gain = gain};
}
Tone Snare(float gain) {
  // Only the noisy half of a snare. BattleUpbeat adds SnareBody on the backbeats to give it a
  // pitch; the other songs with a snare use the noise alone.
  return {.wave = Wave::Noise, .freq = 0.0f, .gate = 0.04f,
          .env = {.attack = 0.001f, .decay = 0.14f, .sustain = 0.0f, .release = 0.05f},
          .filter = FilterKind::BandPass, .cutoff = 2200.0f, .resonance = 0.6f, .gain = gain};
}
Tone SnareBody(float gain) {
  return {.wave = Wave::Triangle, .freq = 210.0f, .freqEnd = 160.0f, .glide = 0.05f, .gate = 0.02f,
          .env = {.attack = 0.001f, .decay = 0.07f, .sustain = 0.0f, .release = 0.03f}, .gain = gain};
}
Tone Hat(float gain, float decay = 0.035f) {
  // `decay` sets how closed the hat sounds: the default is 35 ms, BattleDark shortens it to 25 ms
  // for its sixteenths and MenuCalm lengthens it to 50 ms.
  return {.wave = Wave::Noise, .freq = 0.0f, .gate = 0.01f,
          .env = {.attack = 0.001f, .decay = decay, .sustain = 0.0f, .release = 0.02f},
          .filter = FilterKind::HighPass, .cutoff = 7000.0f, .resonance = 0.7f, .gain = gain};
}
Tone Rim(float gain) {
  // Differs from the snare by a higher, narrower band and a much shorter decay, which turns the
  // noise into a click.
  return {.wave = Wave::Noise, .freq = 0.0f, .gate = 0.01f,
          .env = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.0f, .release = 0.02f},
          .filter = FilterKind::BandPass, .cutoff = 3200.0f, .resonance = 2.0f, .gain = gain};
}

// --- Music ---------------------------------------------------------------------------------

// Bright chiptune in A minor: octave-jumping bass, fast pulse arpeggios, a singing lead.
Song BattleUpbeat() {
  // The echo time follows the tempo: a beat lasts 60 / 150 = 0.4 s, and three quarters of it,
  // three sixteenth steps, are 0.3 s. The other songs use the same ratio, so a new bpm needs a new
  // echo time or the repeats fall off the grid.
  Song s{.bpm = 150.0f, .bars = 24, .echo = {.seconds = 0.3f, .feedback = 0.28f, .damping = 0.35f}};
  const std::vector<Chord> chords = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {52, 55, 59}};
  // One digit per bar, an index into `chords`; the 24 digits match `bars`. Bass and arpeggio both
  // use it, so they cannot drift apart in harmony.
  const std::string_view harmony = "0123 0123 0123 1340 1340 0123";

  Layer bass{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.55f, .release = 0.03f},
                      .gain = 0.8f},
             .gateScale = 0.75f};
  // Tone 0 is the root an octave down and tone 1 the root itself, so the bass jumps an octave on
  // every other step: 45 and 57 for the first chord.
  bass.patterns = PerChord(chords, [](const Chord& c) { return Steps({c[0] - 12, c[0]}, "0.1.0.1.0.1.0.1."); });
  bass.arrangement = Bars(harmony);

  Layer arp{.tone = {.wave = Wave::Square, .duty = 0.125f,
                     .env = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.3f, .release = 0.02f},
                     .filter = FilterKind::LowPass, .cutoff = 4500.0f, .gain = 0.12f},
            .gateScale = 0.6f, .echoSend = 0.1f};
  arp.patterns = PerChord(chords, [](const Chord& c) {
    Chord t = Shift(c, 12);
    // The root two octaves up completes the chord as a fourth tone: 57, 60, 64 becomes 69, 72, 76,
    // 81. Without it, each '3' in the steps below would be a rest.
    t.push_back(c[0] + 24);
    return Steps(t, "0123012301230123");
  });
  arp.arrangement = Bars(harmony);

  Layer lead{.tone = {.wave = Wave::Square, .duty = 0.25f, .vibratoHz = 5.5f, .vibratoSemitones = 0.12f,
                      .env = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.6f, .release = 0.05f},
                      .filter = FilterKind::LowPass, .cutoff = 6000.0f, .gain = 0.3f},
             .gateScale = 0.92f, .echoSend = 0.22f};
  // Thirteen bars, indexes 0 to 9 and a to c. Bar c is a closing variant of bar b: it holds its
  // note and then rests instead of running on into the next phrase.
  lead.patterns = Melody({
      "E5 - - - A5 - G5 - E5 - - - C5 - D5 -", "C5 - - - A4 - - - C5 - F5 - E5 - C5 -",
      "G4 - - - C5 - E5 - G5 - - - E5 - C5 -", "D5 - - - B4 - G4 - B4 - D5 - G5 - - -",
      "E5 - - - A5 - B5 - C6 - B5 - A5 - E5 -", "F5 - - - E5 - C5 - A4 - C5 - F5 - - -",
      "E5 - G5 - C6 - - - G5 - E5 - C5 - E5 -", "D5 - - - - - B4 - D5 - E5 - D5 - B4 -",
      "A5 - - - G5 - F5 - G5 - - - A5 - C6 -", "B5 - - - A5 - G5 - D5 - - - G5 - - -",
      "G5 - - - E5 - D5 - B4 - - - E5 - G5 -", "A5 - - - - - - - E5 - A5 - C6 - B5 -",
      "A5 - - - - - - - - - - - . . . .",
  });
  // Silent for four bars so that bass and arpeggio can set the scene. The fifth group ends on c
  // where the fourth ends on b.
  lead.arrangement = Bars(".... 0123 4567 89ab 89ac 4567");

  // Drum arrangements count bars from the song's start, so their strings must also be 24 bars
  // long. The kick plays from the first bar, while snare and hat wait two bars. From then on the
  // busier last pattern of kick and snare comes up in each fourth bar as a fill.
  s.layers = {bass, arp, lead,
              Drum(Kick(0.9f),
                   {"X . . . . . . . X . . . . . . .", "X . . . . . x . X . . . . . . .",
                    "X . . . . . x . X . x . X . X ."},
                   "0000 1112 1112 1112 1112 1112"),
              Drum(Snare(0.45f), {". . . . X . . . . . . . X . . .", ". . . . X . . . . . . x X x X X"},
                   "..01 0001 0001 0001 0001 0001"),
              Drum(SnareBody(0.3f), {". . . . X . . . . . . . X . . ."}, "..00 0000 0000 0000 0000 0000"),
              Drum(Hat(0.22f), {"x . X . x . X . x . X . x . X ."}, "..00 0000 0000 0000 0000 0000")};
  return s;
}

// Dark and driving in D minor: a filtered saw bass in sixteenths, a low pad, a sparse lead.
Song BattleDark() {
  // 60 / 128 x 0.75 = 0.352 s, again three sixteenths of echo.
  Song s{.bpm = 128.0f, .bars = 20, .echo = {.seconds = 0.352f, .feedback = 0.38f, .damping = 0.45f}};
  const std::vector<Chord> chords = {{50, 53, 57}, {46, 50, 53}, {45, 49, 52}, {43, 46, 50}};
  const std::string_view harmony = "0012 0012 0012 0032 0012";

  Layer bass{.tone = {.wave = Wave::Saw, .env = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.4f, .release = 0.03f},
                      .filter = FilterKind::LowPass, .cutoff = 1400.0f, .cutoffEnd = 250.0f, .resonance = 2.5f,
                      .gain = 0.55f},
             .gateScale = 0.55f};
  // All sixteen steps are struck; steps 2, 6, 10, 13 and 15 jump up an octave, and the last two
  // push the bar into the next one.
  bass.patterns = PerChord(chords, [](const Chord& c) { return Steps({c[0] - 12, c[0]}, "0010001000100101"); });
  bass.arrangement = Bars(harmony);

  Layer pad{.tone = {.wave = Wave::Saw, .env = {.attack = 0.35f, .decay = 0.3f, .sustain = 0.7f, .release = 0.5f},
                     .filter = FilterKind::LowPass, .cutoff = 900.0f, .gain = 0.07f},
            .gateScale = 1.0f};
  // One chord held for the whole bar: a hit and fifteen holds make three notes of length 16.
  pad.patterns = PerChord(chords, [](const Chord& c) { return Steps(c, "x---------------"); });
  // Silent for four bars, then the same digits as `harmony`. The two strings have to be edited
  // together, or pad and bass play different chords.
  pad.arrangement = Bars(".... 0012 0012 0032 0012");

  Layer lead{.tone = {.wave = Wave::Saw, .vibratoHz = 5.0f, .vibratoSemitones = 0.15f,
                      .env = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.6f, .release = 0.08f},
                      .filter = FilterKind::LowPass, .cutoff = 2500.0f, .gain = 0.22f},
             .gateScale = 0.9f, .echoSend = 0.35f};
  lead.patterns = Melody({
      "D5 - - - - - F5 - E5 - D5 - A4 - - -", ". . . . D5 - E5 - F5 - - - G5 - F5 -",
      "F5 - - - - - D5 - Bb4 - - - D5 - F5 -", "E5 - - - - - - - C#5 - - - A4 - - -",
      "A5 - - - - - G5 - F5 - E5 - D5 - - -", "F5 - E5 - D5 - - - A4 - - - D5 - E5 -",
      "F5 - - - G5 - - - Bb5 - A5 - G5 - - -", "A5 - - - - - - - G5 - E5 - C#5 - - -",
  });
  // Enters in bar 9 with eight bars of melody; the last four bars bring back its first phrase.
  lead.arrangement = Bars(".... .... 0123 4567 0123");

  // Kick and snare drop out for the last four bars while the hat goes on, which thins the song out
  // before its end. The fills, pattern 1, close bars 8 and 16.
  s.layers = {bass, pad, lead,
              Drum(Kick(1.0f), {"X . . . X . . . X . . . X . . .", "X . . . X . . . X . . . X . X X"},
                   "0000 0001 0000 0001 ...."),
              Drum(Snare(0.5f), {". . . . X . . . . . . . X . . .", ". . . . X . . . . . . . X . x X"},
                   ".... 0001 0000 0001 ...."),
              Drum(Hat(0.12f, 0.025f), {"x x X x x x X x x x X x x x X x"}, ".... 0000 0000 0000 0000")};
  return s;
}

// Airy in E major: wide triangle arpeggios through a long echo, a soft pad and bells.
Song BattleAiry() {
  // 60 / 96 x 0.75 = 0.469 s. Feedback is the highest of the five songs, which gives the long
  // trail behind the arpeggio.
  Song s{.bpm = 96.0f, .bars = 16, .echo = {.seconds = 0.469f, .feedback = 0.45f, .damping = 0.4f}};
  const std::vector<Chord> chords = {{52, 56, 59}, {49, 52, 56}, {45, 49, 52}, {47, 51, 54}};
  const std::string_view harmony = "0123 0123 2310 2303";

  Layer arp{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.003f, .decay = 0.25f, .sustain = 0.15f, .release = 0.1f},
                     .gain = 0.2f},
            .gateScale = 0.8f, .echoSend = 0.5f};
  arp.patterns = PerChord(chords, [](const Chord& c) {
    // Spreads the chord over two octaves by leaving out its middle tone at the bottom: 52, 56, 59
    // becomes 64, 71, 76, 80, 83, 88. The digits climb to tone 5, fall back to 1 and climb again,
    // so the top is reached at steps 5 and 13.
    return Steps({c[0] + 12, c[2] + 12, c[0] + 24, c[1] + 24, c[2] + 24, c[0] + 36}, "0123454321234543");
  });
  arp.arrangement = Bars(harmony);

  Layer pad{.tone = {.wave = Wave::Sine, .env = {.attack = 0.6f, .decay = 0.5f, .sustain = 0.7f, .release = 0.9f},
                     .gain = 0.08f},
            .gateScale = 1.0f};
  pad.patterns = PerChord(chords, [](const Chord& c) { return Steps(Shift(c, 12), "x---------------"); });
  pad.arrangement = Bars(harmony);

  Layer bass{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.6f, .release = 0.1f},
                      .gain = 0.5f},
             .gateScale = 0.9f};
  // Three notes on the low root, at steps 0, 8 and 14 with lengths 8, 6 and 2; the short last one
  // leads into the next bar.
  bass.patterns = PerChord(chords, [](const Chord& c) { return Steps({c[0] - 12}, "0-------0-----0-"); });
  bass.arrangement = Bars(harmony);

  // Kept as a named list because it is parsed twice, once for the bell and once an octave higher
  // for the shimmer, so a change to the tune reaches both. Its twelve bars are indexes 0 to b.
  const std::initializer_list<std::string_view> tune = {
      "B5 - - - - - G#5 - - - E5 - - - F#5 -", "G#5 - - - - - - - E5 - - - C#5 - - -",
      "C#6 - - - B5 - - - A5 - - - E5 - - -",  "F#5 - - - - - - - D#5 - - - B4 - - -",
      "E5 - - - A5 - - - C#6 - - - B5 - - -",  "D#6 - - - - - - - B5 - - - F#5 - - -",
      "E6 - - - - - - - C#6 - - - G#5 - - -",  "B5 - - - - - - - - - - - G#5 - B5 -",
      "C#6 - - - B5 - A5 - - - E5 - - - - -",  "D#5 - - - F#5 - - - B5 - - - A5 - G#5 -",
      "G#5 - - - - - - - E5 - - - B4 - - -",   "F#5 - - - - - - - - - - - . . . .",
  };
  const Tone bellTone{.wave = Wave::Sine, .env = {.attack = 0.002f, .decay = 0.5f, .sustain = 0.05f, .release = 0.25f},
                      .gain = 0.3f};
  Layer bell{.tone = bellTone, .gateScale = 0.9f, .echoSend = 0.4f};
  bell.patterns = Melody(tune);
  bell.arrangement = Bars(".... 0123 4567 89ab");
  // The same tune an octave up, quietly, gives the bell its shimmer.
  Layer shimmer = bell;
  // The copy was taken after the bell's arrangement was set, so both layers play the same bars in
  // step and share envelope and echo; only loudness and pitch differ from here on.
  shimmer.tone.gain = 0.08f;
  shimmer.patterns = Melody(tune, 12);

  // The drums build up in stages: none for four bars, then kick and hat, and the rim from bar 9.
  s.layers = {arp, pad, bass, bell, shimmer,
              Drum(Kick(0.7f), {"X . . . . . . . X . . . . . . ."}, ".... 0000 0000 0000"),
              Drum(Hat(0.15f), {". . x . . . x . . . x . . . x ."}, ".... 0000 0000 0000"),
              Drum(Rim(0.25f), {". . . . X . . . . . . . X . . ."}, ".... .... 0000 0000")};
  return s;
}

// Relaxed menu theme in F major: soft keys, a round bass and a breathy flute.
Song MenuCalm() {
  // 60 / 88 x 0.75 = 0.511 s of echo. At twelve bars this is the shortest song by bar count.
  Song s{.bpm = 88.0f, .bars = 12, .echo = {.seconds = 0.511f, .feedback = 0.3f, .damping = 0.4f}};
  const std::vector<Chord> chords = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}};
  const std::string_view harmony = "0123 0123 0123";

  Layer keys{.tone = {.wave = Wave::Sine, .env = {.attack = 0.003f, .decay = 0.6f, .sustain = 0.25f, .release = 0.2f},
                      .gain = 0.12f},
             .gateScale = 0.9f, .echoSend = 0.15f};
  // Three chord strokes per bar at steps 0, 6 and 10, with lengths 6, 4 and 6. The second comes
  // before the middle of the bar, which gives the keys their lilt.
  keys.patterns = PerChord(chords, [](const Chord& c) { return Steps(Shift(c, 12), "x-----x---x-----"); });
  keys.arrangement = Bars(harmony);

  Layer bass{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.6f, .release = 0.08f},
                      .gain = 0.6f},
             .gateScale = 0.9f};
  // Tone 1 is seven semitones above the low root, its fifth: 41 and 48 for the first chord. It
  // sounds on the last quarter of the bar.
  bass.patterns = PerChord(chords, [](const Chord& c) { return Steps({c[0] - 12, c[0] - 5}, "0-------0---1---"); });
  bass.arrangement = Bars(harmony);

  Layer flute{.tone = {.wave = Wave::Triangle, .vibratoHz = 5.0f, .vibratoSemitones = 0.15f,
                       .env = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.8f, .release = 0.12f}, .gain = 0.32f},
              .gateScale = 0.95f, .echoSend = 0.3f};
  flute.patterns = Melody({
      "A5 - - - G5 - F5 - - - C5 - - - F5 -", "G5 - - - - - F5 - E5 - D5 - - - . .",
      "F5 - - - D5 - - - Bb4 - - - D5 - F5 -", "E5 - - - - - - - G5 - - - - - . .",
      "C6 - - - A5 - - - F5 - - - A5 - C6 -", "D6 - - - C6 - A5 - - - F5 - - - . .",
      "Bb5 - - - A5 - G5 - - - F5 - D5 - - -", "C5 - - - E5 - G5 - - - - - - - . .",
  });
  // The flute waits four bars and then plays its eight bars once, without a repeat.
  flute.arrangement = Bars(".... 0123 4567");

  s.layers = {keys, bass, flute,
              Drum(Kick(0.6f), {"X . . . . . . . . . x . . . . ."}, "..00 0000 0000"),
              Drum(Rim(0.2f), {". . . . x . . . . . . . x . . ."}, ".... 0000 0000"),
              Drum(Hat(0.07f, 0.05f), {"x . x . x . x . x . x . x . x ."}, "0000 0000 0000")};
  return s;
}

// Bouncy menu theme in G major: off-beat pulse chords and a glockenspiel tune.
Song MenuBouncy() {
  // 60 / 112 x 0.75 = 0.402 s of echo.
  Song s{.bpm = 112.0f, .bars = 16, .echo = {.seconds = 0.402f, .feedback = 0.25f, .damping = 0.4f}};
  const std::vector<Chord> chords = {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}};
  const std::string_view harmony = "0123 0123 0123 0123";

  Layer stabs{.tone = {.wave = Wave::Square, .duty = 0.25f,
                       .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.03f},
                       .filter = FilterKind::LowPass, .cutoff = 3200.0f, .gain = 0.07f},
              .gateScale = 0.5f};
  // The strokes fall on steps 2, 6, 10 and 14, halfway between the beats. None is a multiple of 4,
  // so Steps gives them all the softer velocity of 0.82.
  stabs.patterns = PerChord(chords, [](const Chord& c) { return Steps(Shift(c, 12), "..x...x...x...x."); });
  stabs.arrangement = Bars(harmony);

  Layer bass{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.003f, .decay = 0.15f, .sustain = 0.5f, .release = 0.04f},
                      .gain = 0.7f},
             .gateScale = 0.6f};
  bass.patterns =
      PerChord(chords, [](const Chord& c) { return Steps({c[0] - 12, c[0] - 5, c[0]}, "0...1.0.0...1.2."); });
  bass.arrangement = Bars(harmony);

  // Parsed twice as in BattleAiry, for the glockenspiel and for its octave double.
  const std::initializer_list<std::string_view> tune = {
      "B5 - D6 - B5 - G5 - A5 - B5 - - - D5 -",   "E5 - G5 - B5 - - - A5 - G5 - E5 - - -",
      "C6 - B5 - A5 - G5 - E5 - - - G5 - - -",    "F#5 - - - A5 - - - D6 - - - C6 - A5 -",
      "G5 - - - B5 - D6 - G6 - - - F#6 - D6 -",   "E6 - - - D6 - B5 - G5 - - - B5 - - -",
      "C6 - - - E6 - C6 - A5 - G5 - E5 - - -",    "D5 - F#5 - A5 - D6 - - - - - . . . .",
  };
  Layer glock{.tone = {.wave = Wave::Triangle, .env = {.attack = 0.002f, .decay = 0.35f, .sustain = 0.0f, .release = 0.1f},
                       .gain = 0.3f},
              .gateScale = 0.9f, .echoSend = 0.25f};
  glock.patterns = Melody(tune);
  glock.arrangement = Bars(".... 0123 4567 0123");
  Layer sparkle = glock;
  // Takes the arrangement and echo of `glock`, but a pure sine at a third of the gain, so that it
  // colours the tune without being heard as a second voice.
  sparkle.tone.wave = Wave::Sine;
  sparkle.tone.gain = 0.1f;
  sparkle.patterns = Melody(tune, 12);

  s.layers = {stabs, bass, glock, sparkle,
              Drum(Kick(0.8f), {"X . . . . . . . X . . x . . . ."}, "0000 0000 0000 0000"),
              Drum(Snare(0.35f), {". . . . X . . . . . . . X . . ."}, "..00 0000 0000 0000"),
              Drum(Hat(0.12f), {"x . x . x . x . x . x . x . x ."}, "0000 0000 0000 0000")};
  return s;
}

// --- Effects -------------------------------------------------------------------------------

// Accumulates tones for one effect; every effect gets its own noise stream.
class Fx {
 public:
  // The seed alone fixes the noise stream, so an effect made again from the same seed comes out
  // the same.
  explicit Fx(uint32_t seed) : rng_(seed) {}
  // Mixes the tone into the buffer starting `at` seconds, so tones may overlap and be added in any
  // time order. Their order in code still counts, because they all draw noise from the one stream.
  // Returns itself so that calls can be chained.
  Fx& Add(const Tone& tone, float at = 0.0f) {
    AddTone(buf_, kRate, rng_, tone, at);
    return *this;
  }
  // The stream the tones use as well: a number drawn here shifts the noise of the tones added
  // after it.
  Rng& rng() { return rng_; }
  AudioClip Make(std::string name) const { return MakeClip(std::move(name), buf_, kRate, kEffectPeakDb, true); }

 private:
  std::vector<float> buf_;
  Rng rng_;
};

// The same effect measured instead of made: its length in samples without rendering a tone,
// so a device that only keeps time need not synthesise it. Rendering draws noise from the
// effect's stream, so an effect that draws from it after its first tone cannot be measured
// this way: its length is then 0 (known only once it is made).
class FxLength {
 public:
  // Takes the seed like Fx so that an effect can build either class; numbers drawn before the
  // first tone are also the same as in Fx.
  explicit FxLength(uint32_t seed) : rng_(seed) {}
  FxLength& Add(const Tone& tone, float at = 0.0f) {
    // Keeps the latest end and no sum, because tones overlap: a short click added after a long
    // boom leaves the length as it was.
    end_ = std::max(end_, ToneEnd(kRate, tone, at));
    added_ = true;
    return *this;
  }
  Rng& rng() {
    // From the first tone on, Fx would already have drawn noise that was never drawn here, so the
    // numbers of the two streams part. MagicFrost and MagicLightning are the effects that get
    // here, and so report 0.
    if (added_) exact_ = false;
    return rng_;
  }
  // The name is ignored; the parameter exists so that the same closing call compiles for both
  // classes. The result is a count where Fx gives a clip, which is why the effects return `auto`.
  std::size_t Make(const std::string&) const { return exact_ ? end_ : 0; }

 private:
  std::size_t end_ = 0;
  bool added_ = false;
  // Once false it stays false, even if more tones are added.
  bool exact_ = true;
  Rng rng_;
};

// Mind the argument order: decay, release, attack. Perc(0.004f, 0.003f, 0.0005f) is a decay of 4
// ms, a release of 3 ms and an attack of half a millisecond.
Envelope Perc(float decay, float release = 0.02f, float attack = 0.001f) {
  return {.attack = attack, .decay = decay, .sustain = 0.0f, .release = release};
}
// A struck, decaying note: the gate covers the whole decay.
Tone Ping(Wave wave, float hz, float decay, float gain) {
  return {.wave = wave, .freq = hz, .gate = decay, .env = Perc(decay), .gain = gain};
}
// `cutoffEnd` comes before `q`, so a caller who wants to change only the resonance has to write
// out the 0.0f, as WheelTick does.
Tone Noise(FilterKind filter, float cutoff, float gate, Envelope env, float gain, float cutoffEnd = 0.0f,
           float q = 0.7f) {
  return {.wave = Wave::Noise, .freq = 0.0f, .gate = gate, .env = env, .filter = filter, .cutoff = cutoff,
          .cutoffEnd = cutoffEnd, .resonance = q, .gain = gain};
}
// Lets effects state pitches as whole semitone numbers: 72, 76, 79 is a major triad, and adding 12
// gives the octave.
float Hz(int midi) { return MidiToHz(static_cast<float>(midi)); }

// Each effect is a template over the class that collects its tones: with Fx it returns the
// finished clip, with FxLength the length in samples. Both run the same body, so the measured
// length cannot fall out of step with the sound when a tone is changed.
template <class FxT>
auto BlockHit(uint32_t seed) {
  // Short and soft-edged: dozens of these can fire in one second.
  return FxT(seed)
      .Add({.wave = Wave::Triangle, .freq = 1320.0f, .freqEnd = 880.0f, .glide = 0.03f, .gate = 0.06f,
            .env = Perc(0.06f), .gain = 1.0f})
      .Add({.wave = Wave::Square, .freq = 1760.0f, .duty = 0.25f, .gate = 0.03f, .env = Perc(0.03f, 0.01f),
            .filter = FilterKind::LowPass, .cutoff = 5000.0f, .gain = 0.2f})
      .Make("block_hit");
}

template <class FxT>
auto LifeDamage(uint32_t seed) {
  // Three sounds start together: a square falling from 330 to 110 Hz, a dull puff of noise and a
  // low sine that gives the blow its weight.
  return FxT(seed)
      .Add({.wave = Wave::Square, .freq = 330.0f, .freqEnd = 110.0f, .glide = 0.3f, .gate = 0.3f,
            .env = {.attack = 0.003f, .decay = 0.35f, .sustain = 0.3f, .release = 0.1f},
            .filter = FilterKind::LowPass, .cutoff = 2500.0f, .gain = 0.6f})
      .Add(Noise(FilterKind::LowPass, 900.0f, 0.12f, Perc(0.12f, 0.03f), 0.6f))
      .Add({.wave = Wave::Sine, .freq = 90.0f, .freqEnd = 45.0f, .glide = 0.15f, .gate = 0.2f,
            .env = Perc(0.2f, 0.05f), .gain = 0.8f})
      .Make("life_damage");
}

template <class FxT>
auto Win(uint32_t seed) {
  FxT fx(seed);
  const Envelope step{.attack = 0.003f, .decay = 0.08f, .sustain = 0.6f, .release = 0.03f};
  const int run[] = {72, 76, 79};
  // Three notes 0.12 s apart, each with a gate of 0.11 s, so that one lets go just before the next
  // begins.
  for (int i = 0; i < 3; ++i)
    fx.Add({.wave = Wave::Square, .freq = Hz(run[i]), .duty = 0.25f, .gate = 0.11f, .env = step,
            .filter = FilterKind::LowPass, .cutoff = 5000.0f, .gain = 0.4f},
           0.12f * static_cast<float>(i));
  // The held chord starts at 0.36 s, where a fourth note of the run (3 x 0.12) would fall. Its
  // tones at 84, 76, 79 and 48 share this envelope and gate, so they also fade together.
  const Envelope hold{.attack = 0.005f, .decay = 0.3f, .sustain = 0.6f, .release = 0.3f};
  fx.Add({.wave = Wave::Square, .freq = Hz(84), .duty = 0.25f, .vibratoHz = 6.0f, .vibratoSemitones = 0.15f,
          .gate = 0.8f, .env = hold, .filter = FilterKind::LowPass, .cutoff = 5000.0f, .gain = 0.45f},
         0.36f);
  for (int n : {76, 79}) fx.Add({.wave = Wave::Triangle, .freq = Hz(n), .gate = 0.8f, .env = hold, .gain = 0.3f}, 0.36f);
  fx.Add({.wave = Wave::Triangle, .freq = Hz(48), .gate = 0.8f, .env = hold, .gain = 0.5f}, 0.36f);
  const int sparkle[] = {96, 91, 88, 91, 96};
  // Five pings at 1.25 to 1.49 s. The chord's gate closes at 0.36 + 0.8 = 1.16 s, so they ring
  // over its fading tail.
  for (int i = 0; i < 5; ++i) fx.Add(Ping(Wave::Sine, Hz(sparkle[i]), 0.25f, 0.15f), 1.25f + 0.06f * static_cast<float>(i));
  return fx.Make("win");
}

template <class FxT>
auto Lose(uint32_t seed) {
  FxT fx(seed);
  const Envelope env{.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.1f};
  // Four steps down, a semitone each: 67, 66, 65, 64, with a triangle two octaves below on 43 to
  // 40. The first three are cut at 0.28 s of their 0.3 s; the last is held for 0.9 s and is the
  // only one with vibrato.
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const float at = 0.3f * static_cast<float>(i);
    const float gate = last ? 0.9f : 0.28f;
    fx.Add({.wave = Wave::Square, .freq = Hz(67 - i), .vibratoHz = last ? 5.0f : 0.0f, .vibratoSemitones = 0.3f,
            .gate = gate, .env = env, .filter = FilterKind::LowPass, .cutoff = 1800.0f, .gain = 0.45f},
           at);
    fx.Add({.wave = Wave::Triangle, .freq = Hz(43 - i), .gate = gate, .env = env, .gain = 0.45f}, at);
  }
  return fx.Make("lose");
}

// Frost: icy noise and a scatter of high pentatonic chimes.
template <class FxT>
auto MagicFrost(uint32_t seed) {
  FxT fx(seed);
  fx.Add(Noise(FilterKind::HighPass, 6000.0f, 0.65f, {.attack = 0.15f, .decay = 0.5f, .sustain = 0.0f, .release = 0.2f},
               0.25f));
  // Notes C, D, E, G and A from 84 upwards, where random picks do not clash. The count of eight is
  // repeated in the `% 8` below, so the two must change together.
  const int scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
  // One chime every 55 ms, the last at 0.495 s. The hiss above has already drawn from the same
  // stream, so changing that tone also changes which notes are picked.
  for (int i = 0; i < 10; ++i) {
    const int note = scale[fx.rng().Next() % 8];
    fx.Add(Ping(Wave::Sine, Hz(note), 0.35f, 0.25f), 0.055f * static_cast<float>(i));
  }
  fx.Add({.wave = Wave::Sine, .freq = 2000.0f, .freqEnd = 3200.0f, .glide = 0.6f, .vibratoHz = 9.0f,
          .vibratoSemitones = 0.3f, .gate = 0.6f,
          .env = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.2f, .release = 0.2f}, .gain = 0.08f});
  return fx.Make("magic_1");
}

// Explosive blocks: a rising, opening whoosh that lands on a boom.
template <class FxT>
auto MagicBlast(uint32_t seed) {
  // The whoosh and its noise have a gate of 0.35 s and the two boom tones start at 0.36 s;
  // changing the length of one half means moving the other. The filter opens from 400 to 4000 Hz
  // on the way up, while the boom's noise closes from 2500 to 150 Hz.
  return FxT(seed)
      .Add({.wave = Wave::Saw, .freq = 200.0f, .freqEnd = 900.0f, .glide = 0.35f, .gate = 0.35f,
            .env = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.6f, .release = 0.03f},
            .filter = FilterKind::LowPass, .cutoff = 400.0f, .cutoffEnd = 4000.0f, .resonance = 2.0f, .gain = 0.35f})
      .Add(Noise(FilterKind::BandPass, 800.0f, 0.35f, {.attack = 0.2f, .decay = 0.15f, .sustain = 0.5f, .release = 0.03f},
                 0.3f, 3000.0f))
      .Add(Noise(FilterKind::LowPass, 2500.0f, 0.6f, Perc(0.6f, 0.1f), 0.9f, 150.0f), 0.36f)
      .Add({.wave = Wave::Sine, .freq = 110.0f, .freqEnd = 38.0f, .glide = 0.3f, .gate = 0.5f, .env = Perc(0.5f, 0.1f),
            .gain = 0.9f},
           0.36f)
      .Make("magic_2");
}

// Lightning: a falling zap over crackles and a low rumble.
template <class FxT>
auto MagicLightning(uint32_t seed) {
  FxT fx(seed);
  fx.Add({.wave = Wave::Saw, .freq = 1800.0f, .freqEnd = 120.0f, .glide = 0.25f, .gate = 0.25f,
          .env = {.attack = 0.001f, .decay = 0.25f, .sustain = 0.2f, .release = 0.1f},
          .filter = FilterKind::BandPass, .cutoff = 2000.0f, .resonance = 1.5f, .gain = 0.5f});
  // Eight crackles of random time and strength: a draw of 123 puts one at 0.123 s, and a second
  // draw of 20 gives it a gain of 0.7. Times stay below 0.5 s and gains between 0.5 and 0.99. Time
  // is drawn before gain; swapping the two lines would change the sound for a given seed.
  for (int i = 0; i < 8; ++i) {
    const float at = static_cast<float>(fx.rng().Next() % 500) / 1000.0f;
    const float gain = 0.5f + static_cast<float>(fx.rng().Next() % 50) / 100.0f;
    fx.Add(Noise(FilterKind::HighPass, 2500.0f, 0.02f, Perc(0.025f, 0.01f), gain), at);
  }
  fx.Add(Noise(FilterKind::LowPass, 300.0f, 0.7f, {.attack = 0.02f, .decay = 0.7f, .sustain = 0.0f, .release = 0.2f},
               0.7f),
         0.05f);
  return fx.Make("magic_3");
}

// Longer aim: a scanning sweep up and two clear pings.
template <class FxT>
auto MagicAim(uint32_t seed) {
  // The pings at 0.45 and 0.55 s straddle the end of the 0.5 s sweep, so the first already sounds
  // while the sweep is finishing.
  return FxT(seed)
      .Add({.wave = Wave::Triangle, .freq = 400.0f, .freqEnd = 1600.0f, .glide = 0.5f, .vibratoHz = 12.0f,
            .vibratoSemitones = 0.5f, .gate = 0.5f,
            .env = {.attack = 0.02f, .decay = 0.2f, .sustain = 0.7f, .release = 0.1f}, .gain = 0.4f})
      .Add(Ping(Wave::Sine, 1568.0f, 0.3f, 0.35f), 0.45f)
      .Add(Ping(Wave::Sine, 2093.0f, 0.35f, 0.3f), 0.55f)
      .Make("magic_4");
}

template <class FxT>
auto ArmedArpeggio(uint32_t seed) {
  FxT fx(seed);
  const int run[] = {72, 76, 79, 84};
  // Notes 50 ms apart with gates of 45 ms. The closing ping at 0.2 s takes the place of a fifth
  // note (4 x 0.05) and rings on for longer.
  for (int i = 0; i < 4; ++i)
    fx.Add({.wave = Wave::Square, .freq = Hz(run[i]), .gate = 0.045f,
            .env = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.5f, .release = 0.02f},
            .filter = FilterKind::LowPass, .cutoff = 6000.0f, .gain = 0.4f},
           0.05f * static_cast<float>(i));
  fx.Add(Ping(Wave::Square, Hz(88), 0.25f, 0.35f), 0.2f);
  return fx.Make("bullet_armed_1");
}

template <class FxT>
auto ArmedCharge(uint32_t seed) {
  // The tone and its filter rise together for 0.3 s; at 0.32 s a beep and a click of noise land at
  // the same moment, as the catch at the end of the charge.
  return FxT(seed)
      .Add({.wave = Wave::Saw, .freq = 300.0f, .freqEnd = 1200.0f, .glide = 0.3f, .gate = 0.3f,
            .env = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.05f},
            .filter = FilterKind::LowPass, .cutoff = 800.0f, .cutoffEnd = 6000.0f, .resonance = 3.0f, .gain = 0.45f})
      .Add(Ping(Wave::Square, 1600.0f, 0.06f, 0.3f), 0.32f)
      .Add(Noise(FilterKind::HighPass, 4000.0f, 0.02f, Perc(0.02f, 0.01f), 0.3f), 0.32f)
      .Make("bullet_armed_2");
}

template <class FxT>
auto ArmedChirp(uint32_t seed) {
  // Shared by two chirps 0.12 s apart, each rising an octave within its 80 ms gate; the second
  // starts higher, at 800 Hz instead of 600.
  const Envelope chirp{.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.02f};
  return FxT(seed)
      .Add({.wave = Wave::Triangle, .freq = 600.0f, .freqEnd = 1200.0f, .glide = 0.08f, .gate = 0.08f, .env = chirp,
            .gain = 0.5f})
      .Add({.wave = Wave::Triangle, .freq = 800.0f, .freqEnd = 1600.0f, .glide = 0.08f, .gate = 0.08f, .env = chirp,
            .gain = 0.5f},
           0.12f)
      .Add(Ping(Wave::Sine, 2400.0f, 0.3f, 0.3f), 0.24f)
      .Add(Ping(Wave::Sine, 3200.0f, 0.2f, 0.1f), 0.24f)
      .Make("bullet_armed_3");
}

template <class FxT>
auto ExplosionNear(uint32_t seed) {
  // The long noise darkens as its filter falls from 3000 to 150 Hz, over a sinking sine; the short
  // high-passed burst supplies the crack at the start.
  return FxT(seed)
      .Add(Noise(FilterKind::LowPass, 3000.0f, 0.8f, Perc(0.8f, 0.15f), 1.0f, 150.0f))
      .Add({.wave = Wave::Sine, .freq = 110.0f, .freqEnd = 40.0f, .glide = 0.3f, .gate = 0.4f, .env = Perc(0.4f, 0.1f),
            .gain = 0.8f})
      .Add({.wave = Wave::Noise, .freq = 4000.0f, .gate = 0.15f, .env = Perc(0.15f, 0.05f),
            .filter = FilterKind::HighPass, .cutoff = 1500.0f, .gain = 0.3f})
      .Make("explosion_1");
}

// The old sound chips' explosion: pitched noise falling in rate.
template <class FxT>
auto ExplosionChip(uint32_t seed) {
  return FxT(seed)
      .Add({.wave = Wave::Noise, .freq = 1800.0f, .freqEnd = 250.0f, .gate = 1.0f, .env = Perc(1.0f, 0.2f),
            .filter = FilterKind::LowPass, .cutoff = 4000.0f, .cutoffEnd = 300.0f, .gain = 1.0f})
      .Add({.wave = Wave::Sine, .freq = 70.0f, .freqEnd = 30.0f, .glide = 0.4f, .gate = 0.6f, .env = Perc(0.6f, 0.1f),
            .gain = 0.9f})
      .Make("explosion_2");
}

template <class FxT>
auto FireBurst(uint32_t seed) {
  // An attack of 10 ms instead of the usual 1 ms makes this a puff of flame and no bang.
  return FxT(seed)
      .Add(Noise(FilterKind::BandPass, 1500.0f, 0.35f, Perc(0.35f, 0.08f, 0.01f), 0.8f, 500.0f, 0.8f))
      .Add({.wave = Wave::Triangle, .freq = 500.0f, .freqEnd = 150.0f, .glide = 0.15f, .gate = 0.15f,
            .env = Perc(0.15f, 0.05f), .gain = 0.5f})
      .Make("explosion_bullet_1");
}

template <class FxT>
auto BombBurst(uint32_t seed) {
  // The thump and the long noise are both dull, so 30 ms of high-passed noise mark the onset.
  return FxT(seed)
      .Add({.wave = Wave::Sine, .freq = 150.0f, .freqEnd = 40.0f, .glide = 0.15f, .gate = 0.5f, .env = Perc(0.5f, 0.1f),
            .gain = 1.0f})
      .Add(Noise(FilterKind::LowPass, 2000.0f, 0.6f, Perc(0.6f, 0.1f), 0.7f, 200.0f))
      .Add(Noise(FilterKind::HighPass, 3000.0f, 0.03f, Perc(0.03f, 0.01f), 0.6f))
      .Make("explosion_bullet_2");
}

template <class FxT>
auto SpawnBall(uint32_t seed) {
  // One per ball, ten a second: a tiny soft pop.
  return FxT(seed)
      .Add({.wave = Wave::Sine, .freq = 600.0f, .freqEnd = 1100.0f, .glide = 0.03f, .gate = 0.04f,
            .env = Perc(0.04f, 0.015f), .gain = 0.8f})
      .Add({.wave = Wave::Triangle, .freq = 1200.0f, .freqEnd = 2200.0f, .glide = 0.03f, .gate = 0.03f,
            .env = Perc(0.03f, 0.01f), .gain = 0.15f})
      .Make("spawn_ball");
}

template <class FxT>
auto Combo(uint32_t seed) {
  FxT fx(seed);
  const int run[] = {76, 80, 83, 88, 92, 95};
  for (int i = 0; i < 6; ++i) {
    const float at = 0.05f * static_cast<float>(i);
    // Ping has no parameters for duty or filter, so the note is built first and then adjusted
    // before it is added. Each one is doubled by a quiet sine an octave up, starting at the same
    // time.
    Tone note = Ping(Wave::Square, Hz(run[i]), 0.25f, 0.3f);
    note.duty = 0.125f;
    note.filter = FilterKind::LowPass;
    note.cutoff = 7000.0f;
    fx.Add(note, at).Add(Ping(Wave::Sine, Hz(run[i] + 12), 0.2f, 0.1f), at);
  }
  // Starts at 0.3 s, one 50 ms step after the sixth note, so the hiss closes the run.
  fx.Add(Noise(FilterKind::HighPass, 8000.0f, 0.3f, Perc(0.3f, 0.1f, 0.05f), 0.12f), 0.3f);
  return fx.Make("combo");
}

template <class FxT>
auto GoldReward(uint32_t seed) {
  // The classic two-note coin.
  return FxT(seed)
      .Add({.wave = Wave::Square, .freq = Hz(83), .gate = 0.07f,
            .env = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.8f, .release = 0.01f},
            .filter = FilterKind::LowPass, .cutoff = 8000.0f, .gain = 0.4f})
      .Add({.wave = Wave::Square, .freq = Hz(88), .gate = 0.4f, .env = Perc(0.4f, 0.1f),
            .filter = FilterKind::LowPass, .cutoff = 8000.0f, .gain = 0.4f},
           0.07f)
      .Make("gold_reward");
}

template <class FxT>
auto SpinReward(uint32_t seed) {
  FxT fx(seed);
  const int run[] = {79, 84, 88, 91};
  // Four notes 0.08 s apart; the chord and the high ping that follow start at 0.32 s, exactly
  // where a fifth note would. If the spacing changes, their times must change with it.
  for (int i = 0; i < 4; ++i)
    fx.Add({.wave = Wave::Triangle, .freq = Hz(run[i]), .gate = 0.08f,
            .env = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.6f, .release = 0.02f}, .gain = 0.45f},
           0.08f * static_cast<float>(i));
  for (int n : {84, 88, 91})
    fx.Add({.wave = Wave::Triangle, .freq = Hz(n), .vibratoHz = 6.0f, .vibratoSemitones = 0.1f, .gate = 0.5f,
            .env = {.attack = 0.003f, .decay = 0.5f, .sustain = 0.3f, .release = 0.25f}, .gain = 0.25f},
           0.32f);
  fx.Add(Ping(Wave::Sine, Hz(96), 0.6f, 0.2f), 0.32f);
  return fx.Make("spin_reward");
}

template <class FxT>
auto BuyEffect(uint32_t seed) {
  // "Ka-ching": a dull knock, then a ringing bell chord.
  return FxT(seed)
      .Add(Noise(FilterKind::HighPass, 3000.0f, 0.02f, Perc(0.02f, 0.01f), 0.7f))
      .Add(Ping(Wave::Triangle, 400.0f, 0.03f, 0.5f))
      .Add(Ping(Wave::Square, 2093.0f, 0.45f, 0.25f), 0.06f)
      .Add(Ping(Wave::Square, 2637.0f, 0.45f, 0.2f), 0.06f)
      .Add(Ping(Wave::Sine, 3136.0f, 0.35f, 0.15f), 0.06f)
      .Add(Noise(FilterKind::HighPass, 9000.0f, 0.2f, Perc(0.2f, 0.05f), 0.1f), 0.12f)
      .Make("buy_effect");
}

template <class FxT>
auto ButtonClick(uint32_t seed) {
  // The sine drops an octave in 12 ms, which is heard as a click and hardly as a pitch; 4 ms of
  // noise sharpen its edge.
  return FxT(seed)
      .Add({.wave = Wave::Sine, .freq = 1800.0f, .freqEnd = 900.0f, .glide = 0.012f, .gate = 0.015f,
            .env = Perc(0.015f, 0.01f), .gain = 0.8f})
      .Add(Noise(FilterKind::HighPass, 4000.0f, 0.004f, Perc(0.004f, 0.003f, 0.0005f), 0.3f))
      .Make("button_click");
}

template <class FxT>
auto WheelTick(uint32_t seed) {
  // About a hundredth of a second long, so that ticks in quick succession stay apart.
  return FxT(seed)
      .Add(Noise(FilterKind::BandPass, 3500.0f, 0.01f, Perc(0.01f, 0.005f, 0.0005f), 1.0f, 0.0f, 2.0f))
      .Add({.wave = Wave::Triangle, .freq = 2600.0f, .gate = 0.008f, .env = Perc(0.008f, 0.004f, 0.0005f),
            .gain = 0.4f})
      .Make("wheel_tick");
}

template <class FxT>
auto ChestOpen(uint32_t seed) {
  FxT fx(seed);
  // The creak comes from the vibrato: 18 swings a second, a full semitone wide, on a low saw. A
  // knock follows at 0.38 s, after the creak's gate of 0.35 s, and then four chimes from 0.42 to
  // 0.63 s.
  fx.Add({.wave = Wave::Saw, .freq = 90.0f, .freqEnd = 150.0f, .glide = 0.35f, .vibratoHz = 18.0f,
          .vibratoSemitones = 1.0f, .gate = 0.35f,
          .env = {.attack = 0.03f, .decay = 0.2f, .sustain = 0.6f, .release = 0.05f},
          .filter = FilterKind::LowPass, .cutoff = 1200.0f, .resonance = 2.0f, .gain = 0.45f});
  fx.Add({.wave = Wave::Sine, .freq = 120.0f, .freqEnd = 60.0f, .gate = 0.15f, .env = Perc(0.15f), .gain = 0.6f}, 0.38f);
  const int run[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) fx.Add(Ping(Wave::Sine, Hz(run[i]), 0.4f, 0.3f), 0.42f + 0.07f * static_cast<float>(i));
  fx.Add(Noise(FilterKind::HighPass, 7000.0f, 0.4f, Perc(0.4f, 0.15f, 0.05f), 0.1f), 0.45f);
  return fx.Make("chest_open");
}

// Name and composing function together, so that a recipe can be named as a template argument; for
// that its objects have to be constants with static storage, as the ones below are.
struct SongRecipe {
  const char* name;
  Song (*song)();
};
// The recipe is a template argument and no parameter, so each song becomes a plain function taking
// only a seed. That is the same type as an effect's maker, and one ClipRecipe can therefore hold
// either.
template <const SongRecipe& R>
AudioClip MakeSong(uint32_t seed) {
  return MakeClip(R.name, RenderSong(R.song(), kRate, seed), kRate, kMusicPeakDb, false);
}
constexpr SongRecipe kBattle1{"music_battle_1", BattleUpbeat}, kBattle2{"music_battle_2", BattleDark},
    kBattle3{"music_battle_3", BattleAiry}, kMenu1{"music_menu_1", MenuCalm}, kMenu2{"music_menu_2", MenuBouncy};
struct SongEntry {
  const SongRecipe& recipe;
  AudioClip (*make)(uint32_t);
};
// The position is the song's index: it gives the song its seed and its place in the result, and
// kLongestFirst refers to it. Reordering the list changes all three.
constexpr SongEntry kSongs[] = {{kBattle1, MakeSong<kBattle1>}, {kBattle2, MakeSong<kBattle2>},
                                {kBattle3, MakeSong<kBattle3>}, {kMenu1, MakeSong<kMenu1>},
                                {kMenu2, MakeSong<kMenu2>}};
// Each effect as made and as measured, in one list.
struct EffectEntry {
  AudioClip (*make)(uint32_t);
  std::size_t (*length)(uint32_t);
};
// Writes both pointers from a single name, so the maker and the measure of an entry cannot belong
// to different effects.
#define BRICKSPELL_EFFECT(Name) EffectEntry{Name<Fx>, Name<FxLength>}
constexpr EffectEntry kEffects[] = {
    BRICKSPELL_EFFECT(BlockHit), BRICKSPELL_EFFECT(LifeDamage), BRICKSPELL_EFFECT(Win),
    BRICKSPELL_EFFECT(Lose), BRICKSPELL_EFFECT(MagicFrost), BRICKSPELL_EFFECT(MagicBlast),
    BRICKSPELL_EFFECT(MagicLightning), BRICKSPELL_EFFECT(MagicAim), BRICKSPELL_EFFECT(ArmedArpeggio),
    BRICKSPELL_EFFECT(ArmedCharge), BRICKSPELL_EFFECT(ArmedChirp), BRICKSPELL_EFFECT(ExplosionNear),
    BRICKSPELL_EFFECT(ExplosionChip), BRICKSPELL_EFFECT(FireBurst), BRICKSPELL_EFFECT(BombBurst),
    BRICKSPELL_EFFECT(SpawnBall), BRICKSPELL_EFFECT(Combo), BRICKSPELL_EFFECT(GoldReward),
    BRICKSPELL_EFFECT(SpinReward), BRICKSPELL_EFFECT(BuyEffect), BRICKSPELL_EFFECT(ButtonClick),
    BRICKSPELL_EFFECT(WheelTick), BRICKSPELL_EFFECT(ChestOpen),
};
#undef BRICKSPELL_EFFECT
// Must follow the order of kEffects, entry by entry. The check below compares only the two counts,
// so a swapped pair would compile and give the recipe another effect's name. Each name is also
// written in the effect's own Make call.
constexpr const char* kEffectNames[] = {
    "block_hit", "life_damage", "win", "lose", "magic_1", "magic_2", "magic_3", "magic_4",
    "bullet_armed_1", "bullet_armed_2", "bullet_armed_3", "explosion_1", "explosion_2", "explosion_bullet_1",
    "explosion_bullet_2", "spawn_ball", "combo", "gold_reward", "spin_reward", "buy_effect", "button_click",
    "wheel_tick", "chest_open",
};
static_assert(std::size(kEffects) == std::size(kEffectNames));

}  // namespace

// Lists the clips without rendering any: effects are measured through FxLength and songs through
// SongSamples, which needs only the composed Song. Effects come first, then songs, and
// SynthesizeGameClips relies on that order.
std::vector<ClipRecipe> GameClipRecipes(uint32_t seed) {
  std::vector<ClipRecipe> out;
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    // Gives each effect its own stream. The arithmetic wraps at 32 bits, which is well defined for
    // unsigned numbers: with seed 0, effect 0 gets 7 and effect 1 gets 0x9E3779C0. The index is
    // part of it, so an effect inserted in the middle gives all later ones new noise.
    const uint32_t effectSeed = seed * 0x2545F491u + static_cast<uint32_t>(i) * 0x9E3779B9u + 7u;
    // The same seed goes to the measuring and to the maker, so both start from the same stream. A
    // length of 0 here means unknown until made, not an empty clip.
    out.push_back({kEffectNames[i], kRate, kEffects[i].length(effectSeed), kEffects[i].make, effectSeed});
  }
  // Songs use other multipliers and another offset than the effects, so song i does not simply
  // share the stream of effect i: with seed 0, song 0 gets 1 and song 1 gets 0x51ED28.
  for (size_t i = 0; i < std::size(kSongs); ++i)
    out.push_back({kSongs[i].recipe.name, kRate, SongSamples(kSongs[i].recipe.song(), kRate), kSongs[i].make,
                   seed * 0x9E3779B1u + static_cast<uint32_t>(i) * 0x51ED27u + 1u});
  return out;
}

std::vector<AudioClip> SynthesizeGameClips(uint32_t seed) {
  // Songs first in the result, as they always were; effects after them.
  const std::vector<ClipRecipe> recipes = GameClipRecipes(seed);
  constexpr size_t kEffectCount = std::size(kEffects);
  constexpr size_t kSongCount = std::size(kSongs);
  // Holds each song index exactly once; a missing one would leave its clip empty. It is read for
  // every job below kSongCount, so a new song needs an entry here as well as in kSongs.
  static constexpr size_t kLongestFirst[] = {2, 3, 1, 4, 0};  // so the workers finish together
  // Full size from the start: the threads write to different elements at the same time, which
  // works without a lock only because the vector never grows or moves them.
  std::vector<AudioClip> clips(kSongCount + kEffectCount);

  // Songs are independent and deterministic, so they render on worker threads when there
  // are cores to spare: the caller then waits for the longest song, not for all of them.
  // Few workers, because each song holds two full-length float buffers while it renders.
  std::atomic<size_t> next{0};
  auto renderSongs = [&] {
    // Taking a number and advancing the counter is one atomic step, so no two threads get the same
    // song. Each thread stops at its first number past the end; with three threads and five songs
    // the counter finishes at 8.
    for (size_t job; (job = next.fetch_add(1)) < kSongCount;) {
      const size_t i = kLongestFirst[job];
      // The two lists are ordered differently: recipes hold the 23 effects first, clips the 5
      // songs first. Song 2 is read from recipes[25] and stored in clips[2], while effect 0 goes
      // to clips[5].
      clips[i] = recipes[kEffectCount + i].Make();
    }
  };
  const unsigned cores = kHasThreads ? std::thread::hardware_concurrency() : 1;
  // Leaves one core for the calling thread and stops at two workers: 2 cores give 1, 4 or more
  // give 2. hardware_concurrency may return 0 when it cannot tell; that counts as a single core
  // and starts no worker.
  const size_t workerCount = cores > 1 ? std::min<size_t>(cores - 1, 2) : 0;
  std::vector<std::thread> workers;
  for (size_t w = 0; w < workerCount; ++w) workers.emplace_back(renderSongs);

  // The caller makes the effects while the workers are already busy with the longest songs.
  for (size_t i = 0; i < kEffectCount; ++i) clips[kSongCount + i] = recipes[i].Make();
  // Then it helps with whatever songs are left. Without workers this call renders all of them, so
  // the result does not depend on the number of threads.
  renderSongs();
  // Needed before returning: the workers use this function's locals by reference, and a
  // std::thread destroyed without being joined ends the program.
  for (std::thread& t : workers) t.join();
  return clips;
}

// Returns the first clip of that name, or null if there is none. The pointer leads into the
// caller's vector, so it is valid only until that vector is changed or destroyed.
const AudioClip* FindClip(const std::vector<AudioClip>& clips, std::string_view name) {
  for (const AudioClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

}  // namespace engine
