#include <algorithm>
#include <cmath>
#include <string>

#include "menu/LevelSelect.h"
#include "menu/MenuSceneParts.h"
#include "menu/PanelKit.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/CampaignLevels.h"
#include "progression/InvHelper.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
using panel::kTouch;
namespace col = panel::colour;

// The map's view, between the mode tabs and the play button.
constexpr engine::Rect kView{0.0f, 625.0f, 1080.0f, 965.0f};
constexpr float kFirstLevelY = 400.0f;  // above the content's bottom edge: where snapping puts a level
constexpr float kPitch = 200.0f;
constexpr float kSwing = 250.0f;        // how far the path winds left and right
constexpr float kLevelButton = 156.0f;
constexpr int kMaxButtons = 200;

Vec2 LevelSpot(int index) {
  return {kSwing * std::sin(static_cast<float>(index) * 0.75f), kFirstLevelY + kPitch * static_cast<float>(index)};
}

void BuildPath(World& w, GameObject& content, Vec2 origin, int count) {
  screen::Picture(w, "Ground", &content, origin + Vec2{0.0f, 150.0f}, {1080.0f, 300.0f}, "map_ground");
  for (int i = 0; i + 1 < count; ++i) {
    const Vec2 a = origin + LevelSpot(i), b = origin + LevelSpot(i + 1);
    for (int k = 1; k <= 3; ++k) {
      const float t = static_cast<float>(k) / 4.0f;
      screen::Picture(w, "PathDot", &content, a + (b - a) * t, {24.0f, 24.0f}, "map_dot");
    }
  }
  const Vec2 top = origin + LevelSpot(count - 1);
  screen::Picture(w, "Castle", &content, {origin.x, top.y + 330.0f}, {620.0f, 480.0f}, "map_castle");
}

void BuildModeTabs(World& w, LevelSelect& ls, GameObject& canvas) {
  auto& strip = screen::Picture(w, "ModeStrip", &canvas, {540.0f, 1670.0f}, {1080.0f, 160.0f}, "menu_strip");
  strip.raycastTarget = true;  // the scrolled map passes under it
  struct Tab {
    const char* name;
    const char* key;
    float x;
    engine::Color colour;
    void (LevelSelect::*run)();
    engine::Text* LevelSelect::*best;  // the label of the mode's best, if it has one
  };
  const Tab tabs[] = {
      {"Сampaign_Button", "Menu.ModeCampaign", 190.0f, col::kGreen, &LevelSelect::Сampaign_Button, nullptr},
      {"Infinity_Button", "Menu.ModeEndless", 540.0f, col::kNight, &LevelSelect::Infinity_Button, &LevelSelect::Endless_Best_Text},
      {"Classic_Button", "Menu.ModeClassic", 890.0f, col::kNight, &LevelSelect::Classic_Button, &LevelSelect::Classic_Best_Text},
  };
  // 24 units (8 dp) under the star box button of the top bar.
  constexpr float kTabsY = 1667.0f;
  for (const Tab& t : tabs) {
    auto& b = panel::TextButton(w, t.name, &canvas, {t.x, kTabsY}, {320.0f, 104.0f}, t.key, t.colour);
    engine::GameObject& caption = *b.object().Child("Caption");
    caption.Get<engine::Text>()->fontSize = 34.0f;  // "Бесконечный" is the longest
    b.AddListener([&ls, run = t.run] { (ls.*run)(); });
    if (t.best == nullptr) continue;
    // The mode's best in a smaller line under its name.
    caption.SetPosition({t.x, kTabsY + 16.0f});
    ls.*t.best = &panel::LocalLabel(w, "Best", &b.object(), {t.x, kTabsY - 30.0f}, {300.0f, 36.0f}, 26.0f, "Menu.Best",
                                    col::kGold);
  }
}

}  // namespace

