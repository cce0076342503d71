// The comfort settings: what the store's values read as, how they reach the audio groups
// and the engine's Comfort record, the slider that sets the volumes, the panel in the menu
// (stored at once, found again after a restart), less motion in the animations and the
// menu's rays, keeping the chosen speed across a turn, and the controller's rumble.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/GameHelper.h"
#include "battle/MusicGameHelper.h"
#include "battle_fixture.h"
#include "menu/AnimBg.h"
#include "menu/MenuScene.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_synth.h"
#include "platform/core/animator.h"
#include "platform/core/comfort.h"
#include "platform/core/widgets.h"
#include "platform/services/haptics.h"
#include "platform/text/localization.h"
#include "progression/ComfortSettings.h"
#include "progression/InvHelper.h"
#include "test_world.h"
#include "ui/MotionOnly.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

using CS = ComfortSettings;

// Each case reads from a fresh store, so a key written by one case cannot leak into the next. An
// empty wanted value stands for the defaults: both volumes 100, no motion choice, text size 100
// and keep speed off.
TEST(ComfortSettingsRead, StoredValuesReadWithinTheirRangesAndOthersAsTheDefaults) {
  struct Case {
    const char* what;
    std::function<void(engine::MemoryStore&)> store;
    ComfortChoices want;
  };
  const Case cases[] = {
      {"nothing stored", [](auto&) {}, {}},
      {"every choice",
       [](auto& s) {
         s.SetInt(CS::kMusicVolumeKey, 30);
         s.SetInt(CS::kEffectsVolumeKey, 0);
         // Reduced motion has three states: on, off, and nothing chosen, which is nullopt and
         // leaves the decision to the system's wish.
         s.SetInt(CS::kReducedMotionKey, 1);
         s.SetInt(CS::kTextSizeKey, 150);
         s.SetInt(CS::kKeepSpeedKey, 1);
       },
       {30, 0, true, 150, true}},
      {"volumes out of range are clamped",
       [](auto& s) {
         s.SetInt(CS::kMusicVolumeKey, 250);
         // This is the value that tells clamping from falling back: -5 must give 0, while the
         // default would be 100. For the music's 250 both ways would end at 100.
         s.SetInt(CS::kEffectsVolumeKey, -5);
       },
       {100, 0, std::nullopt, 100, false}},
      {"a float is read as its whole part", [](auto& s) { s.SetFloat(CS::kMusicVolumeKey, 42.9f); },
       {42, 100, std::nullopt, 100, false}},
      {"texts read as absent",
       [](auto& s) {
         // Read as a number, "1" would be a valid volume and would turn both switches on, so
         // getting the defaults shows that the stored type counts and texts are not converted.
         for (const char* k : {CS::kMusicVolumeKey, CS::kReducedMotionKey, CS::kTextSizeKey, CS::kKeepSpeedKey})
           s.SetString(k, "1");
       },
       {}},
      {"a size not offered reads as 100", [](auto& s) { s.SetInt(CS::kTextSizeKey, 130); }, {}},
      {"motion stored off is a choice, not the default", [](auto& s) { s.SetInt(CS::kReducedMotionKey, 0); },
       {100, 100, false, 100, false}},
      {"keep speed only for a 1", [](auto& s) { s.SetInt(CS::kKeepSpeedKey, 7); }, {}},
  };
  for (const Case& c : cases) {
    engine::MemoryStore store;
    c.store(store);
    const ComfortChoices got = CS::Read(store);
    EXPECT_EQ(got.musicVolume, c.want.musicVolume) << c.what;
    EXPECT_EQ(got.effectsVolume, c.want.effectsVolume) << c.what;
    EXPECT_EQ(got.reducedMotion, c.want.reducedMotion) << c.what;
    EXPECT_EQ(got.textSize, c.want.textSize) << c.what;
    EXPECT_EQ(got.keepSpeed, c.want.keepSpeed) << c.what;
  }
}

