// Oscillators, envelopes, filter and the step sequencer behind every sound of the game.
#include "platform/audio/audio_synth.h"
#include "platform/base/saturating_cast.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Band-limited step correction for saw and square, so high notes don't alias into hiss.
float PolyBlep(float t, float dt) {
  // t is the phase and dt the phase step per sample. Within one step after the jump the correction
  // rises from -1 to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  // Within one step before the wrap it rises from 0 to 1. Elsewhere the waveform is left alone.
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Zero-delay-feedback state-variable filter: stays stable while its cutoff sweeps.
class Svf {
 public:
  // Computes the coefficients but leaves the two state values alone, so a sweep can call it in the
  // middle of a note without a jump. The upper clamp keeps tan away from its pole at half the
  // sample rate: at 44100 Hz the highest cutoff is 19845 Hz. The floor on q prevents a division by
  // zero.
  void Set(float cutoff, float q, int sampleRate) {
    float fc = std::clamp(cutoff, 20.0f, 0.45f * static_cast<float>(sampleRate));
    float g = std::tan(3.14159265f * fc / static_cast<float>(sampleRate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Process(float v0, FilterKind kind) {
    // v1 is the band-pass and v2 the low-pass output. Both must be worked out from the old state
    // before ic1_ and ic2_ move on to the next sample.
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

// sin(2 pi p) for a phase p in [0, 1): folded to a quarter wave and a 9th-order Taylor
// series, within 2e-6 of std::sin at a fraction of its cost.
float FastSin(float p) {
  // Folds the phase into [-0.25, 0.25], where the series is accurate. For example p = 0.6 becomes
  // -0.1, which has the same sine.
  const float x = p < 0.25f ? p : (p < 0.75f ? 0.5f - p : p - 1.0f);
  const float z = kTwoPi * x;
  const float z2 = z * z;
  return z * (1.0f + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 * (1.0f / 362880)))));
}

// Semitones above C within an octave. Lower-case letters give -1, so ParsePattern reads them as
// rests.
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
    // The semitone may leave 0 to 11 here, and the octave sum below absorbs it: "Cb4" is 5 * 12 -
    // 1 = 59.
    semitone += token[i] == '#' ? 1 : -1;
    ++i;
  }
  // A letter without an octave, such as "C" or "Bb", is rejected.
  if (i >= token.size()) return -1;
  int octave = 0;
  for (; i < token.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    octave = octave * 10 + (token[i] - '0');
  }
  return (octave + 1) * 12 + semitone;
}

}  // namespace

