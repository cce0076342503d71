// The menu and boot scenes in the whole application: panels and their pointer rules, what
// survives a restart (a new application on the same data directory), and whether every
// label fits its box in each shipped language.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_app.h"
#include "game/GameScenes.h"
#include "label_fit.h"
#include "menu/LanguageChoice.h"
#include "menu/LevelSelect.h"
#include "menu/LocalizedText.h"
#include "menu/MenuPanel.h"
#include "menu/MultPanel.h"
#include "platform/app/app.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/sdl_painter.h"
#include "platform/services/purchase_service.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "progression/InvHelper.h"

namespace game::testing {
namespace {

TEST(MenuPanelTest, TheTopPanelTakesThePointerAndATapOutsideItsCardClosesIt) {
  DataDir dir;
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Returning();
  g.Scene("menu");
  g.Panel("StartGamePanel").Close();
  MenuPanel& spin = g.Panel("SpinPanel");
  MenuPanel& shop = g.Panel("ShopPanel");
  spin.Open();
  shop.Open();
  g.Frames();
  EXPECT_EQ(MenuPanel::Top(g.world()), &shop);
  // The shop's card is in the middle; whatever lies under a corner is the shop's backdrop.
  EXPECT_EQ(g.world().WidgetAt({40.0f, 1880.0f}), g.world().Find("ShopPanel/Backdrop"));
  g.TapAt({540.0f, 960.0f});  // on the card: stays
  EXPECT_TRUE(shop.IsOpen());
  g.TapAt({40.0f, 1880.0f});  // outside: the shop closes, the wheel below stays
  EXPECT_FALSE(shop.IsOpen());
  EXPECT_TRUE(spin.IsOpen());
  EXPECT_EQ(MenuPanel::Top(g.world()), &spin);
  // The wheel opened again from the shop: a panel reopened comes above the one left open.
  shop.Open();
  spin.Close();
  spin.Open();
  EXPECT_EQ(MenuPanel::Top(g.world()), &spin);
}

// A panel that comes up by itself (here: opened by code outside any tap) must not catch a
// tap aimed at what lay beneath: it waits for the finger to lift, then ignores presses for
// a moment. One opened in answer to a tap takes the next tap at once.
TEST(MenuPanelTest, APanelThatOpensByItselfNeverCatchesATapMeantForWhatWasThere) {
  DataDir dir;
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Returning();
  g.Scene("menu");
  g.Panel("StartGamePanel").Close();
  g.Frames(5);
  MenuPanel& shop = g.Panel("ShopPanel");
  const engine::Vec2 outside{40.0f, 1880.0f};
  const int guardFrames = static_cast<int>(MenuPanel::kGuardSeconds / kFrame);

  shop.Open();
  g.Frames();
  g.TapAt(outside);
  EXPECT_TRUE(shop.IsOpen()) << "a press just after it appeared reached it";
  g.Frames(guardFrames);
  g.TapAt(outside);
  EXPECT_FALSE(shop.IsOpen());

  // Under a held finger it stays hidden, and its guard starts when the finger lifts.
  g.world().input().FeedDown({540.0f, 300.0f});
  g.Frames();
  shop.Open();
  g.Frames(guardFrames + 5);
  EXPECT_FALSE(shop.IsOpen()) << "it showed under a finger that is still down";
  g.world().input().FeedUp({540.0f, 300.0f});
  g.Frames();
  EXPECT_TRUE(shop.IsOpen());
  g.TapAt(outside);
  EXPECT_TRUE(shop.IsOpen());
  g.Frames(guardFrames);
  g.TapAt(outside);
  EXPECT_FALSE(shop.IsOpen());

  // Asked for with the shop button: the very next tap counts.
  engine::GameObject* button = g.world().Find("ShopButton");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->Get<engine::Button>(), nullptr);
  g.TapAt(button->Get<engine::Button>()->ScreenRect().Center());
  ASSERT_TRUE(shop.IsOpen());
  g.TapAt(outside);
  EXPECT_FALSE(shop.IsOpen());
}

TEST(MenuPanelTest, AHiddenDrawingOnlyPanelKeepsRunningButTakesNoTouch) {
  DataDir dir;
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Returning();
  g.Scene("menu");
  g.Panel("StartGamePanel").Close();
  auto* menu = g.world().FindObjectOfType<MultPanel>();
  ASSERT_NE(menu, nullptr);
  engine::GameObject* achiv = g.world().Find("AchivPanel");
  ASSERT_NE(achiv, nullptr);
  EXPECT_TRUE(achiv->ActiveInHierarchy());
  EXPECT_FALSE(g.Panel("AchivPanel").IsOpen());
  // Hidden, it lets the map's play button take the touch under it.
  engine::GameObject* play = g.world().Find("PlayGameButton");
  ASSERT_NE(play, nullptr);
  const engine::Vec2 at = play->Position();
  EXPECT_EQ(g.world().WidgetAt(at), play);
  menu->AchivCanvasTrue();
  EXPECT_TRUE(g.Panel("AchivPanel").IsOpen());
  EXPECT_NE(g.world().WidgetAt(at), play);
  menu->AchivCanvasFalse();
  EXPECT_TRUE(achiv->ActiveInHierarchy());
  EXPECT_EQ(g.world().WidgetAt(at), play);
}

// Gold below zero cannot come from the store or a script (both hold it to its range), but
// the top bar must not print it should the code ever get there.
TEST(MenuTopBarTest, NegativeGoldLeavesTheGoldTextAsItWas) {
  DataDir dir;
  Game g(dir);
  g.Returning();
  g.Scene("menu");
  auto* inv = g.world().FindObjectOfType<InvHelper>();
  auto* text = g.world().Find("GoldText")->Get<engine::Text>();
  ASSERT_TRUE(inv && text);
  inv->Gold = 13;
  g.Frames();
  EXPECT_EQ(text->text, "13");
  inv->Gold = -40;
  g.Frames();
  EXPECT_EQ(text->text, "13");
}

TEST(MenuRestartTest, TheLevel4RewardIsPaidOnceAcrossRestarts) {
  DataDir dir;
  float balls = 0;
  {
    Game g(dir);
    ASSERT_TRUE(g.ok);
    g.Returning();
    g.store().SetFloat("Campaigning_Complete_Level", 4);
    g.Scene("menu");
    auto* ls = g.world().FindObjectOfType<LevelSelect>();
    ASSERT_NE(ls, nullptr);
    ASSERT_TRUE(ls->RewardLevel4->interactable);
    balls = InvHelper::Ensure(g.world()).BulletCount;
    ls->RewardLevel4_Button();
    ls->RewardLevel4_Button();
    EXPECT_EQ(InvHelper::Ensure(g.world()).BulletCount, balls + 1);
  }
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Scene("menu");
  auto* ls = g.world().FindObjectOfType<LevelSelect>();
  ASSERT_NE(ls, nullptr);
  EXPECT_EQ(InvHelper::Ensure(g.world()).BulletCount, balls + 1);
  EXPECT_EQ(ls->RewardLevel4_Bool, 1);
  EXPECT_FALSE(ls->RewardLevel4->interactable);
  ls->RewardLevel4_Button();
  EXPECT_EQ(InvHelper::Ensure(g.world()).BulletCount, balls + 1);
}

TEST(MenuRestartTest, TheChosenLanguageAndTheOfferedFlagSurviveARestart) {
  DataDir dir;
  {
    Game g(dir);
    ASSERT_TRUE(g.ok);
    g.Returning();
    g.Scene("boot");
    g.Frames(130);
    ASSERT_TRUE(g.world().Find("LanguagePanel")->ActiveInHierarchy());
    ASSERT_TRUE(ChooseLanguage(g.world(), "ru"));
    EXPECT_FALSE(ChooseLanguage(g.world(), "xx"));
    EXPECT_EQ(CurrentLanguage(g.world()), "ru");
  }
  Game g(dir);
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.world().platform().l10n->Language(), "ru");
  g.Scene("boot");
  g.Frames(122);
  EXPECT_FALSE(g.world().Find("LanguagePanel")->ActiveInHierarchy());
  EXPECT_TRUE(g.world().Find("LoadingPanel")->ActiveInHierarchy());
}