TEST(ComfortSettingsApply, VolumesScaleTheirOwnGroupUnderTheMasterMute) {
  engine::NullAudioDevice audio;
  engine::Comfort comfort;
  engine::Platform p;
  p.audio = &audio;
  p.comfort = &comfort;
  // The effect voice is given neither a group nor a volume. It is heard at 0.8 below because a new
  // voice belongs to the effects at volume 1.
  const engine::VoiceId music = audio.AllocateVoice(), effect = audio.AllocateVoice();
  audio.SetBus(music, engine::AudioBus::Music);
  audio.SetVolume(music, 0.5f);

  comfort.textScale = 1.5f;  // as a command line asked
  // The music voice has its own volume 0.5 and its group gets 40 percent, so 0.2 is heard. The 125
  // passed as text size must leave textScale at 1.5; only SetTextSize changes it.
  CS::Apply(p, {40, 80, std::nullopt, 125, false});
  EXPECT_FLOAT_EQ(audio.Heard(music), 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(audio.Heard(effect), 0.8f);
  EXPECT_FLOAT_EQ(comfort.textScale, 1.5f) << "the text size is the application's to read at start";
  CS::SetTextSize(p, 125);
  EXPECT_FLOAT_EQ(comfort.textScale, 1.25f);

  // Pausing silences both groups without losing their gains, which the check after the pause
  // relies on.
  audio.SetPaused(true);  // the sound switch off: silence whatever the volumes
  EXPECT_EQ(audio.Heard(music), 0.0f);
  EXPECT_EQ(audio.Heard(effect), 0.0f);
  audio.SetPaused(false);

  // A voice handed out again starts as an effect at full volume.
  audio.FreeVoice(music);
  // The device hands out the freed id again. Had the voice kept its old group and volume, 0.2
  // would be heard instead of the effects' 0.8.
  EXPECT_EQ(audio.AllocateVoice(), music);
  EXPECT_FLOAT_EQ(audio.Heard(music), 0.8f);
}

TEST(ComfortSettingsApply, ThePlayersMotionChoiceWinsOverTheSystemsWish) {
  engine::Comfort comfort;
  engine::Platform p;
  p.comfort = &comfort;
  // The two loops cover both wishes of the system with no choice, off and on. Choosing off must
  // win even when the system asks for less motion. The platform has no audio here, so Apply must
  // also cope with that.
  for (bool system : {false, true}) {
    comfort.systemReducedMotion = system;
    CS::Apply(p, {});
    EXPECT_EQ(comfort.reducedMotion, system) << "no choice: the system's wish";
    for (bool chosen : {false, true}) {
      CS::Apply(p, {100, 100, chosen, 100, false});
      EXPECT_EQ(comfort.reducedMotion, chosen) << "system " << system;
    }
  }
  CS::Apply(engine::Platform{}, {});  // no audio, no comfort record: nothing to do, no crash
}

// ---------------------------------------------------------------- the slider

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& canvas = tw.world->Create("Canvas");
    canvas.Add<engine::Canvas>();
    engine::GameObject& o = tw.world->Create("Slider", &canvas);
    o.SetPosition({540.0f, 960.0f});
    slider = &o.Add<engine::Slider>();
    // Centred on x 540, the slider spans 400 pixels for the values 0 to 100, so 4 pixels make one
    // step.
    slider->size = {400.0f, 144.0f};  // x 340 .. 740
    slider->maxValue = 100.0f;
    slider->wholeNumbers = true;
    slider->AddListener([this](float v) { heard.push_back(v); });
    tw.Frame();
  }
  // The height is the slider's centre line, so a test only has to choose the position along it.
  engine::Vec2 At(float x) { return {x, 960.0f}; }

  TestWorld tw;
  engine::Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, APressSetsTheValueUnderTheFingerAndADragMovesIt) {
  auto& in = tw.world->input();
  // Fed input takes effect in the next frame, hence a frame after each step. The value is (440 -
  // 340) / 400 = 0.25 of the range, or 25.
  in.FeedDown(At(440.0f));
  tw.Frame();
  EXPECT_EQ(slider->value, 25.0f);
  // (641 - 340) / 4 is 75.25, which wholeNumbers rounds to 75.
  in.FeedMove(At(641.0f));
  tw.Frame();
  EXPECT_EQ(slider->value, 75.0f) << "rounded to a whole number";
  // Once pressed, the slider keeps following the finger even outside its rectangle, and a position
  // past the end is clamped to the maximum.
  in.FeedMove({900.0f, 1500.0f});  // off the slider, still held: the end
  tw.Frame();
  EXPECT_EQ(slider->value, 100.0f);
  // The release sets the value from its own position too: 300 lies left of the slider's start at
  // 340, so the value drops to 0.
  in.FeedUp(At(300.0f));
  tw.Frame();
  EXPECT_EQ(slider->value, 0.0f);
  // The listener hears each change once and in order.
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100, 0}));

  in.FeedMove(At(540.0f));  // not held: nothing
  tw.Frame();
  EXPECT_EQ(slider->value, 0.0f);
}

