// Synthesized clips, the sequencer's notation and loops, and both audio devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_synth.h"
#include "platform/base/log.h"

namespace engine {
namespace {

// Synthesized once with seed 1, on first use, and shared by the tests. The vector lives until the
// process ends, so pointers and references into it stay valid.
const std::vector<AudioClip>& GameClips() {
  static const std::vector<AudioClip> clips = SynthesizeGameClips(1);
  return clips;
}

// The largest distance from zero, 0 for a clip without samples. Samples are widened to int, where
// -32768 has a positive counterpart.
int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Relative to full scale: a peak of 32767 is 0 dB, one of 16384 about -6 dB. A silent clip gives
// minus infinity, which fails any lower bound.
double PeakDb(const AudioClip& clip) { return 20.0 * std::log10(Peak(clip) / 32767.0); }

// This list and the next must together name every clip exactly once, since the count is compared
// below. A new clip needs an entry in one of them, and that choice decides which loudness and
// length rules it is held to.
const char* const kMusic[] = {"music_battle_1", "music_battle_2", "music_battle_3", "music_menu_1", "music_menu_2"};
const char* const kEffects[] = {
    "block_hit",      "life_damage",    "win",         "lose",        "magic_1",          "magic_2",
    "magic_3",        "magic_4",        "bullet_armed_1", "bullet_armed_2", "bullet_armed_3", "explosion_1",
    "explosion_2",    "explosion_bullet_1", "explosion_bullet_2", "spawn_ball", "combo",   "gold_reward",
    "spin_reward",    "buy_effect",     "button_click", "wheel_tick",  "chest_open",
};

TEST(GameClips, EveryMusicTrackIsLongLoudEnoughAndBelowTheEffects) {
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const AudioClip* clip = FindClip(GameClips(), name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 44100);
    const bool battle = std::string_view(name).starts_with("music_battle");
    EXPECT_GE(clip->Seconds(), battle ? 30.0f : 20.0f);
    EXPECT_LE(clip->Seconds(), 60.0f);
    // In samples, the peak lies between about 8231 and 20675. Effects peak near 29204, so they
    // stand out over the music.
    EXPECT_GT(PeakDb(*clip), -12.0);
    EXPECT_LT(PeakDb(*clip), -4.0);
  }
}

TEST(GameClips, EveryEffectIsShortNearFullScaleAndStartsAndEndsSilent) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const AudioClip* clip = FindClip(GameClips(), name);
    ASSERT_NE(clip, nullptr);
    // Fatal, because front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_LT(clip->Seconds(), 3.0f);
    EXPECT_NEAR(PeakDb(*clip), -1.0, 0.1);
    // A one-shot that starts or stops away from zero clicks, worst when restarted rapidly.
    EXPECT_LT(std::abs(clip->samples.front()), 50);
    EXPECT_LT(std::abs(clip->samples.back()), 50);
  }
}

TEST(GameClips, NamesAreUniqueAndNoTwoSourcesShareASound) {
  const auto& clips = GameClips();
  // 5 tracks and 23 effects, 28 clips: one that is made but not listed above fails here.
  EXPECT_EQ(clips.size(), std::size(kMusic) + std::size(kEffects));
  std::set<std::string> names;
  std::set<std::vector<int16_t>> sounds;
  for (const AudioClip& clip : clips) {
    EXPECT_TRUE(names.insert(clip.name).second) << clip.name;
    // The whole sample vector is the key, so two names for identical sound are caught even though
    // the names differ.
    EXPECT_TRUE(sounds.insert(clip.samples).second) << clip.name << " duplicates another clip";
    // Keeps the range symmetrical: -32768 has no positive counterpart in 16 bits.
    EXPECT_GE(*std::min_element(clip.samples.begin(), clip.samples.end()), -32767) << clip.name;
  }
  EXPECT_EQ(FindClip(clips, "no_such_clip"), nullptr);
}

TEST(GameClips, MusicLoopsWithoutAJumpAtTheSeam) {
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const auto& s = FindClip(GameClips(), name)->samples;
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When the track loops, the first sample follows the last. That step may be no larger than the
    // largest one between neighbours inside the track, so the seam is no sharper than the music
    // itself.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_GT(std::abs(s.front()) + std::abs(s[1]), 0) << "the last bar's tail should ring into the first";
  }
}