// The settings' switch visits every language table once before it comes back to the
// first; a code that is not shipped leads to the first.
TEST(MenuTextsTest, TheSettingsSwitchStepsThroughEveryShippedLanguage) {
  std::vector<std::string> shipped;
  for (const auto& l : ShippedLanguages()) shipped.push_back(l.code);
  ASSERT_GE(shipped.size(), 2u);
  std::vector<std::string> seen;
  std::string code = shipped.front();
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    seen.push_back(code);
    code = NextLanguage(code);
  }
  EXPECT_EQ(seen, shipped);
  EXPECT_EQ(code, shipped.front());
  EXPECT_EQ(NextLanguage("xx"), shipped.front());
  EXPECT_EQ(NextLanguage(""), shipped.front());
}

// The reward words that code writes (the chest's "Open", the wheel's "Spin!", the full star
// box's "Take!!!", the pack's name on the purchase sheet) are looked up in the language of
// the moment, so they switch with it while the menu shows.
TEST(MenuTextsTest, RewardWordsFollowALanguageChangeWhileTheMenuShows) {
  DataDir dir;
  Game g(dir, "en");
  ASSERT_TRUE(g.ok);
  g.Returning();
  g.store().SetFloat("StarForBox", 15);
  g.Scene("menu");
  g.Frames(2);
  auto text = [&g](const char* name) {
    engine::GameObject* o = g.world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->Get<engine::Text>()->text : std::string();
  };
  auto sheetTitle = [&g](const char* button) {
    g.world().Find(button)->Get<engine::Button>()->Click();
    engine::PurchaseService& shop = *g.world().platform().purchases;
    const std::string title = shop.Current() ? shop.Current()->title : "no sheet";
    shop.Cancel();
    g.Frames();
    return title;
  };
  EXPECT_EQ(text("MenuChestTimerText"), "Open");
  EXPECT_EQ(text("NextFreeTimerText"), "Spin!");
  EXPECT_EQ(text("StarText"), "Take!!!");
  EXPECT_EQ(sheetTitle("GoldButton_1"), "Pouch of gold");
  ASSERT_TRUE(ChooseLanguage(g.world(), "ru"));
  g.Frames();
  EXPECT_EQ(text("MenuChestTimerText"), "Открыть");
  EXPECT_EQ(text("BoxPanel/Card/Timer_Panel/TimerChestText"), "Открыть");
  EXPECT_EQ(text("NextFreeTimerText"), "Крути!");
  EXPECT_EQ(text("AdsMenuTimertext"), "Крути!");
  EXPECT_EQ(text("StarText"), "Забирай!");
  EXPECT_EQ(sheetTitle("GoldButton_1"), "Кошель золота");
}