TEST_F(SliderTest, AValueWrittenFromOutsideIsSettledAndHeardOnceInTheNextFrame) {
  // Writing the field calls no listener. The next frame clamps 140 to 100 and reports it, and the
  // second frame shows that the report is not repeated.
  slider->value = 140.0f;  // as the driver's set does, past the end
  tw.Frame();
  tw.Frame();
  EXPECT_EQ(slider->value, 100.0f);
  EXPECT_EQ(heard, (std::vector<float>{100}));
  // Every comparison with a NaN is false, so a plain clamp could let it through. It must settle at
  // 0, and silently: the list of heard values stays at one entry.
  slider->SetValueWithoutNotify(std::nanf(""));
  tw.Frame();
  EXPECT_EQ(slider->value, 0.0f) << "not a number reads as the low end";
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SliderTest, ASliderNotInteractableIgnoresTheFinger) {
  slider->interactable = false;
  auto& in = tw.world->input();
  // On a slider that takes input this press would give (700 - 340) / 4 = 90, so a value of 0 means
  // that it was ignored.
  in.FeedDown(At(700.0f));
  in.FeedUp(At(700.0f));
  tw.Frame();
  EXPECT_EQ(slider->value, 0.0f);
  EXPECT_TRUE(heard.empty());
}

// ---------------------------------------------------------------- the panel in the menu

class ComfortMenu {
 public:
  // Builds a running menu with both panels open. The texts, the sounds and the stored choices must
  // be in place before the scene loads, because the menu reads them as it is built and started.
  // Given another menu's store, it plays the next start of the game.
  explicit ComfortMenu(engine::MemoryStore* from = nullptr) : audio(engine::CreateNullAudioDevice()), l10n(tw.log) {
    l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", "en");
    tw.platform.l10n = &l10n;
    audio->LoadRecipes(engine::GameClipRecipes(1));  // the menu's sounds play by name
    tw.platform.audio = audio.get();
    if (from)  // the next start of the game: what the last one stored
      for (const char* k : {CS::kMusicVolumeKey, CS::kEffectsVolumeKey, CS::kReducedMotionKey, CS::kTextSizeKey,
                            CS::kKeepSpeedKey})
        if (from->HasKey(k)) tw.store.SetInt(k, from->GetInt(k));
    // Keeps the start from being treated as the first one, which would reset the store and with it
    // the choices just copied.
    tw.store.SetFloat("FirstStartBool", 0);
    tw.store.SetFloat("TrainingCount", 3);
    // Applying the settings leaves the text size alone, so this step must be done here, as the
    // application does it, before the menu is built.
    tw.comfort.textScale = engine::StoredTextScale(tw.store).value_or(1.0f);  // as the application starts
    tw.world->RegisterScene(kMenuScene, "menu", BuildMenuScene);
    tw.world->LoadSceneNow(kMenuScene);
    tw.Frame(2);
    tw.world->Find("SettingPanel")->SetActive(true);
    tw.world->Find("ComfortPanel")->SetActive(true);
    tw.Frame(30);  // past the moment a panel that came up swallows presses
  }
  // Members are destroyed in reverse order, so the audio device and the texts would go before the
  // world whose objects still use them. Ending the world here, first, avoids that.
  ~ComfortMenu() { tw.world.reset(); }

