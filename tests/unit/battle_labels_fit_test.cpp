// Every label of the battle screen and of its panels (pause, leaving, level end, rewards,
// the mana offer, the tutorial prompts) fits its box in each shipped language at every text
// size, with the texts that code writes in their longest states.
#include <gtest/gtest.h>

#include <string>

#include "battle/GameHelper.h"
#include "game_app.h"
#include "label_fit.h"
#include "menu/LanguageChoice.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "progression/InvHelper.h"

namespace game::testing {
namespace {

TEST(BattleLabelsFitTest, EveryLabelFitsItsBoxInEachLanguageAtEverySize) {
  engine::OffscreenPicture pic(64, 64);
  ASSERT_TRUE(pic.Ok());
  engine::SdlPainter& painter = pic.painter();
  if (!painter.FontsLoaded()) GTEST_SKIP() << "no fonts on this machine";
  for (const auto& language : ShippedLanguages()) {
    DataDir dir;
    Game g(dir, language.code);
    ASSERT_TRUE(g.ok);
    g.Returning();
    g.store().SetFloat("Campaigning_Complete_Level", 3);
    g.Scene("menu");
    g.world().FindObjectOfType<InvHelper>()->Game_State = 4;
    g.Scene("battle");
    g.Frames(2);
    auto* gh = g.world().FindObjectOfType<GameHelper>();
    ASSERT_NE(gh, nullptr);
    // The longest states of what the controller writes.
    const std::pair<engine::Text*, const char*> longest[] = {
        {gh->Stages_Text, "10/10"},  {gh->Stages_Level_Text, "20"}, {gh->PlayerLife_Text, "99"},
        {gh->ManaText, "99"},        {gh->Energy_Text, "5"},        {gh->Timer_Text, "59:59"},
        {gh->Combo_Count_Text, "x 999"}, {gh->Skill_Text_1, "10"},      {gh->Bullet_Text_1, "x99"}};
    for (const auto& [text, value] : longest) {
      ASSERT_NE(text, nullptr) << value;
      text->text = value;
    }
    int checked = 0;
    for (auto* t : g.world().FindObjectsOfType<engine::Text>(true)) {
      if (t->text.empty()) continue;
      ++checked;
      for (float textScale : kTextScales)
        EXPECT_EQ(LabelFit(painter, *t, textScale), "")
            << language.code << " at " << textScale << ": " << t->object().Path() << " \"" << t->text << "\"";
    }
    EXPECT_GE(checked, 30) << language.code;
  }
}

}  // namespace
}  // namespace game::testing