float Envelope::Level(float t, float gate) const {
  // The level while the note is held. The release also starts from its value at the gate, so a
  // note let go early falls from the level it had reached: with attack 0.1 and gate 0.05 that is
  // 0.5, and halfway through the release it is 0.5 * 0.25 = 0.125.
  auto ads = [this](float x) {
    if (x < attack) return attack > 0.0f ? x / attack : 1.0f;
    x -= attack;
    if (x < decay) {
      // u runs from 1 to 0, so the decay flattens out as it nears sustain. With sustain 0.5 the
      // level halfway is 0.5 + 0.5 * 0.25 = 0.625.
      float u = 1.0f - x / decay;
      return sustain + (1.0f - sustain) * u * u;
    }
    return sustain;
  };
  if (t < 0.0f) return 0.0f;
  if (t < gate) return ads(t);
  float r = t - gate;
  // This test also catches a release of 0 before the division below.
  if (r >= release) return 0.0f;
  // Quadratic tail: the level reaches zero with zero slope, so notes end without a click.
  float u = 1.0f - r / release;
  return ads(gate) * u * u;
}

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Each block is filled by the oscillator, then filtered, shaped by the envelope and added to out.
// Samples already in out are kept, so tones can overlap.
void RenderTone(const Tone& tone, int sampleRate, Rng& rng, std::vector<float>& out, size_t start, bool wrap) {
  assert(sampleRate > 0);
  if (sampleRate <= 0 || out.empty()) return;
  const auto total = SaturatingCast<size_t>(std::round(std::max(0.0f, tone.Seconds()) * sampleRate));
  if (total == 0) return;
  const float dt = 1.0f / static_cast<float>(sampleRate);

  float freq = std::max(tone.freq, 0.0f);
  float freqMul = 1.0f;
  size_t glideSamples = 0;
  // The glide is a ratio of frequencies, so both ends must be above zero.
  if (tone.freqEnd > 0.0f && freq > 0.0f) {
    float glide = tone.glide > 0.0f ? tone.glide : tone.gate;
    // At least one sample, because the next line divides by this count.
    glideSamples = SaturatingCast<size_t>(std::max(1.0f, glide * sampleRate));
    // The factor per sample that reaches freqEnd after glideSamples steps: from 440 to 880 Hz over
    // 100 samples it is 2 to the power 1/100.
    freqMul = std::pow(tone.freqEnd / freq, 1.0f / static_cast<float>(glideSamples));
  }

  Svf svf;
  float cutoff = tone.cutoff;
  float cutoffMul = 1.0f;
  const bool filtered = tone.filter != FilterKind::None;
  if (filtered) {
    // Without a sweep these coefficients serve the whole tone.
    svf.Set(cutoff, tone.resonance, sampleRate);
    if (tone.cutoffEnd > 0.0f && cutoff > 0.0f)
      cutoffMul = std::pow(tone.cutoffEnd / cutoff, 1.0f / static_cast<float>(total));
  }
  const bool sweeping = filtered && cutoffMul != 1.0f;
  const bool vibrato = tone.vibratoHz > 0.0f && tone.vibratoSemitones != 0.0f;
  // ln(2)/12: a small vibrato in semitones as a linear frequency factor.
  const float vibDepth = 0.057762265f * tone.vibratoSemitones;
  const float duty = std::clamp(tone.duty, 0.01f, 0.99f);

  // Pitch, vibrato, filter cutoff and envelope move once per block of kBlock samples
  // (0.36 ms at 44.1 kHz, finer than the ear can follow) and the envelope is interpolated
  // within it, which keeps the inner loops tight.
  constexpr size_t kBlock = 16;
  const float blockDt = dt * static_cast<float>(kBlock);
  // One multiplication per block stands for kBlock multiplications per sample.
  const float blockFreqMul = std::pow(freqMul, static_cast<float>(kBlock));
  const float blockCutoffMul = std::pow(cutoffMul, static_cast<float>(kBlock));
  float phase = 0.0f;
  float lfo = 0.0f;
  // Drawn for every waveform, not just noise, so a sine or square also moves the shared generator
  // on by one. Drawing it for noise alone would change the sound of later noise tones.
  float held = rng.Bipolar();
  float buf[kBlock];
  for (size_t i0 = 0; i0 < total; i0 += kBlock) {
    const size_t n = std::min(kBlock, total - i0);
    float f = freq;
    if (vibrato) {
      // Vibrato bends the copy f; freq itself carries just the glide.
      f *= 1.0f + vibDepth * FastSin(lfo);
      lfo += tone.vibratoHz * blockDt;
      lfo -= std::floor(lfo);
    }
    // Half a cycle per sample is the highest pitch the rate can hold.
    const float inc = std::min(f * dt, 0.5f);

    // Phases of the block computed directly, not accumulated, so the loops below carry no
    // dependency from one sample to the next and vectorise.
    float ph[kBlock];
    // Noise leaves ph unset and moves phase on by itself below.
    if (tone.wave != Wave::Noise) {
      // Fills the whole block even when the last one is shorter, which keeps the loop count fixed.
      // Just the first n values are mixed, and phase advances by n.
      for (size_t k = 0; k < kBlock; ++k) {
        const float p = phase + inc * static_cast<float>(k);
        ph[k] = p - std::trunc(p);
      }
      const float next = phase + inc * static_cast<float>(n);
      phase = next - std::trunc(next);
    }
    switch (tone.wave) {
      case Wave::Sine:
        for (size_t k = 0; k < kBlock; ++k) buf[k] = FastSin(ph[k]);
        break;
      case Wave::Triangle:
        // Starts at its peak: phase 0 gives 1, phase 0.5 gives -1.
        for (size_t k = 0; k < kBlock; ++k) buf[k] = 4.0f * std::fabs(ph[k] - 0.5f) - 1.0f;
        break;
      case Wave::Saw:
        // At phase 0 the plain saw is -1 and the correction is -1, so the output is 0, the middle
        // of the jump.
        for (size_t k = 0; k < kBlock; ++k) buf[k] = 2.0f * ph[k] - 1.0f - PolyBlep(ph[k], inc);
        break;
      case Wave::Square:
        for (size_t k = 0; k < kBlock; ++k) {
          const float v = ph[k] < duty ? 1.0f : -1.0f;
          // Moves the falling edge to phase 0 so the same correction fits it. With duty 0.25,
          // phase 0.25 becomes 1.0 and wraps to 0.
          float shifted = ph[k] + 1.0f - duty;
          if (shifted >= 1.0f) shifted -= 1.0f;
          // The last term removes the mean. With duty 0.25 the levels become 1.5 and -0.5, and
          // 0.25 * 1.5 - 0.75 * 0.5 = 0.
          buf[k] = v + PolyBlep(ph[k], inc) - PolyBlep(shifted, inc) - (2.0f * duty - 1.0f);  // no DC
        }
        break;
      case Wave::Noise:
        if (freq <= 0.0f) {
          for (size_t k = 0; k < n; ++k) buf[k] = rng.Bipolar();
        } else {
          const float step = f * dt;
          // Runs to n, not kBlock: extra samples would draw extra random values and shift the
          // sequence for later tones.
          for (size_t k = 0; k < n; ++k) {
            buf[k] = held;
            phase += step;
            // At most one new value is drawn per sample, even when the step is more than a whole
            // cycle.
            if (phase >= 1.0f) {
              phase -= std::floor(phase);
              held = rng.Bipolar();
            }
          }
        }
        break;
    }

    if (filtered) {
      if (sweeping) {
        // Set before the cutoff advances, so the first block uses the starting cutoff.
        svf.Set(cutoff, tone.resonance, sampleRate);
        cutoff *= blockCutoffMul;
      }
      for (size_t k = 0; k < n; ++k) buf[k] = svf.Process(buf[k], tone.filter);
    }

    const float env = tone.env.Level(static_cast<float>(i0) * dt, tone.gate) * tone.gain;
    // This is the level at which the next block starts, so the envelope has no steps between
    // blocks.
    const float envEnd = tone.env.Level(static_cast<float>(i0 + kBlock) * dt, tone.gate) * tone.gain;
    const float envStep = (envEnd - env) / static_cast<float>(kBlock);
    size_t at = start + i0;
    if (at >= out.size()) {
      // Without wrap, later blocks would lie past the end too, so rendering stops.
      if (!wrap) break;
      at %= out.size();
    }
    for (size_t k = 0; k < n; ++k) buf[k] *= env + envStep * static_cast<float>(k);
    // Splits the block where it meets the end of out. With 100 samples, at = 92 and n = 16, it
    // adds 8 at the end and 8 at the beginning.
    for (size_t k = 0; k < n;) {
      const size_t run = std::min(n - k, out.size() - at);
      float* dst = out.data() + at;
      for (size_t r = 0; r < run; ++r) dst[r] += buf[k + r];
      k += run;
      at += run;
      if (at == out.size()) {
        if (!wrap) return;
        at = 0;
      }
    }
    // After the glide the pitch stays where it arrived, through the release as well.
    if (i0 < glideSamples) freq *= blockFreqMul;
  }
}