  template <class W>
  W& Widget(const char* name) {
    // Neither the object nor the widget is checked for null, so a wrong name ends the test run
    // instead of failing one check.
    return *tw.world->Find(name)->Get<W>();
  }
  void Tap(engine::Vec2 at) {
    // Press and release get a frame each, so the widgets see a finger that goes down and then up.
    tw.world->input().FeedDown(at);
    tw.Frame();
    tw.world->input().FeedUp(at);
    tw.Frame();
  }
  void Tap(const char* name) {
    auto* o = tw.world->Find(name);
    // Taps the centre of the object's first widget that takes presses, so a picture or text that
    // lets them through is passed over. If there is none, nothing is tapped and the checks after
    // it fail.
    for (const auto& b : o->Behaviours())
      if (auto* w = dynamic_cast<engine::Widget*>(b.get()); w && w->raycastTarget) return Tap(w->ScreenRect().Center());
  }

  TestWorld tw;
  std::unique_ptr<engine::AudioDevice> audio;
  engine::Localization l10n;
};

// Each case makes its choice in one menu, checks the store and the effect at once, then builds a
// second menu from that store and checks the effect and the panel again.
TEST(ComfortPanel, EachChoiceIsStoredAppliedAndFoundAgainAfterARestart) {
  struct Case {
    const char* what;
    std::function<void(ComfortMenu&)> act;  // as a player does it
    const char* key;
    int stored;
    std::function<bool(const engine::Platform&)> applied;
    std::function<bool(ComfortMenu&)> shown;  // by the panel of the next start
  };
  const Case cases[] = {
      {"music volume",
       [](ComfortMenu& m) {
         const engine::Rect r = m.Widget<engine::Slider>("MusicSlider").ScreenRect();
         // A tap at 0.3 of the width on a scale of 0 to 100 gives 30, stored as a whole percentage
         // and applied as a gain of 0.3.
         m.Tap({r.x + r.w * 0.3f, r.Center().y});
       },
       CS::kMusicVolumeKey, 30,
       [](const engine::Platform& p) { return std::fabs(p.audio->BusGain(engine::AudioBus::Music) - 0.3f) < 1e-6f; },
       [](ComfortMenu& m) {
         return m.Widget<engine::Slider>("MusicSlider").value == 30 && m.Widget<engine::Text>("MusicValue").text == "30%";
       }},
      {"effects volume",
       [](ComfortMenu& m) {
         const engine::Rect r = m.Widget<engine::Slider>("EffectsSlider").ScreenRect();
         // The left edge itself still counts as a hit and gives 0, a silent group.
         m.Tap({r.x, r.Center().y});
       },
       CS::kEffectsVolumeKey, 0, [](const engine::Platform& p) { return p.audio->BusGain(engine::AudioBus::Effects) == 0; },
       [](ComfortMenu& m) { return m.Widget<engine::Slider>("EffectsSlider").value == 0; }},
      {"reduced motion", [](ComfortMenu& m) { m.Tap("MotionToggle"); }, CS::kReducedMotionKey, 1,
       [](const engine::Platform& p) { return p.comfort->reducedMotion; },
       [](ComfortMenu& m) { return m.Widget<engine::Toggle>("MotionToggle").IsOn(); }},
      {"text size", [](ComfortMenu& m) { m.Tap("TextSize_150"); }, CS::kTextSizeKey, 150,
       [](const engine::Platform& p) { return p.comfort->textScale == 1.5f; },
       [](ComfortMenu& m) {
         // Checking the mark of 100 as well shows that the sizes exclude each other and the
         // default's mark has gone.
         return m.tw.world->Find("Chosen_150")->ActiveSelf() && !m.tw.world->Find("Chosen_100")->ActiveSelf();
       }},
      {"keep speed", [](ComfortMenu& m) { m.Tap("KeepSpeedToggle"); }, CS::kKeepSpeedKey, 1,
       [](const engine::Platform&) { return true; },  // read by each battle (KeepSpeedTest)
       [](ComfortMenu& m) { return m.Widget<engine::Toggle>("KeepSpeedToggle").IsOn(); }},
  };
  for (const Case& c : cases) {
    ComfortMenu first;
    // Opening the panel must not store anything by itself; otherwise a player's missing choice
    // would become a fixed one.
    EXPECT_FALSE(first.tw.store.HasKey(c.key)) << c.what;
    c.act(first);
    // The fallback -1 is never stored, so a missing key cannot pass for the stored 0 of the
    // effects volume.
    EXPECT_EQ(first.tw.store.GetInt(c.key, -1), c.stored) << c.what;
    EXPECT_TRUE(c.applied(first.tw.platform)) << c.what << ": in force at once";

    ComfortMenu next(&first.tw.store);
    EXPECT_TRUE(c.applied(next.tw.platform)) << c.what << ": in force from the start";
    EXPECT_TRUE(c.shown(next)) << c.what << ": shown as left";
  }
}

