// The battle's sound board: the once/restart rule of each play operation and the music
// that starts a random track whenever the last one has ended, only with sound on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/MusicGameHelper.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_synth.h"
#include "platform/base/log.h"
#include "progression/InvHelper.h"
#include "test_world.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

// A silent clip at 1000 samples per second, so 0.2 s becomes 200 samples. Only the length matters,
// because the null device counts time and plays nothing.
engine::AudioClip Clip(const std::string& name, float seconds) {
  return {name, 1000, std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000), 0)};
}

class SoundBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device.Load({Clip("hit", 0.2f), Clip("magic_a", 1.0f), Clip("magic_b", 1.0f), Clip("track_a", 3.0f),
                 Clip("track_b", 3.0f)});
    // The device is put in place before any sound source is created, so the sources have it from
    // the start.
    tw.platform.audio = &device;
    engine::GameObject& invObj = tw.world->Create("InvHelper");
    invObj.SetTag("InvHelper");
    inv = &invObj.Add<InvHelper>();
    engine::GameObject& o = tw.world->Create("MusicGameHelper");
    board = &o.Add<MusicGameHelper>();
    auto source = [&](const char* name) { return &tw.world->Create(name, &o).Add<engine::AudioSource>(); };
    board->MusicAudioSource = source("Music");
    board->musicClips = {"track_a", "track_b"};
    board->Block_Damage_Sound = source("Hit");
    board->Block_Damage_Clip = "hit";
    board->Magic_Sound = source("Magic");
    board->Magic_Clip = {"magic_a", "magic_b"};
  }
  // Moves the game and the device on by the same sixtieth of a second, game first, so a clip's end
  // is noticed in the following frame. Run(0.1f) is 6 frames.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      tw.Frame();
      device.Advance(1.0 / 60.0);
    }
  }

  // Declared before the world so that it is destroyed after it: the sources in the world still
  // refer to the device while they are torn down.
  engine::NullAudioDevice device;
  TestWorld tw;
  InvHelper* inv = nullptr;
  MusicGameHelper* board = nullptr;
};

TEST_F(SoundBoardTest, RestartingSoundsRestartAndOnceSoundsWait) {
  // Keeps the music from starting, while the effects below still play.
  inv->AudioBool = false;
  Run(0.1f);
  for (int i = 0; i < 3; ++i) board->Play_Block_Damage_Sound();
  EXPECT_EQ(board->Block_Damage_Sound->PlayCount(), 3);
  board->MagicSound(0);
  board->MagicSound(1);  // still sounding: silent
  EXPECT_EQ(board->Magic_Sound->PlayCount(), 1);
  EXPECT_EQ(board->Magic_Sound->LastPlayed(), "magic_a");
  // Outlasts the one-second magic clip, so the next request is no longer refused.
  Run(1.1f);
  board->MagicSound(1);
  EXPECT_EQ(board->Magic_Sound->PlayCount(), 2);
  EXPECT_EQ(board->Magic_Sound->LastPlayed(), "magic_b");
  board->MagicSound(7);  // no such clip: nothing plays
  EXPECT_EQ(board->Magic_Sound->PlayCount(), 2);
}

TEST_F(SoundBoardTest, MusicPicksANewTrackWhenTheLastHasEndedAndOnlyWithSoundOn) {
  inv->AudioBool = false;
  Run(1.0f);
  EXPECT_EQ(board->MusicAudioSource->PlayCount(), 0);
  inv->AudioBool = true;
  // The track starts within these 0.1 s and lasts 3 s. It is still running at 2.6 s and has ended
  // by 3.2 s, when the second start is counted.
  Run(0.1f);
  EXPECT_EQ(board->MusicAudioSource->PlayCount(), 1);
  Run(2.5f);
  EXPECT_EQ(board->MusicAudioSource->PlayCount(), 1) << "the track is still playing";
  Run(0.6f);
  EXPECT_EQ(board->MusicAudioSource->PlayCount(), 2);
  const std::string& last = board->MusicAudioSource->LastPlayed();
  // The choice is random and may repeat the previous track, so either name is accepted.
  EXPECT_TRUE(last == "track_a" || last == "track_b") << last;
}

// Explosions and the win are felt with the sound off too; the haptics switch alone stops it.
TEST_F(SoundBoardTest, MomentsOfNotePulseWhateverTheSoundAndOnlyWithHapticsOn) {
  inv->AudioBool = false;
  Run(0.1f);
  board->ExplosionSound(0);
  board->Play_Win_Sound();
  board->Play_Block_Damage_Sound();  // an ordinary hit: nothing to feel
  board->MagicSound(0);
  EXPECT_EQ(tw.haptics.Pulses(), 2);
  tw.haptics.SetEnabled(false);
  board->ExplosionSound(0);
  board->Play_Win_Sound();
  EXPECT_EQ(tw.haptics.Pulses(), 2);
}

// Every battle brings its sound sources; the voices go with them, so the device (and the
// mixer's channels) stay as they were after the first battle, however many follow.
TEST(BattleVoices, FiftyBattlesLeaveTheDeviceAsTheFirstDid) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log log(false);
  std::vector<std::unique_ptr<engine::AudioDevice>> devices;
  devices.push_back(engine::CreateNullAudioDevice());
  devices.push_back(engine::CreateSdlAudioDevice(&log));
  for (auto& device : devices) {
    SCOPED_TRACE(device->Available() ? "mixer" : "headless");
    device->LoadRecipes(engine::GameClipRecipes(1));
    TestWorld tw;
    tw.platform.audio = device.get();
    tw.world->RegisterScene(kBattleScene, "battle", BuildBattleScene);
    std::size_t afterFirst = 0;
    for (int battle = 1; battle <= 50; ++battle) {
      tw.world->LoadSceneNow(kBattleScene);
      tw.Frame(2);
      device->Advance(2 * TestWorld::kFrame);
      if (battle == 1) afterFirst = device->VoiceCapacity();
    }
    EXPECT_GT(afterFirst, 0u);
    EXPECT_EQ(device->VoiceCapacity(), afterFirst);
  }
}

}  // namespace
}  // namespace game::testing
