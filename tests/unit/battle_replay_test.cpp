// A battle is a function of its seed and its shots: the whole application, run twice on
// fresh data directories with the same seed, clock and shot list, goes through the same
// frames. Replays, the autoplay's balance figures and bug reports all rest on this.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Health_Block.h"
#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/core/physics_body.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"

namespace game::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTurns = 5;
constexpr std::size_t kFrameCap = 60 * 120;
// Aim angles (degrees from straight up), used in turn.
constexpr float kShots[] = {-41.0f, 23.0f, -9.0f, 64.0f, -67.0f, 38.0f};

struct Replay {
  std::vector<uint64_t> frames;   // one fingerprint per frame
  std::vector<std::string> turns; // a readable state at each shot
  int shots = 0;
  int ballFrames = 0;             // frames with balls in flight
  float firstBoxes = 0, fewestBoxes = 0;
  bool ended = false;
};

class Fingerprint {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) h_ = (h_ ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  }
  void Add(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// Every body (blocks, balls, pick-ups, whatever shoots back) by id and position, the hit
// points of every block and the match's counters.
uint64_t FingerprintOf(engine::World& w, const GameHelper& gh) {
  Fingerprint f;
  f.Add(w.time().frame);
  f.Add(gh.Box_Count);
  f.Add(gh.Stages_Count);
  f.Add(gh.PlayerLife);
  f.Add(gh.PlayerMana);
  for (auto* b : w.FindObjectsOfType<engine::PhysicsBody>()) {
    const engine::GameObject& o = b->object();
    f.Add(static_cast<uint64_t>(o.Id()));
    f.Add(o.Position().x);
    f.Add(o.Position().y);
  }
  for (auto* h : w.FindObjectsOfType<Health_Block>()) {
    f.Add(static_cast<uint64_t>(h->object().Id()));
    f.Add(h->Hp_Block);
  }
  return f.Value();
}

std::string StateText(engine::World& w, const GameHelper& gh) {
  using engine::FormatGeneral;
  return "frame " + std::to_string(w.time().frame) + ": boxes " + FormatGeneral(gh.Box_Count) + ", wave " +
         FormatGeneral(gh.Stages_Count) + ", life " + FormatGeneral(gh.PlayerLife) + ", blocks " +
         std::to_string(w.FindObjectsOfType<Health_Block>().size());
}

// The whole game on a fresh data directory: a tier-5 campaign battle (every kind of
// block, mages shooting back), a dozen balls a volley, shots from the table above
// through the real input path whenever the launcher waits for the player.
Replay PlayBattle(uint64_t seed, int serial) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("bs_replay_" + std::to_string(::getpid()) + "_" + std::to_string(serial));
  fs::remove_all(dir);
  Replay run;
  {
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;  // a code player drives the frames: the log stays off the terminal
    o.dataDir = dir.string();
    o.seed = seed;
    o.seedGiven = true;
    o.clock = "2026-03-01 12:00:00";
    engine::App app(std::move(o), MakeGameHooks());
    std::string error;
    EXPECT_TRUE(app.Init(error)) << error;
    if (!error.empty()) return run;
    engine::World& w = app.world();
    auto frame = [&] {
      app.Frame(kFrame);
      app.AdvanceClock(kFrame);
    };

    app.hooks().ensurePersistent(w);
    InvHelper& inv = InvHelper::Ensure(w);
    inv.TrainingCount = 3;
    inv.Game_State = 17;  // a level chosen in the menu
    inv.Level_Layout = 5;
    inv.BulletCount = 12;
    w.LoadSceneNow(w.SceneIndexOf("battle"));
    frame();
    auto* gh = w.FindObjectOfType<GameHelper>();
    auto* launcher = w.FindObjectOfType<Ballistic>();
    auto* spawner = w.FindObjectOfType<BlockSpawner>();
    EXPECT_TRUE(gh && launcher && spawner) << app.FatalError();
    if (!gh || !launcher || !spawner) return run;
    run.firstBoxes = run.fewestBoxes = gh->Box_Count;

    auto record = [&] {
      frame();
      run.frames.push_back(FingerprintOf(w, *gh));
      run.fewestBoxes = std::min(run.fewestBoxes, gh->Box_Count);
      if (w.CountWithTag("Ball") > 0) ++run.ballFrames;
    };
    auto ready = [&] {
      if (!gh->PlayGame || gh->PauseBool || gh->Level_End || w.CountWithTag("Ball") > 0 || spawner->Step_Game)
        return false;
      return (launcher->object().Position() - launcher->End_Position).SqrLength() < 1e-6f;
    };

    while (run.frames.size() < kFrameCap) {
      if (gh->Level_End || (gh->Energy_Lose_Bool && gh->PlayerLife <= 0)) {
        run.ended = true;
        break;
      }
      if (ready()) {
        if (run.shots == kTurns) break;
        run.turns.push_back(StateText(w, *gh));
        const float r = kShots[run.shots++ % std::size(kShots)] * engine::kDeg2Rad;
        const engine::Vec2 at = launcher->object().Position() + engine::Vec2{std::sin(r), std::cos(r)} * 2.0f;
        const engine::Vec2 ui = w.camera().WorldToUi(at);
        w.input().FeedDown(ui, true);
        record();
        // The launcher's cool-down only runs while it aims: the finger stays down till then.
        for (int held = 0; launcher->timeShot > 0 && held < 120; ++held) record();
        w.input().FeedUp(ui, true);
      }
      record();
    }
  }
  fs::remove_all(dir);
  return run;
}

TEST(BattleReplay, TheSameSeedAndShotsPlayTheSameBattle) {
  const Replay a = PlayBattle(9001, 0);
  const Replay b = PlayBattle(9001, 1);

  // The battle did something worth comparing: volleys flew and broke blocks.
  ASSERT_GE(a.shots, 3);
  EXPECT_GT(a.ballFrames, 60);
  EXPECT_LT(a.fewestBoxes, a.firstBoxes);

  EXPECT_EQ(a.turns, b.turns);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (std::size_t i = 0; i < a.frames.size(); ++i)
    ASSERT_EQ(a.frames[i], b.frames[i]) << "the runs part at recorded frame " << i;
}

}  // namespace
}  // namespace game::testing
