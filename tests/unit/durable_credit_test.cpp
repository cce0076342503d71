// What the player was shown as theirs survives the game being killed: a pack whose sheet
// closed as paid, and the prize of a wheel turn under way. A child process plays the menu
// and kills itself a set number of frames after the moment; the parent starts the game
// again on the same data directory and checks the credit, once.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/GameScenes.h"
#include "menu/DonatShop.h"
#include "menu/FortuneWheelManager.h"
#include "platform/app/app.h"
#include "platform/core/widgets.h"
#include "platform/services/purchase_service.h"
#include "platform/store/store.h"
#include "progression/InvHelper.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// One start of the game on `dir`, in the menu, as a returning player.
class MenuRun {
 public:
  explicit MenuRun(const fs::path& dir) {
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;  // the log stays off the terminal
    o.dataDir = dir.string();
    o.seed = 5;
    o.seedGiven = true;
    o.clock = "2026-03-01 12:00:00";
    app = std::make_unique<engine::App>(std::move(o), MakeGameHooks());
    std::string error;
    ok = app->Init(error);
    if (!ok) return;
    engine::KeyValueStore& st = store();
    st.SetFloat("FirstStartBool", 0);
    st.SetFloat("TrainingCount", 3);
    st.SetFloat("LanguageFistStart", 1);
    app->hooks().ensurePersistent(world());
    world().LoadSceneNow(world().SceneIndexOf("menu"));
    Frames(2);
  }
  engine::World& world() { return app->world(); }
  engine::KeyValueStore& store() { return *world().platform().store; }
  InvHelper& inv() { return InvHelper::Ensure(world()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      app->Frame(kFrame);
      app->AdvanceClock(kFrame);
    }
  }

  std::unique_ptr<engine::App> app;
  bool ok = false;
};

// Runs `child` in a forked process that must kill itself; the two floats it writes to the
// pipe come back (-1 for any it did not write).
std::array<float, 2> InChildKilled(const std::function<void(int)>& child) {
  int fd[2];
  EXPECT_EQ(pipe(fd), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    child(fd[1]);
    _exit(9);  // never reached: the child kills itself
  }
  close(fd[1]);
  std::array<float, 2> v{-1, -1};
  for (float& f : v)
    if (read(fd[0], &f, sizeof f) != sizeof f) f = -1;
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended otherwise: " << status;
  return v;
}

class KilledAfter : public ::testing::TestWithParam<int> {
 protected:
  KilledAfter() : dir_(fs::temp_directory_path() / ("bs_kill_" + std::to_string(::getpid()))) { fs::remove_all(dir_); }
  ~KilledAfter() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(KilledAfter, APaidPackIsCreditedOnce) {
  const int offset = GetParam();
  const float expected = InChildKilled([&](int out) {
        MenuRun run(dir_);
        if (!run.ok) _exit(3);
        auto* shop = run.world().FindObjectOfType<DonatShop>();
        engine::GameObject* button = run.world().Find("GoldButton_1");
        auto& sheet = *run.world().platform().purchases;
        if (!shop || !button) _exit(4);
        const float gold = run.inv().Gold + shop->ValueGold_1;
        button->Get<engine::Button>()->Click();
        if (!sheet.Confirm()) _exit(5);
        while (sheet.Showing()) run.Frames(1);  // the sheet closes as paid
        if (write(out, &gold, sizeof gold) != sizeof gold) _exit(6);
        run.Frames(offset);
        raise(SIGKILL);
      })[0];
  ASSERT_GT(expected, 0);
  for (int start = 0; start < 2; ++start) {  // credited at the first start after, never again
    MenuRun run(dir_);
    ASSERT_TRUE(run.ok);
    run.Frames(2);
    EXPECT_EQ(run.inv().Gold, expected) << "start " << start;
    EXPECT_EQ(run.store().GetFloat("Gold"), expected) << "start " << start;
    EXPECT_TRUE(run.world().platform().purchases->Unacknowledged().empty());
  }
}

// The prize of each sector, as the wheel's art shows them.
float Prizes(InvHelper& inv) { return inv.Gold + 1000 * (inv.Bullet_1 + inv.Bullet_2 + inv.Bullet_3 + inv.BulletCount); }
constexpr float kPrizeWorth[8] = {20, 1000, 15, 1000, 10, 1000, 25, 1000};

TEST_P(KilledAfter, AWheelTurnUnderWayIsPaidAtTheNextStart) {
  const int offset = GetParam();
  const auto [sector, before] = InChildKilled([&](int out) {
        MenuRun run(dir_);
        if (!run.ok) _exit(3);
        auto* wheel = run.world().FindObjectOfType<FortuneWheelManager>();
        if (!wheel || !wheel->FreeTurnAvailable()) _exit(4);
        const float worth = Prizes(run.inv());
        wheel->TurnWheelButtonClick();
        run.Frames(1);  // the frame that keeps the turn's start
        if (!wheel->Turning()) _exit(5);
        const float drawn = wheel->SectorReward;
        if (write(out, &drawn, sizeof drawn) != sizeof drawn || write(out, &worth, sizeof worth) != sizeof worth)
          _exit(6);
        run.Frames(offset);
        raise(SIGKILL);
      });
  ASSERT_GE(sector, 0);
  ASSERT_LT(sector, 8);
  float paid = 0;
  {
    MenuRun run(dir_);
    ASSERT_TRUE(run.ok);
    auto* wheel = run.world().FindObjectOfType<FortuneWheelManager>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->FreeTurnAvailable()) << "the spin was taken";
    EXPECT_EQ(wheel->SectorReward, sector);
    EXPECT_TRUE(wheel->NagradaPanel->ActiveSelf()) << "the prize shows on its panel";
    paid = Prizes(run.inv());
    EXPECT_EQ(paid, before + kPrizeWorth[static_cast<int>(sector)]);
    run.Frames(2);
  }
  MenuRun again(dir_);  // paid once
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(Prizes(again.inv()), paid);
  EXPECT_FALSE(again.store().HasKey("WheelPrizeDue"));
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledAfter, ::testing::Range(0, 6));

}  // namespace
}  // namespace game
