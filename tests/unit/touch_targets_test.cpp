// Every tappable widget of the menu and of the battle, each panel opened in turn, is large
// enough for a finger and clear of its neighbours on the smallest phone the game runs on:
// 48 dp on a side and 8 dp apart, measured on the hit area (what takes the pointer), not on
// the picture.
//
// The 1080 x 1920 design space is fitted whole into the screen, as large as fits, with bars
// on the longer side (Letterbox::Fit). On a phone of 360 x 640 dp that is 3 design units per
// dp; a narrower one (360 x 800 dp) is held by its width, a wider one (480 x 640 dp) by its
// height, and both still give 3. A screen of at least 360 x 640 dp never gives more units
// per dp, so 48 dp is at most 144 units and 8 dp at most 24.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/GameHelper.h"
#include "game_app.h"
#include "menu/MenuPanel.h"
#include "menu/SceneLoading.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/scene_renderer.h"
#include "progression/InvHelper.h"

namespace game::testing {
namespace {

// Design units per dp on the smallest supported screen, for each shape around 9:16.
float UnitsPerDp(float widthDp, float heightDp) {
  const engine::Letterbox l = engine::Letterbox::Fit(static_cast<int>(widthDp), static_cast<int>(heightDp));
  return 1.0f / l.scale;  // l.scale is dp per design unit here
}

constexpr float kUnitsPerDp = 3.0f;
constexpr float kMinSide = 48.0f * kUnitsPerDp;
constexpr float kMinGap = 8.0f * kUnitsPerDp;

TEST(TouchTargetsTest, TheSmallestPhoneGivesThreeDesignUnitsPerDpAtEveryShape) {
  for (auto [w, h] : {std::pair{360.0f, 640.0f}, {360.0f, 800.0f}, {360.0f, 840.0f}, {480.0f, 640.0f}})
    EXPECT_FLOAT_EQ(UnitsPerDp(w, h), kUnitsPerDp) << w << " x " << h;
  // A larger screen gives fewer units per dp, so the smallest one is the one to meet.
  EXPECT_LT(UnitsPerDp(411.0f, 914.0f), kUnitsPerDp);
}

struct Target {
  const engine::GameObject* o;
  engine::Rect r;
  const engine::GameObject* view;  // the scroll view it moves in, or null
};

// The widget of `o` that acts on a tap (a button, a toggle or an input field), or null.
const engine::Widget* TapWidget(const engine::GameObject& o) {
  for (const auto& b : o.Behaviours()) {
    if (!b->Enabled()) continue;
    if (dynamic_cast<const engine::Button*>(b.get()) || dynamic_cast<const engine::Toggle*>(b.get()) ||
        dynamic_cast<const engine::InputField*>(b.get()))
      return static_cast<const engine::Widget*>(b.get());
  }
  return nullptr;
}

bool Within(const engine::GameObject* o, const engine::GameObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

const engine::GameObject* ViewOf(const engine::GameObject* o) {
  for (o = o->Parent(); o; o = o->Parent())
    if (o->Get<engine::ScrollView>()) return o;
  return nullptr;
}

// The tappable widgets shown now whose group (`groupOf`) is `group`. A panel's backdrop,
// which takes every touch outside its card, is no target of its own.
template <class GroupOf>
std::vector<Target> Shown(engine::World& w, GroupOf groupOf, const engine::GameObject* group) {
  std::vector<Target> out;
  for (auto* o : w.Objects()) {
    const engine::Widget* hit = o->Destroyed() ? nullptr : TapWidget(*o);
    if (!hit || !hit->raycastTarget || !o->ActiveInHierarchy() || engine::UnderHiddenCanvas(*o)) continue;
    if (o->Name() == "Backdrop" || groupOf(o) != group) continue;
    engine::Rect r = hit->ScreenRect();
    if (r.w < 0) r.x += r.w, r.w = -r.w;
    if (r.h < 0) r.y += r.h, r.h = -r.h;
    out.push_back({o, r, ViewOf(o)});
  }
  return out;
}

// How far apart two rectangles are along the axis that separates them (negative: overlap).
float Gap(engine::Rect a, engine::Rect b) {
  return std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)});
}

