// The captions of the battle's controls and of the settings' wide buttons keep to boxes of
// their own: a name that leaves its button runs over the field's edge or into the next
// row, and a caption box over its icon lets a long word (at large text, in Russian) touch
// the picture.
#include <gtest/gtest.h>

#include <string>

#include "game_app.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game::testing {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

engine::Rect RectOf(engine::World& w, const std::string& path) {
  engine::GameObject* o = w.Find(path);
  if (!o) ADD_FAILURE() << "no " << path;
  if (!o) return {};
  if (auto* b = o->Get<engine::Button>()) return b->ScreenRect();
  if (auto* t = o->Get<engine::Text>()) return t->ScreenRect();
  if (auto* i = o->Get<engine::Image>()) return i->ScreenRect();
  ADD_FAILURE() << path << " has no box";
  return {};
}

TEST(ControlCaptionsTest, BattleControlNamesStayOnTheirButtonsInsideTheBottomBar) {
  DataDir dir;
  Game g(dir);
  g.Returning();
  g.store().SetFloat("Campaigning_Complete_Level", 3);
  g.Scene("battle");
  g.Frames(2);
  engine::World& w = g.world();
  const engine::Rect bar = RectOf(w, "BottomBar");
  const engine::Rect combo = RectOf(w, "Combo_Count_Text");
  for (const std::string name : {"SpellButton_1", "SpellButton_2", "SpellButton_3", "SpellButton_4", "BulletButton_1",
                                 "BulletButton_2", "BulletButton_3"}) {
    const engine::Rect button = RectOf(w, name);
    const engine::Rect caption = RectOf(w, name + "/Name");
    EXPECT_TRUE(Inside(caption, button)) << name;
    EXPECT_TRUE(Inside(button, bar)) << name;
    EXPECT_FALSE(Overlap(combo, button)) << name;
  }
}

TEST(ControlCaptionsTest, WideSettingButtonsKeepTheirCaptionClearOfTheIcon) {
  DataDir dir;
  Game g(dir, "ru");
  g.Returning();
  g.Scene("menu");
  engine::World& w = g.world();
  for (const std::string name : {"InstaButton", "TwitterButton", "ComfortButton", "DeleteButton"}) {
    const std::string path = "SettingPanel/Card/" + name;
    const engine::Rect face = RectOf(w, path);
    const engine::Rect icon = RectOf(w, path + "/Icon");
    const engine::Rect caption = RectOf(w, path + "/Caption");
    EXPECT_FALSE(Overlap(caption, icon)) << name;
    EXPECT_TRUE(Inside(caption, face)) << name;
  }
}

}  // namespace
}  // namespace game::testing
