// Oscillators, envelopes, filter and the step sequencer behind every sound of the game.
#include "platform/audio_synth.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>

namespace engine::synth {

namespace {

// Renders tones and whole songs as float samples, then turns them into 16-bit clips. RenderTone()
// is the core: it mixes one oscillator, shaped by Envelope and optionally the filter, into a
// buffer. AddTone() grows a buffer to fit a tone, while RenderSong() renders each used pattern
// once, copies it into its bars and adds echo, wrapping tails round so the result loops.
// ParsePattern() turns text into the notes a song layer plays. MakeClip() comes last, since the
// float signal has no fixed level until it scales the peak.
constexpr float kTwoPi = 6.28318530717958647692f;

// Band-limited step correction for saw and square, so high notes don't alias into hiss.
float PolyBlep(float t, float dt) {
  // Just after the wrap the correction runs from -1 up to 0, and just before it from 0 up to 1.
  // Subtracted from a saw, both sides of the jump meet at 0. A dt of 0 takes neither branch, so
  // nothing divides by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Zero-delay-feedback state-variable filter: stays stable while its cutoff sweeps.
class Svf {
 public:
  // Must run before Process(), as the zero coefficients pass no signal properly. It leaves the
  // filter's memory alone, so it can be called again mid-tone.
  void Set(float cutoff, float q, int sampleRate) {
    // The tangent below blows up at half the sample rate, so the cutoff stops at 0.45 of it: 19845
    // Hz at 44100.
    float fc = std::clamp(cutoff, 20.0f, 0.45f * static_cast<float>(sampleRate));
    float g = std::tan(3.14159265f * fc / static_cast<float>(sampleRate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Process(float v0, FilterKind kind) {
    float v3 = v0 - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (kind) {
      case FilterKind::LowPass: return v2;
      case FilterKind::BandPass: return v1;
      case FilterKind::HighPass: return v0 - k_ * v1 - v2;
      case FilterKind::None: break;
    }
    return v0;
  }

 private:
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

int NoteIndex(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// "C4" = 60, "F#3" = 54, "Bb2" = 46; -1 when the token is not a note name.
int ParseNoteName(std::string_view token) {
  if (token.empty()) return -1;
  int semitone = NoteIndex(token[0]);
  if (semitone < 0) return -1;
  size_t i = 1;
  if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
    // A flat may go below the octave's C: "Cb4" is 5 * 12 - 1 = 59.
    semitone += token[i] == '#' ? 1 : -1;
    ++i;
  }
  // A letter without an octave is not a note.
  if (i >= token.size()) return -1;
  int octave = 0;
  for (; i < token.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    octave = octave * 10 + (token[i] - '0');
  }
  return (octave + 1) * 12 + semitone;
}

}  // namespace

// The release starts from the level reached at the gate, not from sustain: with attack 0.1 and
// gate 0.05 it falls from 0.5. A release of 0 returns before the division.
float Envelope::Level(float t, float gate) const {
  auto ads = [this](float x) {
    if (x < attack) return attack > 0.0f ? x / attack : 1.0f;
    x -= attack;
    if (x < decay) {
      float u = 1.0f - x / decay;
      // Squared, so the fall is fast at first: halfway through the decay to a sustain of 0.5 the
      // level is 0.625.
      return sustain + (1.0f - sustain) * u * u;
    }
    return sustain;
  };
  if (t < 0.0f) return 0.0f;
  if (t < gate) return ads(t);
  float r = t - gate;
  if (r >= release) return 0.0f;
  // Quadratic tail: the level reaches zero with zero slope, so notes end without a click.
  float u = 1.0f - r / release;
  return ads(gate) * u * u;
}

// Note 69 is 440 Hz and each 12 semitones double it, so 81 gives 880.
float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Adds to what out already holds and never resizes it. Samples past the end are folded back to the
// start with wrap, and dropped without.
void RenderTone(const Tone& tone, int sampleRate, Rng& rng, std::vector<float>& out, size_t start, bool wrap) {
  assert(sampleRate > 0);
  if (sampleRate <= 0 || out.empty()) return;
  const auto total = static_cast<size_t>(std::lround(std::max(0.0f, tone.Seconds()) * sampleRate));
  if (total == 0) return;
  const float dt = 1.0f / static_cast<float>(sampleRate);

  float freq = std::max(tone.freq, 0.0f);
  float freqMul = 1.0f;
  size_t glideSamples = 0;
  if (tone.freqEnd > 0.0f && freq > 0.0f) {
    float glide = tone.glide > 0.0f ? tone.glide : tone.gate;
    glideSamples = static_cast<size_t>(std::max(1.0f, glide * sampleRate));
    // A constant factor per sample makes the glide even in pitch: 400 to 100 Hz over 2 samples
    // multiplies by 0.5, giving 400, 200, 100.
    freqMul = std::pow(tone.freqEnd / freq, 1.0f / static_cast<float>(glideSamples));
  }

  Svf svf;
  float cutoff = tone.cutoff;
  float cutoffMul = 1.0f;
  const bool filtered = tone.filter != FilterKind::None;
  if (filtered) {
    svf.Set(cutoff, tone.resonance, sampleRate);
    if (tone.cutoffEnd > 0.0f && cutoff > 0.0f)
      cutoffMul = std::pow(tone.cutoffEnd / cutoff, 1.0f / static_cast<float>(total));
  }
  const bool sweeping = filtered && cutoffMul != 1.0f;
  const bool vibrato = tone.vibratoHz > 0.0f && tone.vibratoSemitones != 0.0f;
  // ln(2)/12: a small vibrato in semitones as a linear frequency factor.
  const float vibDepth = 0.057762265f * tone.vibratoSemitones;
  const float duty = std::clamp(tone.duty, 0.01f, 0.99f);

  float phase = 0.0f;
  float lfo = 0.0f;
  // Drawn for every waveform, so even a sine moves rng on; changing the order of tones changes the
  // noise that follows.
  float held = rng.Bipolar();
  for (size_t i = 0; i < total; ++i) {
    size_t idx = start + i;
    if (idx >= out.size()) {
      if (!wrap) break;
      idx %= out.size();
    }
    const float t = static_cast<float>(i) * dt;
    const float env = tone.env.Level(t, tone.gate);

    float f = freq;
    if (vibrato) {
      f *= 1.0f + vibDepth * std::sin(kTwoPi * lfo);
      lfo += tone.vibratoHz * dt;
      if (lfo >= 1.0f) lfo -= 1.0f;
    }
    // At most half a cycle per sample, the highest pitch the rate can hold.
    const float inc = std::min(f * dt, 0.5f);

    float s = 0.0f;
    switch (tone.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
      case Wave::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, inc); break;
      case Wave::Square: {
        s = phase < duty ? 1.0f : -1.0f;
        s += PolyBlep(phase, inc);
        // The phase measured from the falling edge, which needs its own correction: with duty 0.25
        // it wraps to 0 as phase reaches 0.25.
        float shifted = phase + 1.0f - duty;
        if (shifted >= 1.0f) shifted -= 1.0f;
        s -= PolyBlep(shifted, inc);
        // The pulse averages 2 * duty - 1, for example -0.5 at duty 0.25.
        s -= 2.0f * duty - 1.0f;  // remove the pulse's DC offset
        break;
      }
      case Wave::Noise:
        // Without a frequency every sample is a new random value; with one, a value is held for a
        // whole cycle, which gives the noise a pitch.
        if (freq <= 0.0f) {
          s = rng.Bipolar();
        } else {
          s = held;
          if (phase + f * dt >= 1.0f) held = rng.Bipolar();
        }
        break;
    }
    // Noise steps by the uncapped increment, so that the phase agrees with the test that renews
    // held.
    phase += tone.wave == Wave::Noise ? f * dt : inc;
    phase -= std::floor(phase);

    if (filtered) {
      // Set() costs a tangent, so the coefficients follow the cutoff only every 16 samples.
      if (sweeping && (i & 15) == 0) svf.Set(cutoff, tone.resonance, sampleRate);
      s = svf.Process(s, tone.filter);
      if (sweeping) cutoff *= cutoffMul;
    }
    out[idx] += s * env * tone.gain;
    if (i < glideSamples) freq *= freqMul;
  }
}

void AddTone(std::vector<float>& out, int sampleRate, Rng& rng, const Tone& tone, float atSeconds) {
  assert(sampleRate > 0 && atSeconds >= 0.0f);
  if (sampleRate <= 0 || !(atSeconds >= 0.0f)) return;
  const auto start = static_cast<size_t>(std::lround(atSeconds * sampleRate));
  // Rounded just as RenderTone() rounds its length, so the tone fits without being cut.
  const auto end = start + static_cast<size_t>(std::lround(std::max(0.0f, tone.Seconds()) * sampleRate));
  if (out.size() < end) out.resize(end, 0.0f);
  RenderTone(tone, sampleRate, rng, out, start, false);
}

// Each token takes one step. "C4 - . x" gives C4 at step 0 with length 2, a rest, and an "x" hit
// at step 3. A "-" after a rest extends nothing but still takes its step.
Pattern ParsePattern(std::string_view text, int transpose) {
  Pattern notes;
  int step = 0;
  bool holding = false;  // the last token was a note (or its hold), so "-" extends it
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    std::string_view token = text.substr(i, j - i);
    i = j;
    if (token == "-") {
      if (holding) ++notes.back().length;
    } else if (token == "x" || token == "X") {
      notes.push_back({step, 1, 60 + transpose, token == "X" ? 1.0f : 0.7f});
      holding = true;
    } else if (int midi = ParseNoteName(token); midi >= 0) {
      notes.push_back({step, 1, midi + transpose, 1.0f});
      holding = true;
    } else {
      holding = false;  // "." and anything unknown: a rest
    }
    ++step;
  }
  return notes;
}

std::vector<float> RenderSong(const Song& song, int sampleRate, uint32_t seed) {
  assert(sampleRate > 0 && song.bpm > 0.0f && song.stepsPerBar > 0 && song.bars > 0);
  if (sampleRate <= 0 || !(song.bpm > 0.0f) || song.stepsPerBar <= 0 || song.bars <= 0) return {};
  // At 120 bpm and 44100 Hz a bar is 88200 samples and one of 16 steps is 5512.5. Positions stay
  // fractional until each is rounded on its own, so errors don't add up.
  const double barSamples = 240.0 / song.bpm * sampleRate;  // a bar of four beats
  const double stepSamples = barSamples / song.stepsPerBar;
  const float stepSeconds = static_cast<float>(stepSamples / sampleRate);
  const auto total = static_cast<size_t>(std::llround(song.bars * barSamples));
  std::vector<float> out(total, 0.0f);
  std::vector<float> send;
  if (song.echo.seconds > 0.0f && song.echo.feedback > 0.0f) send.assign(total, 0.0f);

  std::vector<float> bar;
  for (size_t li = 0; li < song.layers.size(); ++li) {
    const Layer& layer = song.layers[li];
    for (size_t pi = 0; pi < layer.patterns.size(); ++pi) {
      const int used = static_cast<int>(pi);
      // Counts only the bars within the song; a pattern used beyond its end isn't rendered.
      const size_t barsUsed = static_cast<size_t>(std::count(
          layer.arrangement.begin(),
          layer.arrangement.begin() + std::min<size_t>(layer.arrangement.size(), static_cast<size_t>(song.bars)),
          used));
      if (barsUsed == 0) continue;

      // Render this bar once, tails included, then copy it to every bar that plays it.
      std::vector<Tone> tones;
      std::vector<size_t> starts;
      size_t length = static_cast<size_t>(std::llround(barSamples));
      for (const Note& note : layer.patterns[pi]) {
        assert(note.step >= 0 && note.step < song.stepsPerBar && note.length > 0);
        Tone tone = layer.tone;
        if (layer.pitched) {
          float hz = MidiToHz(static_cast<float>(note.midi));
          // Keeps the sweep's ratio: a 200 to 100 Hz tone played at 440 ends at 220. It has to
          // come before freq is overwritten.
          if (tone.freqEnd > 0.0f && tone.freq > 0.0f) tone.freqEnd *= hz / tone.freq;
          tone.freq = hz;
          tone.gate = static_cast<float>(note.length) * stepSeconds * layer.gateScale;
        }
        tone.gain *= note.velocity;
        const auto at = static_cast<size_t>(std::llround(std::max(0, note.step) * stepSamples));
        length = std::max(length, at + static_cast<size_t>(std::lround(tone.Seconds() * sampleRate)) + 1);
        tones.push_back(tone);
        starts.push_back(at);
      }
      bar.assign(length, 0.0f);
      // Seeded by layer and pattern, so the same seed repeats the song exactly and one layer's
      // noise doesn't depend on another's.
      Rng rng(seed * 2654435761u ^ static_cast<uint32_t>(li * 7919u + pi * 104729u + 1u));
      for (size_t n = 0; n < tones.size(); ++n) RenderTone(tones[n], sampleRate, rng, bar, starts[n], false);

      for (int b = 0; b < song.bars && static_cast<size_t>(b) < layer.arrangement.size(); ++b) {
        if (layer.arrangement[static_cast<size_t>(b)] != used) continue;
        size_t at = static_cast<size_t>(std::llround(b * barSamples)) % total;
        for (size_t s = 0; s < bar.size(); ++s) {
          out[at] += bar[s];
          if (!send.empty()) send[at] += bar[s] * layer.echoSend;
          if (++at == total) at = 0;  // the loop's tail rings into its first bar
        }
      }
    }
  }

  if (!send.empty()) {
    const auto delay = static_cast<size_t>(std::lround(song.echo.seconds * sampleRate));
    // An echo as long as the loop or longer is left out, as src must start inside the buffer.
    if (delay > 0 && delay < total) {
      // Circular feedback delay: the second pass sees the first pass's tail at the loop
      // point, so echoes cross the seam as they would in an endless loop.
      std::vector<float> wet(total, 0.0f);
      // Kept below 1 so that repeats die away.
      const float fb = std::clamp(song.echo.feedback, 0.0f, 0.95f);
      const float keep = std::clamp(song.echo.damping, 0.0f, 0.99f);
      float lp = 0.0f;
      for (int pass = 0; pass < 2; ++pass) {
        size_t src = total - delay;
        for (size_t n = 0; n < total; ++n) {
          // A one-pole low-pass in the feedback path: each repeat is duller than the last, and
          // keep 0 leaves it unfiltered.
          lp = wet[src] + keep * (lp - wet[src]);
          // The first echo comes at full send level and only repeats are scaled: feedback 0.5
          // without damping gives 1, 0.5, 0.25.
          wet[n] = send[src] + fb * lp;
          if (++src == total) src = 0;
        }
      }
      for (size_t n = 0; n < total; ++n) out[n] += wet[n];
    }
  }
  return out;
}

AudioClip MakeClip(std::string name, const std::vector<float>& signal, int sampleRate, float peakDb, bool fadeEdges) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.samples.assign(signal.size(), 0);
  float peak = 0.0f;
  for (float s : signal) peak = std::max(peak, std::fabs(s));
  assert(peak > 0.0f && "a clip should not be silent");
  // A silent or empty signal returns as zeros of the same length, before the division by peak.
  if (!(peak > 1e-9f)) return clip;
  // Scales the loudest sample to peakDb below full scale: -6 dB puts it at about 16422. Values
  // above 0 dB count as 0.
  const float scale = std::pow(10.0f, std::min(peakDb, 0.0f) / 20.0f) * 32767.0f / peak;
  // A 2 ms ramp, 88 samples at 44100 Hz, capped at half the clip so the two ramps don't overlap.
  // The first and last samples become 0.
  const size_t fade = fadeEdges ? std::min(signal.size() / 2, static_cast<size_t>(sampleRate / 500)) : 0;
  for (size_t i = 0; i < signal.size(); ++i) {
    float gain = scale;
    if (i < fade) gain *= static_cast<float>(i) / static_cast<float>(fade);
    const size_t fromEnd = signal.size() - 1 - i;
    if (fromEnd < fade) gain *= static_cast<float>(fromEnd) / static_cast<float>(fade);
    const float v = std::clamp(signal[i] * gain, -32767.0f, 32767.0f);
    clip.samples[i] = static_cast<int16_t>(std::lround(v));
  }
  return clip;
}

}  // namespace engine::synth