// Rounds the start and the length separately, just as AddTone and RenderTone do, so the sizes
// agree to the sample. At 44100 Hz a tone of 0.12 s at 0.5 s ends at 22050 + 5292 = 27342. The
// negated comparison also refuses a NaN time.
std::size_t ToneEnd(int sampleRate, const Tone& tone, float atSeconds) {
  if (sampleRate <= 0 || !(atSeconds >= 0.0f)) return 0;
  const auto start = SaturatingCast<size_t>(std::round(atSeconds * sampleRate));
  return start + SaturatingCast<size_t>(std::round(std::max(0.0f, tone.Seconds()) * sampleRate));
}

void AddTone(std::vector<float>& out, int sampleRate, Rng& rng, const Tone& tone, float atSeconds) {
  assert(sampleRate > 0 && atSeconds >= 0.0f);
  if (sampleRate <= 0 || !(atSeconds >= 0.0f)) return;
  const auto start = SaturatingCast<size_t>(std::round(atSeconds * sampleRate));
  const std::size_t end = ToneEnd(sampleRate, tone, atSeconds);
  // Grows but never shrinks, and new samples are zero, ready to be added to.
  if (out.size() < end) out.resize(end, 0.0f);
  RenderTone(tone, sampleRate, rng, out, start, false);
}

// Each token takes one step, whatever it is. "C4 - . x" gives C4 at step 0 with length 2, and a
// hit at step 3 with length 1 and velocity 0.7.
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
      // holding implies that notes is not empty, so back() is valid. After a rest, or at the
      // start, "-" is one more silent step.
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

std::size_t SongSamples(const Song& song, int sampleRate) {
  if (sampleRate <= 0 || !(song.bpm > 0.0f) || song.stepsPerBar <= 0 || song.bars <= 0) return 0;
  // Kept as a fraction and rounded once for the whole song, so errors don't add up. At 130 bpm and
  // 44100 Hz a bar is about 81415.38 samples; 16 bars make 1302646, where rounded bars would make
  // 1302640.
  const double barSamples = 240.0 / song.bpm * sampleRate;  // a bar of four beats
  return SaturatingCast<size_t>(std::round(song.bars * barSamples));
}