// Sizes and gaps of `targets`, shown together; returns how many were checked.
int Check(const std::vector<Target>& targets, const std::string& state) {
  for (const Target& t : targets) {
    EXPECT_GE(t.r.w, kMinSide - 0.01f) << state << ": " << t.o->Path() << " is " << t.r.w << " wide";
    EXPECT_GE(t.r.h, kMinSide - 0.01f) << state << ": " << t.o->Path() << " is " << t.r.h << " high";
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const Target& a = targets[i];
      const Target& b = targets[j];
      // One inside the other is one target (a padlock over its slot); a list that scrolls
      // is measured within itself.
      if (Within(a.o, b.o) || Within(b.o, a.o) || a.view != b.view) continue;
      EXPECT_GE(Gap(a.r, b.r), kMinGap - 0.01f)
          << state << ": " << a.o->Path() << " and " << b.o->Path() << " are " << Gap(a.r, b.r) << " apart";
    }
  return static_cast<int>(targets.size());
}

const engine::GameObject* PanelOf(const engine::GameObject* o) {
  for (; o; o = o->Parent())
    if (o->Get<MenuPanel>()) return o;
  return nullptr;
}

// Each panel opened in turn, in the boot scene (the language choice) and in the menu.
int CheckPanels(Game& g) {
  // A loading panel has no targets and would leave the scene when shown.
  std::vector<const engine::GameObject*> loading;
  for (SceneLoading* l : g.world().FindObjectsOfType<SceneLoading>(true)) loading.push_back(PanelOf(&l->object()));
  int checked = 0;
  for (MenuPanel* p : g.world().FindObjectsOfType<MenuPanel>(true)) {
    if (std::find(loading.begin(), loading.end(), &p->object()) != loading.end()) continue;
    p->Open();
    g.Frames(30);
    checked += Check(Shown(g.world(), PanelOf, &p->object()), p->object().Name());
    p->Close();
    g.Frames(2);
  }
  return checked;
}

TEST(TouchTargetsTest, EveryMenuTargetIsLargeAndClearOfItsNeighbours) {
  DataDir dir;
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Scene("boot");
  EXPECT_GE(CheckPanels(g), 2);
  g.Returning();
  g.store().SetFloat("Campaigning_Complete_Level", 9);
  g.store().SetFloat("Next_Game_State", 10);
  g.store().SetFloat("Gold", 1240);
  g.Scene("menu");
  g.Panel("StartGamePanel").Close();
  g.Frames(30);
  int checked = Check(Shown(g.world(), PanelOf, nullptr), "the menu");
  EXPECT_GE(checked, 8);
  checked += CheckPanels(g);
  EXPECT_GE(checked, 60);
}

TEST(TouchTargetsTest, EveryBattleTargetIsLargeAndClearOfItsNeighbours) {
  DataDir dir;
  Game g(dir);
  ASSERT_TRUE(g.ok);
  g.Returning();
  g.store().SetFloat("Campaigning_Complete_Level", 3);
  g.Scene("menu");
  InvHelper* inv = g.world().FindObjectOfType<InvHelper>();
  ASSERT_NE(inv, nullptr);
  inv->Game_State = 4;
  g.Scene("battle");
  g.Frames(30);
  auto* gh = g.world().FindObjectOfType<GameHelper>();
  ASSERT_NE(gh, nullptr);
  // The question of leaving opens over the pause panel, so it comes first. The loading
  // panel, last, has no targets and would leave the battle when shown.
  const std::vector<engine::GameObject*> panels = {
      gh->LeaveConfirm,    gh->PausePanel,    gh->Completed_Panel, gh->GameOver_Panel, gh->BoxReward_Panel,
      gh->BoxRewardADV_Panel, gh->ManaAds_Panel, gh->Training_1, gh->Load_Panel};
  auto groupOf = [&](const engine::GameObject* o) -> const engine::GameObject* {
    for (auto* p : panels)
      if (p && Within(o, p)) return p;
    return nullptr;
  };
  int checked = Check(Shown(g.world(), groupOf, nullptr), "the battle");
  EXPECT_GE(checked, 11);
  for (auto* p : panels) {
    ASSERT_NE(p, nullptr);
    if (p == gh->Load_Panel) break;
    p->SetActive(true);
    if (p == gh->LeaveConfirm) gh->PausePanel->SetActive(true);
    g.Frames(2);
    checked += Check(Shown(g.world(), groupOf, p), p->Name());
    p->SetActive(false);
    gh->PausePanel->SetActive(false);
  }
  EXPECT_GE(checked, 18);
}

}  // namespace
}  // namespace game::testing
