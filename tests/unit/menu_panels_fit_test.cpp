// Every label of the upgrades, achievements, settings and reward panels (wheel, chest, star
// box, shop) and of the reward marks on the menu fits its box in both languages, with the
// game's own font: no word wider than the box, no more lines than its height holds. The
// texts that code writes (amounts, countdowns) are tried in their longest states too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label_fit.h"
#include "menu/FortuneWheelManager.h"
#include "menu/LocalizedText.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/MenuScene.h"
#include "menu/RewardWait.h"
#include "platform/localization.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_painter.h"
#include "test_world.h"

namespace game::testing {
namespace {

bool Under(const engine::GameObject* o, const std::vector<engine::GameObject*>& roots) {
  for (; o; o = o->Parent())
    for (auto* r : roots)
      if (o == r) return true;
  return false;
}

class PanelsFitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelsFitTest, EveryLabelFitsItsBox) {
  engine::OffscreenPicture pic(1080, 1920);
  ASSERT_TRUE(pic.Ok());
  engine::SdlPainter& painter = pic.painter();
  if (!painter.FontsLoaded()) GTEST_SKIP() << "no DejaVu fonts";
  painter.SetTransform(engine::Letterbox::Fit(1080, 1920).DesignToPixels());

  TestWorld tw;
  engine::Localization l10n(tw.log);
  ASSERT_TRUE(l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", GetParam()));
  tw.platform.l10n = &l10n;
  tw.store.SetFloat("FirstStartBool", 0);
  tw.world->RegisterScene(1, "menu", BuildMenuScene);
  tw.world->LoadSceneNow(1);
  tw.Frame(2);
  for (auto* lt : tw.world->FindObjectsOfType<LocalizedText>(true)) lt->Refresh();

  std::vector<engine::GameObject*> roots;
  for (const char* name : {"UpgradesPanel", "AchivPanel", "SettingPanel", "SpinPanel", "BoxPanel", "BoxForStarsPanel",
                           "ShopPanel", "Kostil", "FreeSpinPill", "ChestPill", "SaleOffer", "StarText"}) {
    engine::GameObject* o = tw.world->Find(name);
    ASSERT_NE(o, nullptr) << name;
    roots.push_back(o);
  }
  // Texts written by code, in their longest states.
  auto set = [&](const char* name, const std::string& text) {
    if (auto* o = tw.world->Find(name))
      if (auto* t = o->Get<engine::Text>()) t->text = text;
  };
  const std::string charges = l10n.Get("Upgrades.Charges");
  set("Count_Text_Bullet_1", charges + ": 999");
  set("Price_Text_Life", l10n.Get("Upgrades.Max"));
  set("Price_Text_Bullet", "2000");
  set("Gold_Text", "9999999");
  set("Count_Text_Bullet", "10/10");
  set("AchivMobText_10000", "99999/10000");
  set("AchivMobText_10", l10n.Get("Achiv.Complete"));
  set("Achiv_Progress_Text", "16/16");
  set("PromoNagradaText", "+500");
  // The rewards: the largest prize, and every countdown at the start of its wait.
  for (int j = 0; j < 8; ++j) set(("SectorText" + std::to_string(j)).c_str(), "+500");
  set("NagradaText", "+500");
  auto* wheel = tw.world->FindObjectOfType<FortuneWheelManager>();
  auto* chest = tw.world->FindObjectOfType<LuckyBoxHelper>();
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(chest, nullptr);
  const double freeWait = wheel->TimerMaxHours * 3600.0 + wheel->TimerMaxMinutes * 60.0 + wheel->TimerMaxSeconds;
  const struct {
    std::vector<const char*> labels;
    std::vector<std::string> states;
  } waits[] = {
      {{"NextFreeTurnTimerText", "NextFreeTimerText"}, {CountdownText(freeWait), l10n.Get("Menu.Spin!")}},
      {{"AdsTimertext", "AdsMenuTimertext"}, {CountdownText(180), l10n.Get("Menu.Spin!")}},
      {{"TimerChestText", "MenuChestTimerText"},
       {CountdownText(chest->msToWait / 1000.0), l10n.Get("Rewards.ChestReady")}},
      // The offer runs 2 hours and pauses 72.
      {{"SaleTimeText", "MenuSaleTimeText"}, {CountdownText(7200, true)}},
      {{"NotSaleText"}, {CountdownText(259200, true)}},
      {{"StarText"}, {"15/15", l10n.Get("Rewards.StarBoxFull")}},
  };
  int checked = 0;
  auto checkAll = [&](const std::string& state) {
    for (auto* t : tw.world->FindObjectsOfType<engine::Text>(true)) {
      if (!Under(&t->object(), roots) || t->text.empty()) continue;
      ++checked;
      EXPECT_EQ(LabelFit(painter, *t), "") << GetParam() << ", " << state << ": " << t->object().Path() << " \""
                                           << t->text << "\"";
    }
  };
  for (const char* state : {"Settings.SignedIn", "Settings.SigningIn", "Settings.SignedOut"}) {
    set("AccountText", l10n.Get(state));
    checkAll(state);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    for (const auto& wait : waits)
      for (const char* label : wait.labels) set(label, wait.states[std::min(i, wait.states.size() - 1)]);
    checkAll(i == 0 ? "waiting" : "ready");
  }
  EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelsFitTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace game::testing