void BuildLevelMap(World& w, GameObject& canvas) {
  InvHelper& inv = InvHelper::Ensure(w);
  const int count = std::clamp(engine::SaturatingCast<int>(inv.MaxCampaigninLevel), 1, kMaxButtons);
  auto& ls = w.Create("LevelSelect").Add<LevelSelect>();
  ls.levels = CampaignLevels::Table(w.platform().values, count);

  GameObject& viewObj = w.Create("_scrollRect", &canvas);
  viewObj.SetPosition(kView.Center());
  auto& view = viewObj.Add<engine::ScrollView>();
  view.size = {kView.w, kView.h};
  GameObject& content = w.Create("_contentPanel", &viewObj);
  const Vec2 origin{kView.Center().x, kView.y};  // the content sits on the view's bottom edge
  content.SetPosition(origin);
  view.content = &content;
  ls._scrollRect = &view;
  ls._contentPanel = &content;

  BuildPath(w, content, origin, count);
  auto& light = screen::Picture(w, "Light_Level_Obj", &content, origin + LevelSpot(0), {250.0f, 250.0f}, "level_light");
  ls.Light_Level_Obj = &light.object();
  ls.Sprite_Level = {engine::Sprite{"level_star1"}, engine::Sprite{"level_star2"}, engine::Sprite{"level_star3"}};
  for (int i = 0; i < count; ++i) {
    const Vec2 at = origin + LevelSpot(i);
    auto& img = screen::Picture(w, "Level_1", &content, at, {kLevelButton, kLevelButton}, "level_button");
    auto& b = img.object().Add<engine::Button>();
    b.size = {kLevelButton, kLevelButton};
    const std::size_t index = static_cast<std::size_t>(i);
    b.AddListener([&ls, index] { ls.PressLevel(index); });
    screen::Label(w, "Number", &img.object(), at + Vec2{0.0f, 8.0f}, {130.0f, 70.0f}, 58.0f,
                  engine::FormatGeneral(ls.levels[index].level));
    screen::Picture(w, "Lock", &img.object(), at + Vec2{52.0f, 48.0f}, {64.0f, 64.0f}, "lock").object().SetActive(false);
    ls.Level_1.push_back(&b);
    ls._contentButtons.push_back(&img.object());
  }

  BuildModeTabs(w, ls, canvas);

  // The play strip under the map: the level-4 reward, the skins and other games, and play.
  auto& strip = screen::Picture(w, "PlayStrip", &canvas, {540.0f, 447.5f}, {1080.0f, 355.0f}, "menu_strip");
  strip.raycastTarget = true;
  // Its touch area stands 24 units (8 dp) clear of the play button's.
  auto& reward = panel::TextButton(w, "RewardLevel4", &canvas, {540.0f, 569.0f}, {620.0f, 100.0f}, "Menu.ComplLevel4",
                                   col::kViolet);
  reward.interactable = false;
  reward.AddListener([&ls] { ls.RewardLevel4_Button(); });
  ls.RewardLevel4 = &reward;
  ls.RewardLevel4_Text = reward.object().Child("Caption")->Get<engine::Text>();
  reward.object().Child("Caption")->SetName("RewardLevel4_Text");
  screen::Picture(w, "RewardBall", &reward.object(), {280.0f, 569.0f}, {60.0f, 60.0f}, "ball");
  // The caption keeps clear of the ball on its left, also when larger text fills its box, and
  // stays one line: a box one line high makes larger text shrink to fit rather than wrap.
  ls.RewardLevel4_Text->size = {2.0f * (540.0f - 322.0f), 60.0f};

  // Clear of the bottom bar: the wheel and chest timers stand between the two.
  auto& play = screen::Picture(w, "PlayGameButton", &canvas, {540.0f, 398.0f}, {620.0f, 150.0f}, "menu_play");
  auto& pb = play.object().Add<engine::Button>();
  pb.size = play.size;
  pb.AddListener([&ls] { ls.PlayButton(); });
  ls.PlayGameButton = &pb;
  ls.PlayGameButton_Text =
      &panel::LocalLabel(w, "PlayGameButton_Text", &play.object(), {540.0f, 404.0f}, {560.0f, 100.0f}, 64.0f,
                         "Game.Level");
}

}  // namespace game