TEST(ComfortPanel, EveryTargetIsAFingerWideAndKeepsItsDistance) {
  ComfortMenu m;
  std::vector<std::pair<std::string, engine::Rect>> targets;
  auto collect = [&](auto* widget) {
    if (widget->object().Name() == "Backdrop") return;  // the dim veil round the card
    // The walk up the parents keeps only widgets that lie inside the comfort panel, since the
    // searches below go through the whole menu with its other buttons.
    for (const engine::GameObject* p = &widget->object(); p; p = p->Parent())
      if (p->Name() == "ComfortPanel") targets.emplace_back(widget->object().Path(), widget->ScreenRect());
  };
  for (auto* b : m.tw.world->FindObjectsOfType<engine::Button>()) collect(b);
  for (auto* t : m.tw.world->FindObjectsOfType<engine::Toggle>()) collect(t);
  for (auto* sl : m.tw.world->FindObjectsOfType<engine::Slider>()) collect(sl);
  // The exact count guards the loop below: with no targets found, the distance checks would pass
  // without checking anything. A new control in the panel must be added to this number.
  ASSERT_EQ(targets.size(), 7u + 1u) << "two sliders, two switches, three sizes and the close button";
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& [name, r] = targets[i];
    EXPECT_GE(r.w, 144.0f) << name;
    EXPECT_GE(r.h, 144.0f) << name;
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const engine::Rect& o = targets[j].second;
      // The gap along one axis, whichever target comes first; it is negative where the two
      // overlap. With x 0 to 144 and 168 to 312 it is max(168 - 144, 0 - 312) = 24.
      const float gapX = std::max(o.x - (r.x + r.w), r.x - (o.x + o.w));
      const float gapY = std::max(o.y - (r.y + r.h), r.y - (o.y + o.h));
      // A gap along one axis is enough: targets side by side overlap in height, so the larger of
      // the two gaps counts.
      EXPECT_GE(std::max(gapX, gapY), 24.0f) << name << " and " << targets[j].first;
    }
  }
}

TEST(ComfortPanel, TheMusicOfTheMenuPlaysUnderTheMusicVolumeAndItsSoundsUnderTheEffects) {
  ComfortMenu m;
  // The source's music flag is what is checked here, as it decides the group; the gains of the
  // groups are tested above.
  EXPECT_TRUE(m.Widget<engine::AudioSource>("MenuMusicSource").music);
  EXPECT_FALSE(m.Widget<engine::AudioSource>("MenuSoundSource").music);
}

// ---------------------------------------------------------------- less motion