// Layers are mixed dry into out, with a scaled copy in send. The echo then runs over send and is
// added to out. Levels are not limited here; MakeClip scales the result.
std::vector<float> RenderSong(const Song& song, int sampleRate, uint32_t seed) {
  assert(sampleRate > 0 && song.bpm > 0.0f && song.stepsPerBar > 0 && song.bars > 0);
  if (sampleRate <= 0 || !(song.bpm > 0.0f) || song.stepsPerBar <= 0 || song.bars <= 0) return {};
  const double barSamples = 240.0 / song.bpm * sampleRate;  // a bar of four beats
  const double stepSamples = barSamples / song.stepsPerBar;
  const float stepSeconds = static_cast<float>(stepSamples / sampleRate);
  const size_t total = SongSamples(song, sampleRate);
  std::vector<float> out(total, 0.0f);
  std::vector<float> send;
  // An empty send means no echo, and the tests below rely on that.
  if (song.echo.seconds > 0.0f && song.echo.feedback > 0.0f) send.assign(total, 0.0f);

  std::vector<float> bar;
  for (size_t li = 0; li < song.layers.size(); ++li) {
    const Layer& layer = song.layers[li];
    for (size_t pi = 0; pi < layer.patterns.size(); ++pi) {
      const int used = static_cast<int>(pi);
      // Counts bars within the song's length, so a pattern that appears just past it is not
      // rendered.
      const size_t barsUsed = static_cast<size_t>(std::count(
          layer.arrangement.begin(),
          layer.arrangement.begin() + std::min<size_t>(layer.arrangement.size(), static_cast<size_t>(song.bars)),
          used));
      if (barsUsed == 0) continue;

      // Render this bar once, tails included, then copy it to every bar that plays it.
      std::vector<Tone> tones;
      std::vector<size_t> starts;
      size_t length = SaturatingCast<size_t>(std::round(barSamples));
      for (const Note& note : layer.patterns[pi]) {
        assert(note.step >= 0 && note.step < song.stepsPerBar && note.length > 0);
        Tone tone = layer.tone;
        if (layer.pitched) {
          float hz = MidiToHz(static_cast<float>(note.midi));
          // Must come before freq is replaced, since it needs the old value. A layer gliding from
          // 440 to 220, played at 880 Hz, ends at 440.
          if (tone.freqEnd > 0.0f && tone.freq > 0.0f) tone.freqEnd *= hz / tone.freq;
          tone.freq = hz;
          // At 120 bpm with 16 steps a step lasts 0.125 s, so a note of 2 steps with gateScale 0.9
          // is held for 0.225 s.
          tone.gate = static_cast<float>(note.length) * stepSeconds * layer.gateScale;
        }
        tone.gain *= note.velocity;
        const auto at = SaturatingCast<size_t>(std::round(std::max(0, note.step) * stepSamples));
        // Makes room for the longest tail, which may run past the bar.
        length = std::max(length, at + SaturatingCast<size_t>(std::round(tone.Seconds() * sampleRate)) + 1);
        tones.push_back(tone);
        starts.push_back(at);
      }
      bar.assign(length, 0.0f);
      // The seed depends on the layer and pattern numbers, not on what was rendered before, so
      // skipping an unused pattern leaves the noise of the others unchanged.
      Rng rng(seed * 2654435761u ^ static_cast<uint32_t>(li * 7919u + pi * 104729u + 1u));
      for (size_t n = 0; n < tones.size(); ++n) RenderTone(tones[n], sampleRate, rng, bar, starts[n], false);

      for (int b = 0; b < song.bars && static_cast<size_t>(b) < layer.arrangement.size(); ++b) {
        if (layer.arrangement[static_cast<size_t>(b)] != used) continue;
        // Add the bar in contiguous runs (the loop's tail rings into its first bar).
        size_t at = SaturatingCast<size_t>(std::round(b * barSamples)) % total;
        // A tail spills into the following bar, or past the end into the start. With total 1000,
        // at = 900 and a bar of 250 samples, the runs are 100 and 150.
        for (size_t from = 0; from < bar.size();) {
          const size_t run = std::min(bar.size() - from, total - at);
          float* dst = out.data() + at;
          const float* src = bar.data() + from;
          for (size_t k = 0; k < run; ++k) dst[k] += src[k];
          if (!send.empty() && layer.echoSend > 0.0f) {
            float* sendDst = send.data() + at;
            for (size_t k = 0; k < run; ++k) sendDst[k] += src[k] * layer.echoSend;
          }
          from += run;
          at = (at + run) % total;
        }
      }
    }
  }

  if (!send.empty()) {
    const auto delay = SaturatingCast<size_t>(std::round(song.echo.seconds * sampleRate));
    // A delay as long as the song or longer adds no echo.
    if (delay > 0 && delay < total) {
      // Feedback delay, damped in the loop; only the last `delay` samples of the line are kept.
      const float fb = std::clamp(song.echo.feedback, 0.0f, 0.95f);
      const float keep = std::clamp(song.echo.damping, 0.0f, 0.99f);
      std::vector<float> line(delay, 0.0f);
      size_t slot = 0;
      float lp = 0.0f;
      // line, slot and lp are shared between both calls, so the second continues from the state
      // the first leaves.
      auto run = [&](size_t from, bool emit) {
        for (size_t n = from; n < total; ++n) {
          // The slot holds what was written delay samples ago, and must be read before it is
          // overwritten.
          const float echo = line[slot];
          // Damping affects what is fed back, not the echo heard now, so the first repeat is as
          // bright as the send and later ones grow duller. With keep 0 nothing is damped.
          lp = echo + keep * (lp - echo);
          line[slot] = send[n] + fb * lp;
          if (emit) out[n] += echo;
          if (++slot == delay) slot = 0;
        }
      };
      // Prime the line with the loop's last bars (until their echoes fall below -80 dB), then
      // run the whole loop: echoes cross the seam as they would in an endless loop.
      const double repeats = fb > 0.0f ? std::ceil(std::log(1e-4) / std::log(static_cast<double>(fb))) + 1.0 : 1.0;
      // With feedback 0.5 repeats is 14 + 1 = 15 delays, limited to one pass of the song.
      const auto prime = SaturatingCast<size_t>(std::min(static_cast<double>(total), repeats * static_cast<double>(delay)));
      run(total - prime, false);
      run(0, true);
    }
  }
  return out;
}

