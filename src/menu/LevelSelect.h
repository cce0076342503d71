// The campaign map of the menu: a scrolling column of numbered level buttons. When the
// menu starts it opens the levels the player has reached, paints each level's best stars,
// puts the light on the next level, scrolls the column so that level is in view, labels
// the big play button and offers the one-time reward for completing level 4 (one more
// ball per volley). Choosing a level stores its number, layout tier and background in the
// inventory, reports the start to analytics (before the energy gate) and asks MultPanel to
// load the battle. Nothing is refreshed after the start: results change only in battle.
// One in the menu scene; main thread only.
//
// Stored values are never trusted to unlock anything: a completed count below 0 reads as
// 0 and one past the last level as the last level; the play button never starts a level
// whose button is locked, and the light and the snapping stay on existing buttons.
#pragma once

#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"
#include "progression/CampaignLevels.h"

namespace game {

class InvHelper;
class MultPanel;
class EnergyManagerHelper;
class AnalyticsScript;

class LevelSelect : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LevelSelect)

  // The bindings of one level button's click, as the scene sets them.
  using LevelEntry = CampaignLevel;

  std::vector<engine::Button*> Level_1;  // index i starts level i + 1
  std::vector<LevelEntry> levels;         // same order as Level_1
  std::array<engine::Sprite, 3> Sprite_Level;  // 1, 2 and 3 stars
  engine::GameObject* Light_Level_Obj = nullptr;
  engine::Button* PlayGameButton = nullptr;
  engine::Text* PlayGameButton_Text = nullptr;
  engine::ScrollView* _scrollRect = nullptr;
  engine::GameObject* _contentPanel = nullptr;
  std::vector<engine::GameObject*> _contentButtons;
  float Ypositon = 9889;
  float Xpositon = -242;
  engine::Vec2 XY{};
  engine::Button* RewardLevel4 = nullptr;
  float RewardLevel4_Bool = 0;
  engine::Text* RewardLevel4_Text = nullptr;
  engine::Text* Endless_Best_Text = nullptr;  // under the tab: the furthest wave reached
  engine::Text* Classic_Best_Text = nullptr;  // under the tab: the best classic score

  void Game_Layout(int State);
  void Game_Level_Background(int Background);
  void Game_Level(int State);
  void PlayButton();
  void PlayButtonListener();
  void ClickPlayButton();
  void LastPlayButton();
  void RewardLevel4_Button();
  void Сampaign_Button();  // the first letter is the Cyrillic Es (U+0421)
  // The two other tabs start a battle of their own mode (through the same energy gate).
  void Infinity_Button();
  void Classic_Button();
  void AnalyticsLevelStarted(int level);

  // What pressing the level button at `index` does (its click event).
  void PressLevel(std::size_t index);

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  void OpenLevels();
  void PaintStars();
  void PlaceLight();
  void PlatButtonText();
  void StartSnap();
  void SnapTo(engine::GameObject& target);
  void RewardLevelBall();
  void ShowBests();
  // Exactly one of the three modes is on; the campaign's is the default.
  void SetMode(bool campaign, bool endless, bool classic);
  void StartLevel(float level);
  // C, N and M as the map uses them: C within [0, M], the rest as stored.
  float Completed() const;
  std::string LevelWord() const;
  std::size_t ClampIndex(float index) const;
  // The button the play button presses: the next level's, or the furthest open one.
  std::size_t PlayIndex() const;

  InvHelper* _invHelper = nullptr;
  MultPanel* _MultPanel = nullptr;
  EnergyManagerHelper* _EnergyManagerHelper = nullptr;
  AnalyticsScript* _analyticsScript = nullptr;
};

}  // namespace game
