// Every label of the upgrades, achievements and settings panels fits its box in both
// languages, with the game's own font: no word wider than the box, no more lines than its
// height holds. The texts that code writes are tried in their longest states too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/LocalizedText.h"
#include "menu/MenuScene.h"
#include "platform/localization.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_painter.h"
#include "test_world.h"

namespace game::testing {
namespace {

constexpr float kLinePitch = 1.15f;  // the renderer's line pitch, in font sizes

// The words of a text, as the renderer wraps it.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t j = s.find(' ', i);
    out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return out;
}

// Empty when the text fits; else why not.
std::string Fit(engine::Painter& p, const engine::Text& t) {
  const engine::Rect r = t.ScreenRect();
  const float size = t.fontSize;
  int lines = 1;
  std::string line;
  for (const std::string& word : Words(t.text)) {
    if (p.TextWidth(word, size) > r.w) return "the word '" + word + "' is wider than " + std::to_string(r.w);
    const std::string trial = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.TextWidth(trial, size) > r.w) {
      ++lines;
      line = word;
    } else {
      line = trial;
    }
  }
  // One line may take its letters' height even in a low box; more must fit their pitch.
  const float needed = lines == 1 ? size : size * kLinePitch * static_cast<float>(lines);
  if (needed > r.h * 1.05f) return std::to_string(lines) + " lines need " + std::to_string(needed) + ", the box is " + std::to_string(r.h);
  return {};
}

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
  for (const char* name : {"UpgradesPanel", "AchivPanel", "SettingPanel"}) {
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
  int checked = 0;
  for (const char* state : {"Settings.SignedIn", "Settings.SigningIn", "Settings.SignedOut"}) {
    set("AccountText", l10n.Get(state));
    for (auto* t : tw.world->FindObjectsOfType<engine::Text>(true)) {
      if (!Under(&t->object(), roots) || t->text.empty()) continue;
      ++checked;
      EXPECT_EQ(Fit(painter, *t), "") << GetParam() << ": " << t->object().Name() << " \"" << t->text << "\": " << Fit(painter, *t);
    }
  }
  EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelsFitTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace game::testing