AudioClip MakeClip(std::string name, const std::vector<float>& signal, int sampleRate, float peakDb, bool fadeEdges) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.samples.assign(signal.size(), 0);
  // Fade first and measure the peak after, so a sharp attack still reaches the target level.
  const size_t fade = fadeEdges ? std::min(signal.size() / 2, static_cast<size_t>(std::max(sampleRate, 0) / 500)) : 0;
  // Gain 0 at the first and last sample, rising to 1 inwards. At 44100 Hz a fade is 88 samples, or
  // less for a very short signal. It is called just for samples in the fades, so the signal is not
  // empty here.
  auto edgeGain = [&](size_t i) {
    float gain = 1.0f;
    if (i < fade) gain *= static_cast<float>(i) / static_cast<float>(fade);
    const size_t fromEnd = signal.size() - 1 - i;
    if (fromEnd < fade) gain *= static_cast<float>(fromEnd) / static_cast<float>(fade);
    return gain;
  };
  const size_t size = signal.size();
  const size_t bodyEnd = size - fade;  // fade <= size / 2
  float peak = 0.0f;
  for (size_t i = fade; i < bodyEnd; ++i) peak = std::max(peak, std::fabs(signal[i]));
  for (size_t i = 0; i < fade; ++i) {
    peak = std::max(peak, std::fabs(signal[i] * edgeGain(i)));
    peak = std::max(peak, std::fabs(signal[size - 1 - i] * edgeGain(size - 1 - i)));
  }
  assert(peak > 0.0f && "a clip should not be silent");
  // Without asserts, a silent signal gives a clip of zeros at full length instead of a division by
  // almost zero.
  if (!(peak > 1e-9f)) return clip;
  // With a peak of 0.5 and peakDb -20 the scale is 0.1 * 32767 / 0.5 = 6553.4, so the peak becomes
  // 3277. Targets above 0 dB count as 0.
  const float scale = std::pow(10.0f, std::min(peakDb, 0.0f) / 20.0f) * 32767.0f / peak;
  auto quantise = [](float v) {
    // The same limit on both sides, so -32768 is not produced.
    v = std::clamp(v, -32767.0f, 32767.0f);
    return SaturatingCast<int16_t>(v + (v < 0.0f ? -0.5f : 0.5f));  // round half away from zero
  };
  for (size_t i = fade; i < bodyEnd; ++i) clip.samples[i] = quantise(signal[i] * scale);
  for (size_t i = 0; i < fade; ++i) {
    clip.samples[i] = quantise(signal[i] * edgeGain(i) * scale);
    clip.samples[size - 1 - i] = quantise(signal[size - 1 - i] * edgeGain(size - 1 - i) * scale);
  }
  return clip;
}

}  // namespace engine::synth
