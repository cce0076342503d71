// Every label of the upgrades, achievements, settings, looks and reward panels (wheel, chest,
// star box, shop), of the reward marks on the menu and of the reward note fits its box in both
// languages and at every text size, with the game's own font: no word wider than the box, no more lines than its height holds. The
// texts that code writes (amounts, countdowns) are tried in their longest states too, and
// the store's purchase sheet keeps its words on the sheet.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "label_fit.h"
#include "menu/BallLookShop.h"
#include "menu/FortuneWheelManager.h"
#include "menu/LanguageChoice.h"
#include "menu/LocalizedText.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/MenuScene.h"
#include "menu/RewardWait.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "platform/services/purchase_service.h"
#include "platform/text/localization.h"
#include "progression/BallLooks.h"
#include "test_world.h"
#include "texts_drawn.h"
#include "ui/RewardNote.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

bool Under(const engine::GameObject* o, const std::vector<engine::GameObject*>& roots) {
  for (; o; o = o->Parent())
    for (auto* r : roots)
      if (o == r) return true;
  return false;
}

class PanelsFitTest : public ::testing::TestWithParam<std::string> {};
class PanelsFitSizeTest : public ::testing::TestWithParam<std::tuple<std::string, float>> {};

TEST_P(PanelsFitSizeTest, EveryLabelFitsItsBox) {
  const auto& [language, textScale] = GetParam();
  engine::OffscreenPicture pic(1080, 1920);
  ASSERT_TRUE(pic.Ok());
  engine::SdlPainter& painter = pic.painter();
  if (!painter.FontsLoaded()) GTEST_SKIP() << "no DejaVu fonts";
  painter.SetTransform(engine::Letterbox::Fit(1080, 1920).DesignToPixels());

  TestWorld tw;
  engine::Localization l10n(tw.log);
  ASSERT_TRUE(l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", language));
  tw.platform.l10n = &l10n;
  tw.store.SetFloat("FirstStartBool", 0);
  tw.world->RegisterScene(kMenuScene, "menu", BuildMenuScene);
  tw.world->LoadSceneNow(kMenuScene);
  tw.Frame(2);
  for (auto* lt : tw.world->FindObjectsOfType<LocalizedText>(true)) lt->Refresh();

  std::vector<engine::GameObject*> roots;
  for (const char* name : {"UpgradesPanel", "AchivPanel", "SettingPanel", "SpinPanel", "BoxPanel", "BoxForStarsPanel",
                           "ShopPanel", "Kostil", "FreeSpinPill", "ChestPill", "SaleOffer", "StarText", "RewardNote",
                           "SkinPanel"}) {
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
  // The Looks panel: gold and prices longer than any it shows.
  set("LooksGold_Text", "9999999");
  const auto looks = tw.world->FindObjectsOfType<BallLookShop>(true);
  ASSERT_EQ(looks.size(), 1u);
  for (const auto& card : looks[0]->cards) card.price->text = "99999";
  set("MusicValue", "100%");
  set("EffectsValue", "100%");
  // The reward note at its longest: the starter pack's gold and charges.
  auto* note = tw.world->FindObjectOfType<RewardNote>();
  ASSERT_NE(note, nullptr);
  note->Show("prize_gold", {{99999, "Note.Gold"}, {10, "Note.Charges"}});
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
  int checked = 0, grown = 0;
  auto checkAll = [&](const std::string& state) {
    for (auto* t : tw.world->FindObjectsOfType<engine::Text>(true)) {
      if (!Under(&t->object(), roots) || t->text.empty()) continue;
      ++checked;
      const float authored = t->fontSize * std::fabs(t->object().LossyScale().y);
      const float drawn = DrawnSize(painter, *t, t->text, textScale);
      if (drawn > authored * 1.01f) ++grown;
      EXPECT_EQ(LabelFit(painter, *t, textScale), "") << language << " at " << textScale << ", " << state << ": "
                                                      << t->object().Path() << " \"" << t->text << "\"";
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
  // Every look's name as the one in use.
  engine::GameObject* chosen = tw.world->Find("ChosenName");
  ASSERT_NE(chosen, nullptr);
  for (const BallLook& look : BallLooks::All())
    EXPECT_EQ(LabelFit(painter, *chosen->Get<engine::Text>(), l10n.Get(look.nameKey), textScale), "")
        << language << " at " << textScale << ": " << look.id;
  // Larger text is larger: most labels have the room to grow, if not always all the way.
  if (textScale > 1.0f) {
    EXPECT_GT(grown, checked * 3 / 4) << language << " at " << textScale;
  }
}

// The store's purchase sheet speaks the player's language, and its words, the pack's name
// and its price stay within the sheet, the name clear of the price, also while paying.
TEST_P(PanelsFitTest, ThePurchaseSheetKeepsItsWordsOnTheSheet) {
  engine::OffscreenPicture pic(1080, 1920);
  ASSERT_TRUE(pic.Ok());
  if (!pic.painter().FontsLoaded()) GTEST_SKIP() << "no DejaVu fonts";
  TestWorld tw;
  engine::Localization l10n(tw.log);
  ASSERT_TRUE(l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", GetParam()));
  tw.platform.l10n = &l10n;
  // The longest pack name the shop offers, at the widest price of the store's form.
  const std::string title = l10n.Get("Rewards.Listing.SaleButton");
  tw.purchases.Begin("brickspell.starter.sale", title, "$99.99", [](engine::PurchaseResult) {});
  engine::SceneRenderer renderer;
  for (const char* state : {"Engine.Buy", "Engine.Processing"}) {
    if (std::string(state) == "Engine.Processing") {
      ASSERT_TRUE(tw.purchases.Confirm());
    }
    TextsDrawn drawn(pic.painter());
    renderer.Render(drawn, *tw.world);
    for (const char* key : {"Engine.Store", "Engine.OneTimePurchase", state, "Engine.Cancel"}) {
      const auto* d = drawn.Find(l10n.Get(key));
      ASSERT_NE(d, nullptr) << GetParam() << ": " << key << " is not drawn";
      EXPECT_GE(d->left, 60.0f) << GetParam() << ": " << d->text;
      EXPECT_LE(d->right, 1020.0f) << GetParam() << ": " << d->text;
    }
    const auto* name = drawn.Find(title);
    const auto* price = drawn.Find("$99.99");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_GE(name->left, 60.0f);
    EXPECT_LT(name->right + 20.0f, price->left) << GetParam() << ": the name runs into the price";
    EXPECT_LE(price->right, 1020.0f);
  }
}

std::vector<std::string> ShippedCodes() {
  std::vector<std::string> codes;
  for (const auto& language : ShippedLanguages()) codes.push_back(language.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelsFitTest, ::testing::ValuesIn(ShippedCodes()));
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, PanelsFitSizeTest,
                         ::testing::Combine(::testing::ValuesIn(ShippedCodes()), ::testing::ValuesIn(kTextScales)));

}  // namespace
}  // namespace game::testing