TEST(ReducedMotion, NoShakeNoFlickerAndCalmerShorterMovesWhileFadesStay) {
  TestWorld tw;
  auto& anim = tw.Spawn<engine::Animator>("Camera");
  anim.Bind("Shake", {engine::TweenKind::Shake, 0.3f, 0.08f});
  anim.Bind("Hit", {engine::TweenKind::Flicker, 0.5f, 0.0f});
  struct Look {
    engine::Vec2 offset;
    float alpha, grow, growLate, fade;
  };
  // Runs the same moves with and without reduced motion and samples each at a fixed frame. The
  // full run comes first on the shared camera; the pop and the fade get a new object each time, so
  // they start from rest.
  auto look = [&](bool calm) {
    tw.comfort.reducedMotion = calm;
    Look l{};
    anim.SetTrigger("Shake");
    tw.Frame(3);
    l.offset = anim.Visual().offset;
    anim.SetTrigger("Hit");
    tw.Frame(12);  // 0.2 s, in the middle third of the blink: the dim one
    l.alpha = anim.Visual().alpha;
    // Together with the 12 frames before, this is 0.7 s, longer than the blink's 0.5 s, so the
    // camera is at rest before the next run.
    tw.Frame(30);
    auto& pop = tw.Spawn<engine::Animator>("Pop");
    pop.Play({engine::TweenKind::Grow, 0.4f, 0.3f});
    tw.Frame(7);  // near the top of the pop
    l.grow = pop.Visual().scale;
    // Now 16 frames, about 0.27 s, have passed: after the end of the calm pop at 0.2 s but before
    // that of the full one at 0.4 s.
    tw.Frame(9);
    l.growLate = pop.Visual().scale;
    auto& fade = tw.Spawn<engine::Animator>("Fade");
    fade.Play({engine::TweenKind::Fade, 0.4f, 1.0f});
    tw.Frame(12);
    l.fade = fade.Visual().alpha;
    return l;
  };
  const Look full = look(false), calm = look(true);
  EXPECT_GT(std::fabs(full.offset.x) + std::fabs(full.offset.y), 0.0f);
  EXPECT_EQ(calm.offset.x, 0.0f);
  EXPECT_EQ(calm.offset.y, 0.0f);
  EXPECT_LT(full.alpha, 1.0f);
  EXPECT_EQ(calm.alpha, 1.0f);
  // The bound is half rather than the exact third, because at the same frame the shorter calm pop
  // is at another point of its course.
  EXPECT_LT(calm.grow - 1.0f, (full.grow - 1.0f) * 0.5f) << "a third of the swing";
  EXPECT_GT(full.growLate, 1.0f);
  EXPECT_FLOAT_EQ(calm.growLate, 1.0f) << "at rest in half the time";
  EXPECT_FLOAT_EQ(calm.fade, full.fade);
}

TEST(ReducedMotion, TheMenusRaysStandStillAndPicturesOfPureMotionAreLeftOut) {
  TestWorld tw;
  auto& rays = tw.Spawn<AnimBg>("AnimBg");
  engine::GameObject& rain = tw.world->Create("ConfettiObj");
  auto& picture = rain.Add<engine::Image>();
  rain.Add<MotionOnly>();
  tw.Frame(30);
  const float turned = rays.object().LocalEulerZ();
  // Without this check the later comparison of angles would also pass for rays that never turn.
  EXPECT_NE(turned, 0.0f);
  EXPECT_TRUE(picture.Enabled());
  tw.comfort.reducedMotion = true;
  tw.Frame(30);
  EXPECT_EQ(rays.object().LocalEulerZ(), turned);
  EXPECT_FALSE(picture.Enabled());
  EXPECT_TRUE(rain.ActiveSelf()) << "the game's own state of the object is kept";
  // The setting is read while running, so one frame after it is switched back the picture returns
  // without a reload.
  tw.comfort.reducedMotion = false;
  tw.Frame();
  EXPECT_TRUE(picture.Enabled());
}

TEST(ComfortInBattle, TheStoredVolumesHoldInTheBattleWithItsMusicUnderTheMusicVolume) {
  engine::NullAudioDevice audio;
  audio.LoadRecipes(engine::GameClipRecipes(1));
  TestWorld tw;
  tw.platform.audio = &audio;
  tw.store.SetFloat("FirstStartBool", 0);  // no first-start reset of the store
  // The volumes are stored before the battle loads, and no menu is opened, so the battle's own
  // start has to apply them: 25 becomes a gain of 0.25.
  tw.store.SetInt(CS::kMusicVolumeKey, 25);
  tw.store.SetInt(CS::kEffectsVolumeKey, 60);
  tw.world->RegisterScene(kBattleScene, "battle", BuildBattleScene);
  InvHelper::Ensure(*tw.world);  // made by the boot scene, as a real run does
  tw.world->LoadSceneNow(kBattleScene);
  tw.Frame(2);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 0.25f);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Effects), 0.6f);
  auto* board = tw.world->FindObjectOfType<MusicGameHelper>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->MusicAudioSource->music);
  EXPECT_FALSE(board->Block_Damage_Sound->music);
  tw.world.reset();
}