// Whether `o` lies in one of the panels that the other menu features build (their own
// tests look after their texts).
bool InFeaturePanel(const engine::GameObject& o) {
  static constexpr std::string_view kPanels[] = {"UpgradesPanel", "AchivPanel", "SettingPanel", "SpinPanel",
                                                 "BoxPanel",      "BoxForStarsPanel", "ShopPanel"};
  for (const engine::GameObject* p = &o; p; p = p->Parent())
    for (std::string_view name : kPanels)
      if (p->Name() == name) return true;
  return false;
}

// Every localized label of the boot scene and of the menu's own parts, in every shipped
// language and at every text size: each word fits the label's width and the wrapped lines
// fit its height.
TEST(MenuTextsTest, EveryLabelFitsItsBoxInEachLanguage) {
  engine::OffscreenPicture pic(64, 64);
  ASSERT_TRUE(pic.Ok());
  engine::SdlPainter& painter = pic.painter();
  if (!painter.FontsLoaded()) GTEST_SKIP() << "no fonts on this machine";
  for (const auto& language : ShippedLanguages()) {
    const std::string& code = language.code;
    DataDir dir;
    Game g(dir, code);
    ASSERT_TRUE(g.ok);
    g.Returning();
    for (const char* scene : {"boot", "menu"}) {
      g.Scene(scene);
      const auto& l10n = *g.world().platform().l10n;
      ASSERT_EQ(l10n.Language(), code);
      int checked = 0;
      for (LocalizedText* lt : g.world().FindObjectsOfType<LocalizedText>(true)) {
        auto* t = lt->object().Get<engine::Text>();
        if (!t || InFeaturePanel(lt->object())) continue;
        // The play label's number at its longest.
        const std::string suffix = lt->key == "Game.Level" ? " - 20" : lt->suffix;
        const std::string text = lt->prefix + l10n.Get(lt->key) + suffix;
        for (float textScale : kTextScales)
          EXPECT_EQ(LabelFit(painter, *t, text, textScale), "")
              << code << " at " << textScale << ": \"" << text << "\" in " << lt->object().Path();
        ++checked;
      }
      EXPECT_GE(checked, 3) << scene;
    }
  }
}

}  // namespace
}  // namespace game::testing