TEST(GameClips, SameSeedSameSoundsOtherSeedOtherNoise) {
  const std::vector<AudioClip> again = SynthesizeGameClips(1);
  ASSERT_EQ(again.size(), GameClips().size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, GameClips()[i].name);
    EXPECT_EQ(again[i].samples, GameClips()[i].samples) << again[i].name;
  }
  // The seed changes the noise but not the timing: explosion_1 gets other samples, yet just as
  // many of them.
  const std::vector<AudioClip> other = SynthesizeGameClips(2);
  EXPECT_NE(FindClip(other, "explosion_1")->samples, FindClip(GameClips(), "explosion_1")->samples);
  EXPECT_EQ(FindClip(other, "explosion_1")->samples.size(), FindClip(GameClips(), "explosion_1")->samples.size());
}

// --- Synthesizer pieces ---------------------------------------------------------------------

TEST(Synth, ParsePatternReadsNotesHoldsRestsAndHits) {
  // Each token takes one step. In "C4 - - . E4" the two holds stretch C4 to 3 steps, the rest
  // takes step 3, and E4 starts at step 4. C4 is MIDI 60, and the transposition is added in
  // semitones: A4 is 69, which -2 turns into 67. A small x is a softer hit than a capital X, and
  // both land on 60.
  struct Case {
    const char* text;
    int transpose;
    std::vector<synth::Note> want;
  };
  const Case cases[] = {
      {"C4 - - . E4", 0, {{0, 3, 60, 1.0f}, {4, 1, 64, 1.0f}}},
      {"F#3 Bb2 B-1", 0, {{0, 1, 54, 1.0f}, {1, 1, 46, 1.0f}}},  // a broken token is a rest
      {". - C5", 12, {{2, 1, 84, 1.0f}}},                         // a hold after a rest holds nothing
      {"x . X -", 0, {{0, 1, 60, 0.7f}, {2, 2, 60, 1.0f}}},
      {"  A4\t\n-  ", -2, {{0, 2, 67, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const synth::Pattern got = synth::ParsePattern(c.text, c.transpose);
    // Fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].step, c.want[i].step);
      EXPECT_EQ(got[i].length, c.want[i].length);
      EXPECT_EQ(got[i].midi, c.want[i].midi);
      EXPECT_FLOAT_EQ(got[i].velocity, c.want[i].velocity);
    }
  }
}

TEST(Synth, EnvelopeRisesHoldsAndFallsToSilence) {
  // Level takes the time since the note began and the time it is held. With a hold of 1 s the
  // attack peaks at 0.01 s, the level has settled at 0.5 well before the release, and silence
  // comes at 1.2 s. At 1.1 s half the release is over, so 0.5 times 0.5 squared gives 0.125, where
  // a straight line would give 0.25.
  const synth::Envelope env{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  EXPECT_FLOAT_EQ(env.Level(0.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(env.Level(0.01f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(env.Level(0.5f, 1.0f), 0.5f);
  EXPECT_NEAR(env.Level(1.1f, 1.0f), 0.125f, 1e-5f);  // halfway through a quadratic release
  EXPECT_FLOAT_EQ(env.Level(1.2f, 1.0f), 0.0f);
  // Released during the attack: falls from where it got to, never jumps up.
  EXPECT_LE(env.Level(0.006f, 0.005f), env.Level(0.005f, 0.005f));
}

TEST(Synth, OscillatorsHaveTheirShapesAndNoOffset) {
  const int rate = 44100;
  // One second at a constant full level: without attack, decay or release the output is the bare
  // waveform. At 100 Hz that is 100 whole cycles, so the mean of the samples is the true offset,
  // with no partial cycle to skew it.
  auto render = [&](synth::Wave wave, float duty) {
    const synth::Tone tone{.wave = wave, .freq = 100.0f, .duty = duty, .gate = 1.0f,
                           .env = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f}};
    std::vector<float> out(rate, 0.0f);
    synth::Rng rng(1);
    synth::RenderTone(tone, rate, rng, out, 0);
    return out;
  };
  const std::vector<float> sine = render(synth::Wave::Sine, 0.5f);
  const std::vector<float> tri = render(synth::Wave::Triangle, 0.5f);
  for (size_t i = 0; i < 2000; i += 7) {
    // The position within the cycle, from 0 up to 1. A cycle is 441 samples, so sample 441 is back
    // at 0.
    const double phase = std::fmod(100.0 * static_cast<double>(i) / rate, 1.0);
    EXPECT_NEAR(sine[i], std::sin(2.0 * 3.14159265358979 * phase), 1e-3) << i;
    // The triangle starts at its top: 1 at phase 0, -1 at phase 0.5, and back up to 1.
    EXPECT_NEAR(tri[i], 4.0 * std::fabs(phase - 0.5) - 1.0, 1e-3) << i;
  }
  // A plain pulse between -1 and 1 that is high for an eighth of its cycle averages 0.125 - 0.875
  // = -0.75. With that taken out its top would reach 1.75, so the peak is allowed to go above 1
  // but must stay below 2.
  for (auto [wave, duty] : {std::pair{synth::Wave::Square, 0.125f}, {synth::Wave::Square, 0.5f},
                            {synth::Wave::Saw, 0.5f}}) {
    const std::vector<float> out = render(wave, duty);
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : out) {
      sum += s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(sum / rate, 0.0, 0.01) << "a thin pulse must not carry a DC offset";
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 2.0f);
  }
}

TEST(Synth, SongIsExactlyItsBarsAndWrapsTailsToTheStart) {
  synth::Song song{.bpm = 120.0f, .bars = 2};
  synth::Layer layer{.tone = {.wave = synth::Wave::Sine, .env = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f,
                                                                 .release = 0.5f}}};
  layer.patterns = {synth::ParsePattern(". . . . . . . . . . . . . . . C5")};
  // An entry picks a pattern by index for one bar, and -1 leaves the bar silent.
  layer.arrangement = {-1, 0};  // only the last bar plays, on its last step
  song.layers = {layer};
  const std::vector<float> out = synth::RenderSong(song, 8000, 1);
  ASSERT_EQ(out.size(), 32000u);  // two bars of two seconds at 8 kHz
  // At 120 bpm a sixteenth step lasts 0.125 s, so the note fills 3.875 s to 4 s and its whole 0.5
  // s release falls past the end. Nothing else sounds in the first bar, so anything in these first
  // 0.2 s is that wrapped tail.
  float head = 0.0f;
  for (size_t i = 0; i < 1600; ++i) head = std::max(head, std::fabs(out[i]));
  EXPECT_GT(head, 0.1f) << "the release should continue at the start of the loop";
}

TEST(GameClips, RecipesMakeTheSameClipsInAnyOrderAtTheLengthsTheyPromise) {
  std::vector<ClipRecipe> recipes = GameClipRecipes(1);
  // Made in reverse, each clip must still match the one from the usual order, so a recipe may not
  // depend on what was made before it, such as a random generator shared between clips.
  std::reverse(recipes.begin(), recipes.end());
  const std::vector<AudioClip>& all = GameClips();
  ASSERT_EQ(recipes.size(), all.size());
  for (const ClipRecipe& r : recipes) {
    SCOPED_TRACE(r.name);
    const AudioClip made = r.Make();
    EXPECT_EQ(made.name, r.name);
    // A sample count of 0 means the length is not known until the clip is made. A count that is
    // given must be exact, because the null device times playback by it.
    if (r.samples > 0) {
      EXPECT_EQ(made.samples.size(), r.samples);
    }
    const AudioClip* same = FindClip(all, r.name);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(made.samples, same->samples);
  }
  // What every volley plays is measured without being made, so the headless device keeps
  // its time at no synthesis cost; so are all effects but those that draw noise between tones.
  int measured = 0;
  for (const ClipRecipe& r : recipes) {
    if (r.name == "spawn_ball" || r.name == "block_hit") {
      EXPECT_GT(r.samples, 0u) << r.name;
    }
    measured += r.samples > 0 ? 1 : 0;
  }
  // With 28 recipes, at least 26 must state their length up front.
  EXPECT_GE(measured, static_cast<int>(recipes.size()) - 2);
}

// --- Null device ----------------------------------------------------------------------------

AudioClip Tone(const char* name, int samples) { return {name, 1000, std::vector<int16_t>(samples, 100)}; }

// The null device makes no sound and has no clock of its own: time passes only through Advance, so
// these tests are exact and need no waiting.
class NullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 1000 samples a second, 500 samples last 0.5 s and 2000 last 2 s.
    dev.Load({Tone("half", 500), Tone("long", 2000), Tone("empty", 0)});
    voice = dev.AllocateVoice();
  }
  NullAudioDevice dev;
  VoiceId voice = kNoVoice;
};

TEST_F(NullDevice, PlaysForTheClipsLengthOfAdvancedTime) {
  EXPECT_FALSE(dev.Available());
  EXPECT_FALSE(dev.IsPlaying(voice));
  dev.Play(voice, "half");
  EXPECT_TRUE(dev.IsPlaying(voice));
  dev.Advance(0.49);
  EXPECT_TRUE(dev.IsPlaying(voice));
  // The end counts as over: at exactly 0.5 s the clip has stopped. Its name stays readable
  // afterwards.
  dev.Advance(0.01);
  EXPECT_FALSE(dev.IsPlaying(voice));
  EXPECT_EQ(dev.CurrentClip(voice), "half");
  // A clip without samples is over as soon as it starts.
  dev.Play(voice, "empty");
  EXPECT_FALSE(dev.IsPlaying(voice));
}

TEST_F(NullDevice, PlayRestartsFromTheBeginningAndOnceRulesHold) {
  dev.Play(voice, "half");
  dev.Advance(0.4);
  dev.Play(voice, "half");  // a restart: another full half second
  dev.Advance(0.4);
  // 0.8 s after the first start, but only 0.4 s into the second.
  EXPECT_TRUE(dev.IsPlaying(voice));
  // "Only when not already playing": ten requests in 0.45 s start the clip once.
  const VoiceId once = dev.AllocateVoice();
  for (int i = 0; i < 10; ++i) {
    if (!dev.IsPlaying(once)) dev.Play(once, "half");
    dev.Advance(0.05);
  }
  EXPECT_EQ(dev.StartCount(once), 1);
  // The ten steps add up to about 0.5 s. The extra 0.1 s puts the clip past its end however the
  // sums were rounded.
  dev.Advance(0.1);
  if (!dev.IsPlaying(once)) dev.Play(once, "half");
  EXPECT_EQ(dev.StartCount(once), 2);
}

TEST_F(NullDevice, LoopsUntilStoppedAndVoicesAreIndependent) {
  const VoiceId other = dev.AllocateVoice();
  EXPECT_NE(other, voice);
  dev.Play(voice, "half", true);
  dev.Play(other, "long");
  // Three and a half rounds of the looping clip, while the 2 s clip still has 0.25 s left.
  dev.Advance(1.75);
  EXPECT_TRUE(dev.IsPlaying(voice));
  EXPECT_TRUE(dev.IsPlaying(other));
  dev.Stop(voice);
  EXPECT_FALSE(dev.IsPlaying(voice));
  EXPECT_TRUE(dev.IsPlaying(other));
}

TEST_F(NullDevice, GlobalPauseFreezesEveryVoiceAndNewOnes) {
  dev.Play(voice, "half");
  dev.Advance(0.3);
  dev.SetPaused(true);
  EXPECT_TRUE(dev.Paused());
  const VoiceId late = dev.AllocateVoice();
  dev.Play(late, "half");
  // Time advanced during a pause is not counted: the first voice keeps its remaining 0.2 s, and
  // the one started while paused its full 0.5 s.
  dev.Advance(10.0);
  EXPECT_TRUE(dev.IsPlaying(voice)) << "a paused voice still counts as playing";
  EXPECT_TRUE(dev.IsPlaying(late));
  dev.SetPaused(false);
  // Enough to use up the 0.2 s of the first voice, but only half of the late one.
  dev.Advance(0.25);
  EXPECT_FALSE(dev.IsPlaying(voice));
  EXPECT_TRUE(dev.IsPlaying(late));
}

TEST_F(NullDevice, VolumeIsClampedAndKept) {
  EXPECT_FLOAT_EQ(dev.Volume(voice), 1.0f);
  dev.SetVolume(voice, 3.0f);
  EXPECT_FLOAT_EQ(dev.Volume(voice), 1.0f);
  dev.SetVolume(voice, 0.25f);
  dev.Play(voice, "half");
  // The volume belongs to the voice, so starting a clip does not reset it.
  EXPECT_FLOAT_EQ(dev.Volume(voice), 0.25f);
}

TEST_F(NullDevice, MisuseAssertsInDebugAndIsIgnoredOtherwise) {
  // The threadsafe style runs the test binary anew for each death check instead of only forking
  // the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a debug build the statement runs in a child process, which must die with this message. With
  // NDEBUG it runs right here and has to return, which is why the state is checked afterwards only
  // in that case.
  EXPECT_DEBUG_DEATH(dev.Play(voice, "nope"), "never loaded");
  EXPECT_DEBUG_DEATH(dev.Play(42, "half"), "never allocated");
  EXPECT_DEBUG_DEATH(dev.Advance(-1.0), "");
#ifdef NDEBUG
  EXPECT_FALSE(dev.IsPlaying(voice));
  EXPECT_FALSE(dev.IsPlaying(42));
#endif
}

int gMade = 0;  // how often the counting recipe below was made
// The sample count is the last value of the recipe, handed in when the clip is made.
AudioClip CountedClip(uint32_t samples) {
  ++gMade;
  return {"counted", 1000, std::vector<int16_t>(samples, 100)};
}

TEST_F(NullDevice, MakesOnlyWhatItPlaysOnceAndNeverASongOfKnownLength) {
  // The counter is global and other tests use the same recipe function, so it starts from zero
  // here.
  gMade = 0;
  // "counted" gives no length, so it has to be made before its 300 samples, 0.3 s, are known.
  // "song" states 4000 samples but would make just one, so playing for 4 s shows that the stated
  // length is used.
  dev.LoadRecipes({{"counted", 1000, 0, CountedClip, 300}, {"song", 1000, 4000, CountedClip, 1}});
  dev.Play(voice, "song");
  EXPECT_EQ(gMade, 0) << "a length known up front needs no samples";
  dev.Advance(3.9);
  EXPECT_TRUE(dev.IsPlaying(voice));
  dev.Advance(0.1);
  EXPECT_FALSE(dev.IsPlaying(voice));
  for (int i = 0; i < 3; ++i) {
    dev.Play(voice, "counted");
    dev.Advance(0.29);
    EXPECT_TRUE(dev.IsPlaying(voice));
    dev.Advance(0.01);
    EXPECT_FALSE(dev.IsPlaying(voice));
  }
  // Three plays, one synthesis: the length is kept after the first.
  EXPECT_EQ(gMade, 1);
}

TEST_F(NullDevice, FreedVoicesAreHandedOutAgainFreshAndSilent) {
  const VoiceId other = dev.AllocateVoice();
  dev.SetVolume(other, 0.5f);
  dev.Play(other, "long");
  dev.FreeVoice(other);
  const VoiceId again = dev.AllocateVoice();
  // The same id comes back, so whoever frees a voice must forget its id: it may soon belong to
  // somebody else.
  EXPECT_EQ(again, other);
  EXPECT_FALSE(dev.IsPlaying(again));
  EXPECT_FLOAT_EQ(dev.Volume(again), 1.0f);
  EXPECT_EQ(dev.StartCount(again), 0);
  // The fixture's voice and the reused one: freeing and allocating again adds no third.
  EXPECT_EQ(dev.VoiceCapacity(), 2u);
}

// --- SDL device -----------------------------------------------------------------------------

TEST(SdlAudio, DummyDriverPlaysPausesAndStopsOrFallsBackSilently) {
  // SDL's dummy driver needs no sound hardware. SDL reads the variable when audio is opened, so it
  // must be set before the device is created.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log(false);
  std::unique_ptr<AudioDevice> dev = CreateSdlAudioDevice(&log);
  ASSERT_NE(dev, nullptr);
  // 441 samples at 22050 Hz last 0.02 s, and 88200 at 44100 Hz last 2 s, long enough that "tone"
  // is still running at the checks below.
  dev->Load({{"blip", 22050, std::vector<int16_t>(441, 1000)}, {"tone", 44100, std::vector<int16_t>(88200, 1000)}});
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(dev->AllocateVoice());  // more than the mixer starts with
  const VoiceId last = voices.back();
  EXPECT_EQ(std::set<VoiceId>(voices.begin(), voices.end()).size(), voices.size());

  // From here to the check of Available the expectations hold for a working device and for the
  // silent fallback alike.
  dev->SetVolume(last, 0.5f);
  dev->Play(last, "tone");
  EXPECT_TRUE(dev->IsPlaying(last));
  EXPECT_EQ(dev->CurrentClip(last), "tone");
  dev->SetPaused(true);
  EXPECT_TRUE(dev->Paused());
  EXPECT_TRUE(dev->IsPlaying(last));
  dev->Play(voices[0], "blip");
  dev->SetPaused(false);
  dev->Stop(last);
  EXPECT_FALSE(dev->IsPlaying(last));

  if (dev->Available()) {
    // Only one device can own the mixer; a second one runs silent instead of sharing it.
    EXPECT_FALSE(CreateSdlAudioDevice(&log)->Available());
    // The dummy driver mixes in real time: a 20 ms clip must end well within the deadline.
    dev->Play(voices[1], "blip");
    // A limit, so that a clip that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (dev->IsPlaying(voices[1]) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(dev->IsPlaying(voices[1]));
  } else {
    EXPECT_FALSE(log.Drain().empty()) << "falling back to silence should be logged";
  }
  // The old device must be closed first, as it would still own the mixer.
  dev.reset();
  EXPECT_NE(CreateSdlAudioDevice(&log), nullptr) << "the device can be opened again once closed";
}

TEST(SdlAudio, ClipsMadeInTheBackgroundStartWhenReadyAndVoicesAreReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log(false);
  std::unique_ptr<AudioDevice> dev = CreateSdlAudioDevice(&log);
  ASSERT_NE(dev, nullptr);
  if (!dev->Available()) GTEST_SKIP() << "no dummy audio driver";
  // No length is stated, and the 300 samples last 0.3 s once made.
  dev->LoadRecipes({{"counted", 1000, 0, CountedClip, 300}});
  const VoiceId v = dev->AllocateVoice();
  dev->Play(v, "counted");
  EXPECT_TRUE(dev->IsPlaying(v)) << "waiting for its clip counts as playing";
  // Once made it starts, and then ends like any clip: a voice left waiting never would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (dev->IsPlaying(v) && std::chrono::steady_clock::now() < deadline) {
    dev->Advance(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(dev->IsPlaying(v));
  EXPECT_EQ(dev->CurrentClip(v), "counted");
  dev->Play(v, "counted");  // made now: it plays at once
  EXPECT_TRUE(dev->IsPlaying(v));

  // The clip just started on v lasts only 0.3 s and must still be playing after these rounds, so
  // nothing slow belongs between here and that check.
  std::size_t capacity = 0;
  for (int round = 0; round < 5; ++round) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(dev->AllocateVoice());
    for (VoiceId x : voices) dev->FreeVoice(x);
    // The first round sets the high mark: 40 voices plus v, at least 41. Later rounds must get by
    // on the freed ones; without reuse five rounds would need 201.
    if (round == 0) capacity = dev->VoiceCapacity();
  }
  EXPECT_GE(capacity, 41u);
  EXPECT_EQ(dev->VoiceCapacity(), capacity);
  EXPECT_TRUE(dev->IsPlaying(v)) << "freeing other voices leaves this one alone";
  dev->FreeVoice(v);
  EXPECT_FALSE(dev->IsPlaying(dev->AllocateVoice())) << "a freed voice is silent";
}

}  // namespace
}  // namespace engine