// ---------------------------------------------------------------- keeping the speed

class KeepSpeedTest : public BattleFixture {
 protected:
  // A volley fired and let run until the turn has ended; the time scale then.
  // The stall timer ends each volley soon (no walls here keep the balls).
  float ScaleAfterATurn() {
    // Both the running timer and the value it restarts from are lowered; with only one changed,
    // the first or a later volley could keep the long wait.
    gh->DeleteTimeConst = gh->DeleteTime = 1;
    ReleaseAimed(0.0f);
    // PlayGame is still true just after the shot. Waiting for it to turn false first keeps the
    // second loop from taking the moment before the volley for the end of the turn.
    for (int i = 0; i < 60 && gh->PlayGame; ++i) tw.Frame();
    EXPECT_FALSE(gh->PlayGame) << "the volley is under way";
    // Allows up to 1800 frames, since a slow time scale stretches the volley; a turn that never
    // ends fails the check below instead of hanging.
    for (int i = 0; i < 60 * 30 && !gh->PlayGame; ++i) tw.Frame();
    EXPECT_TRUE(gh->PlayGame) << "the turn has ended";
    return tw.world->TimeScale();
  }
};

TEST_F(KeepSpeedTest, OffEveryTurnStartsAtSpeedOne) {
  gh->SpeedGame_x2();
  EXPECT_EQ(ScaleAfterATurn(), 1.0f);
}

TEST_F(KeepSpeedTest, OnTheChosenSpeedHoldsAcrossTheTurnAndTheOneButtonChoosesOne) {
  gh->KeepSpeed = true;
  gh->SpeedGame_x2();
  EXPECT_EQ(ScaleAfterATurn(), 2.0f);
  // Despite its name, this button sets a time scale of 0.1, and the turn must end with the same
  // value.
  gh->SpeedGame_x05();
  EXPECT_FLOAT_EQ(ScaleAfterATurn(), 0.1f) << "a slow choice is not sped up by the long-volley timer";
  // The slow speed is still being kept at this point, so ending at 1 shows that this button
  // replaces the kept choice and does not merely change the current scale.
  gh->ChooseSpeed_x1();
  EXPECT_EQ(ScaleAfterATurn(), 1.0f);
}

TEST_F(KeepSpeedTest, TheControllerReadsTheChoiceAtItsStart) {
  // Stored before the second controller is made, since the choice is read at start-up; the
  // fixture's own controller has already started without it.
  tw.store.SetInt(CS::kKeepSpeedKey, 1);
  auto& second = tw.Spawn<GameHelper>("Second");
  tw.Frame();
  EXPECT_TRUE(second.KeepSpeed);
}

// ---------------------------------------------------------------- rumble

TEST(Rumble, PulsesReachTheControllerOnlyBehindTheSwitch) {
  engine::Haptics h;
  std::vector<int> felt;
  // With no rumble function set, the pulse must neither crash nor be kept for later: it is missing
  // from the felt list but counts as the first of the two pulses.
  h.Pulse(engine::Haptics::Moment::Win);  // no controller: only counted
  h.SetRumble([&](int ms, float strength) {
    EXPECT_GT(strength, 0.0f);
    felt.push_back(ms);
  });
  h.Pulse(engine::Haptics::Moment::LifeLost);
  h.SetEnabled(false);
  // Behind the switch a pulse is neither felt nor counted, so the count stays at 2 and the 90 ms
  // of the lost life is the only rumble.
  h.Pulse(engine::Haptics::Moment::Explosion);
  EXPECT_EQ(felt, (std::vector<int>{90}));
  EXPECT_EQ(h.Pulses(), 2);
}

}  // namespace
}  // namespace game::testing
