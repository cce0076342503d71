/*
 * Turns saved progress into the state of the level buttons, and a press into the settings a battle
 * is loaded with. Start copies the saved completed count into the inventory; the locks, the light,
 * the play label and the scrolling then work from it. OpenLevels has to run before PlatButtonText,
 * because PlayIndex decides by the buttons' interactable flags. PressLevel writes layout,
 * background, level and mode into the inventory and calls MultPanel last, while StartLevel sets
 * level and mode and takes layout and background from what the inventory already holds.
 */
#include "menu/LevelSelect.h"

#include <algorithm>
#include <cmath>

#include "menu/LocalizedText.h"
#include "menu/MultPanel.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "progression/StoreKeys.h"
#include "services/AnalyticsScript.h"
#include "ui/RewardNote.h"

namespace game {

namespace {

// Both keys name saved progress: with a changed string, counts and claims saved under the old one
// would no longer be found.
constexpr std::string_view kCompletedKey = "Campaigning_Complete_Level";
constexpr std::string_view kRewardKey = "RewardLevel4_Bool";
constexpr float kRewardLevel = 4;
// The snapped level stands this far above the bottom edge of the view.
constexpr float kSnapLift = 400.0f;

// Shows the localized `key` followed by `suffix`, following the language when the label
// can (a LocalizedText on it), else written once.
void SetLocalized(engine::World& w, engine::Text* t, const std::string& key, const std::string& suffix) {
  // Labels are optional, so callers pass theirs without checking it first.
  if (!t) return;
  if (auto* lt = t->object().Get<LocalizedText>()) {
    lt->key = key;
    lt->prefix.clear();
    lt->suffix = suffix;
    // LocalizedText::Update notices a new key or language but not a new suffix, so going from " -
    // 6" to " - 7" under the same key needs this call.
    lt->Refresh();
    return;
  }
  const auto* l10n = w.platform().l10n;
  t->text = (l10n ? l10n->Get(key) : key) + suffix;
}

// A missing argument gives 0, so an operation called without one acts on number 0.
int ArgInt(engine::OpArgs a) {
  int v = 0;
  if (!a.empty()) engine::FieldFromText(engine::FieldRef{&v}, a[0]);
  return v;
}

}  // namespace

void LevelSelect::Start() {
  auto& w = world();
  _invHelper = w.FindObjectOfType<InvHelper>();
  _MultPanel = w.FindObjectOfType<MultPanel>();
  _EnergyManagerHelper = w.FindObjectOfType<EnergyManagerHelper>();
  _analyticsScript = w.FindObjectOfType<AnalyticsScript>();
  // PlaceLight, PlatButtonText and StartSnap use the inventory without checking it and rely on
  // this return. Without an inventory the map stays as it was built.
  if (!_invHelper) return;
  auto& store = *w.platform().store;
  // With nothing saved, the count already in the inventory stands.
  if (store.HasKey(kCompletedKey)) _invHelper->Campaigning_Complete_Level = store.GetFloat(kCompletedKey);
  OpenLevels();
  PaintStars();
  PlaceLight();
  SetMode(true, false, false);
  PlatButtonText();
  StartSnap();
  RewardLevelBall();
  ShowBests();
}

// Writes all three flags together, so a mode chosen earlier cannot stay on beside the new one.
void LevelSelect::SetMode(bool campaign, bool endless, bool classic) {
  if (!_invHelper) return;
  _invHelper->Сampaign_Mode = campaign;
  _invHelper->Infinity_Mode = endless;
  _invHelper->Classic_Mode = classic;
}

void LevelSelect::ShowBests() {
  const auto& store = *world().platform().store;
  const auto show = [&](engine::Text* t, std::string_view key) {
    if (!t) return;
    // A damaged best (negative, not a number) shows as none.
    const float best = store.HasKey(key) ? store.GetFloat(key) : 0.0f;
    // A value that is not a number fails both comparisons and shows as 0. The upper bound is 2^24,
    // up to which a float holds every whole number exactly; from there on 0 is shown as well.
    SetLocalized(world(), t, "Menu.Best", " " + engine::FormatGeneral(best >= 0 && best < 16777216.0f ? best : 0.0f));
  };
  show(Endless_Best_Text, kEndlessBestKey);
  show(Classic_Best_Text, kClassicBestKey);
}

// The mode has to be in the inventory before the loading is asked for. Level, layout and
// background are left as they are, and no level start is reported from here.
void LevelSelect::Infinity_Button() {
  if (!_invHelper) return;
  SetMode(false, true, false);
  if (_MultPanel) _MultPanel->LoadingCampaningLevel();
}

void LevelSelect::Classic_Button() {
  if (!_invHelper) return;
  SetMode(false, false, true);
  if (_MultPanel) _MultPanel->LoadingCampaningLevel();
}

float LevelSelect::Completed() const {
  const float c = _invHelper ? _invHelper->Campaigning_Complete_Level : 0.0f;
  return c >= 0 ? c : 0.0f;  // below 0 (or not a number) nothing is done yet: level 1 stays open
}

// Turns a float into an index that exists whenever there are buttons: with 10 buttons, 3.9 gives
// 3, while 12 gives 9. Negative values and not-a-number give 0. With no buttons the result is also
// 0, so callers check for an empty list before indexing.
std::size_t LevelSelect::ClampIndex(float index) const {
  if (Level_1.empty() || !(index >= 0)) return 0;
  // The limit of 1e6 comes before the cast, because converting a float too large for size_t is
  // undefined behaviour.
  return std::min(static_cast<std::size_t>(std::min(index, 1e6f)), Level_1.size() - 1);
}

std::string LevelSelect::LevelWord() const {
  const auto* l10n = world().platform().l10n;
  return l10n ? l10n->Get("Game.Level") : "Game.Level";
}

void LevelSelect::OpenLevels() {
  const float c = Completed();
  for (std::size_t i = 0; i < Level_1.size(); ++i) {
    if (!Level_1[i]) continue;
    // The count of completed levels is also the index of the next one: with 3 completed, indices 0
    // to 3 are open, which are levels 1 to 4.
    Level_1[i]->interactable = c >= static_cast<float>(i);
    // The scene may give a button a padlock to show while it is locked.
    if (engine::GameObject* lock = Level_1[i]->object().Child("Lock")) lock->SetActive(!Level_1[i]->interactable);
  }
}

void LevelSelect::PaintStars() {
  const auto& store = *world().platform().store;
  // Star keys are numbered by level from 1 and the buttons from 0, hence p for the key and p - 1
  // for the button.
  for (std::size_t p = 1; p <= Level_1.size(); ++p) {
    const std::string key = StarsLevelKey(static_cast<float>(p));
    if (!store.HasKey(key) || !Level_1[p - 1]) continue;
    // A value of another kind reads as 0, any value but 1, 2 or 3 keeps the scene's picture.
    const float stars = store.GetFloat(key);
    auto* img = Level_1[p - 1]->object().Get<engine::Image>();
    if (!img) continue;
    if (stars == 1) img->sprite = Sprite_Level[0];
    else if (stars == 2) img->sprite = Sprite_Level[1];
    else if (stars == 3) img->sprite = Sprite_Level[2];
  }
}

void LevelSelect::PlaceLight() {
  if (!Light_Level_Obj || Level_1.empty()) return;
  const float c = Completed();
  // While a next level exists, the light goes to the first uncompleted one. After the last it
  // steps back onto it: with 10 levels, all completed and the next stored as 11, the index is 10 -
  // 1 = 9, the tenth button.
  const float index = _invHelper->Next_Game_State <= _invHelper->MaxCampaigninLevel ? c : c - 1;
  if (engine::Button* b = Level_1[ClampIndex(index)]) Light_Level_Obj->SetPosition(b->object().Position());
}

void LevelSelect::PlatButtonText() {
  const float n = _invHelper->Next_Game_State;
  const float m = _invHelper->MaxCampaigninLevel;
  std::string number = n <= m ? engine::FormatNumber(n, "#") : engine::FormatGeneral(m);
  // The label names the level the button will start, also when the stored next level is locked.
  const std::size_t index = PlayIndex();
  // Compares the number chosen above with the level that will really start. With 5 completed and 8
  // stored as next, button 7 is locked, PlayIndex gives 5, and the label takes the number of
  // levels[5] instead of 8.
  if (index < levels.size() && static_cast<float>(levels[index].level) != (n <= m ? n : m))
    number = engine::FormatNumber(levels[index].level, "#");
  SetLocalized(world(), PlayGameButton_Text, "Game.Level", " - " + number);
}

void LevelSelect::StartSnap() {
  const float c = Completed();
  const float m = _invHelper->MaxCampaigninLevel;
  bool snapped = false;
  for (std::size_t i = 0; i < _contentButtons.size(); ++i)
    if (c == static_cast<float>(i) && _contentButtons[i]) {
      SnapTo(*_contentButtons[i]);
      snapped = true;
    }
  // With every level completed the count equals m, one past the last level's index, so the view
  // goes to index m - 1. If there are more than m buttons, the loop has already snapped to index m
  // and this overrides it.
  if (c == m && m >= 1 && static_cast<std::size_t>(m) <= _contentButtons.size()) {
    world().platform().log->Write(engine::FormatGeneral(m - 1));
    if (engine::GameObject* last = _contentButtons[static_cast<std::size_t>(m) - 1]) SnapTo(*last);
    snapped = true;
  }
  // A count past the last level (or between whole levels) still shows the furthest one.
  if (!snapped && !_contentButtons.empty()) {
    // A count of 3.5 matches no index in the loop and lands here on index 3; one past the end
    // lands on the last button.
    const std::size_t i = std::min(static_cast<std::size_t>(std::min(c, 1e6f)), _contentButtons.size() - 1);
    if (_contentButtons[i]) SnapTo(*_contentButtons[i]);
  }
}

// Moves the content so that the target stands kSnapLift above the view's bottom edge. Both
// positions are first converted to the view's space and measured from that edge, so the result
// does not depend on how far the map is already scrolled.
void LevelSelect::SnapTo(engine::GameObject& target) {
  if (!_scrollRect || !_contentPanel) return;
  engine::GameObject& view = _scrollRect->object();
  // The content is anchored at the bottom edge of the view: the column grows upwards.
  const engine::Vec2 anchor{0.0f, -_scrollRect->size.y * 0.5f};
  const engine::Vec2 content = view.InverseTransformPoint(_contentPanel->Position()) - anchor;
  const engine::Vec2 t = view.InverseTransformPoint(target.Position()) - anchor;
  // With the content at height 0 and a target at 1000, y becomes 0 - 1000 + 400 = -600, which
  // brings the target down to 400. A target already at 400 gives 0 and nothing moves vertically.
  XY = {content.x - t.x, content.y - t.y + kSnapLift};
  _contentPanel->SetLocalPosition(anchor + engine::Vec2{Xpositon, content.y - t.y + kSnapLift});
}

void LevelSelect::RewardLevelBall() {
  auto& store = *world().platform().store;
  if (store.HasKey(kRewardKey)) RewardLevel4_Bool = store.GetFloat(kRewardKey);
  if (RewardLevel4_Bool == 0) SetLocalized(world(), RewardLevel4_Text, "Menu.ComplLevel4", "");
  if (RewardLevel4_Bool == 1) SetLocalized(world(), RewardLevel4_Text, "Achiv.Complete", "");
  // Runs after the two labels above, so a reward that is earned but not yet taken replaces the
  // "complete level 4" text. The button is built disabled and this is where it gets enabled.
  if (RewardLevel4_Bool == 0 && Completed() >= kRewardLevel) {
    if (RewardLevel4) RewardLevel4->interactable = true;
    SetLocalized(world(), RewardLevel4_Text, "Menu.TakeReward", "");
  }
}

void LevelSelect::RewardLevel4_Button() {
  // The conditions are tested again because the inspector operation gets here without the button.
  // Once RewardLevel4_Bool is 1, further calls add nothing.
  if (!_invHelper || RewardLevel4_Bool != 0 || Completed() < kRewardLevel) return;
  _invHelper->Add(&InvHelper::BulletCount, 1);
  RewardLevel4_Bool = 1;
  // Saved at once, so the next menu start reads 1 and shows the reward as taken.
  world().platform().store->SetFloat(kRewardKey, RewardLevel4_Bool);
  if (RewardLevel4) RewardLevel4->interactable = false;
  SetLocalized(world(), RewardLevel4_Text, "Achiv.Complete", "");
  if (auto* note = RewardNote::Of(world())) note->Show("prize_ball", {{1, "Note.Ball"}});
}

void LevelSelect::Game_Layout(int State) {
  if (_invHelper) _invHelper->Level_Layout = static_cast<float>(State);
}

void LevelSelect::Game_Level_Background(int Background) {
  if (_invHelper) _invHelper->BackgroundGame = static_cast<float>(Background);
}

void LevelSelect::Game_Level(int State) {
  if (_invHelper) _invHelper->Game_State = static_cast<float>(State);
  AnalyticsLevelStarted(State);
}

void LevelSelect::AnalyticsLevelStarted(int level) {
  if (_analyticsScript) _analyticsScript->ReportLevel(LevelStage::Started, static_cast<float>(level));
}

// Shared by the level buttons, the play button and the inspector operation. An index without an
// entry changes nothing in the inventory and loads nothing.
void LevelSelect::PressLevel(std::size_t index) {
  if (index >= levels.size()) return;
  const LevelEntry& e = levels[index];
  Game_Layout(e.layout);
  Game_Level_Background(e.background);
  Game_Level(e.level);
  SetMode(true, false, false);
  if (_MultPanel) _MultPanel->LoadingCampaningLevel();
}

std::size_t LevelSelect::PlayIndex() const {
  if (!_invHelper || Level_1.empty()) return 0;
  const float n = _invHelper->Next_Game_State;
  const float m = _invHelper->MaxCampaigninLevel;
  // Level numbers start at 1 and indices at 0. Past the last level, the last one is replayed.
  const float index = n <= m ? n - 1 : m - 1;
  // A stored next level that is not open yet plays the furthest open one instead.
  const std::size_t i = ClampIndex(index);
  // An index that differs from its clamped form has no button of its own: a stored next level of 0
  // gives -1, clamped to 0, and so falls back to the furthest open level.
  if (static_cast<float>(i) != std::trunc(index) || !Level_1[i] || !Level_1[i]->interactable)
    return ClampIndex(Completed());
  return i;
}

void LevelSelect::PlayButton() {
  if (_invHelper && !Level_1.empty()) PressLevel(PlayIndex());
}

void LevelSelect::PlayButtonListener() {
  if (!_invHelper || !PlayGameButton) return;
  // Drops the earlier click handlers, so calling this repeatedly cannot make one click start
  // several loads.
  PlayGameButton->RemoveAllListeners();
  const float n = _invHelper->Next_Game_State;
  const float m = _invHelper->MaxCampaigninLevel;
  if (n <= m) {
    SetLocalized(world(), PlayGameButton_Text, "Game.Level", "-" + engine::FormatNumber(n, "#"));
    PlayGameButton->AddListener([this] { ClickPlayButton(); });
  } else {
    SetLocalized(world(), PlayGameButton_Text, "Game.Level", "-" + engine::FormatGeneral(m));
    PlayGameButton->AddListener([this] { LastPlayButton(); });
  }
}

void LevelSelect::ClickPlayButton() {
  if (_invHelper) StartLevel(_invHelper->Next_Game_State);
}

void LevelSelect::LastPlayButton() {
  if (_invHelper) StartLevel(_invHelper->MaxCampaigninLevel);
}

// Both callers check the inventory before calling, and it is used here without another check.
void LevelSelect::StartLevel(float level) {
  if (Level_1.empty()) return;
  _invHelper->Level_Layout = std::trunc(_invHelper->Level_Layout);
  // Never a level whose button is locked: the furthest open one instead.
  const std::size_t i = ClampIndex(std::trunc(level) - 1);
  int chosen = engine::SaturatingCast<int>(level);
  // Asking for level 8 with 5 completed finds button 7 locked, so the level becomes index 5 plus
  // 1, which is 6.
  if (static_cast<float>(i) != std::trunc(level) - 1 || !Level_1[i] || !Level_1[i]->interactable)
    chosen = static_cast<int>(ClampIndex(Completed())) + 1;
  Game_Level(chosen);
  SetMode(true, false, false);
  if (_MultPanel) _MultPanel->LoadingCampaningLevel();
}

// Unlike the other two tabs this loads nothing: the campaign is started from the map or the play
// button.
void LevelSelect::Сampaign_Button() { SetMode(true, false, false); }

void LevelSelect::Describe(engine::Inspector& in) {
  in.Field("Ypositon", Ypositon);
  in.Field("Xpositon", Xpositon, {-10000, 10000});
  in.Field("XY", XY);
  in.Field("RewardLevel4_Bool", RewardLevel4_Bool);
  in.Op("Game_Layout", engine::Operation([this](engine::OpArgs a) { Game_Layout(ArgInt(a)); }));
  in.Op("Game_Level_Background", engine::Operation([this](engine::OpArgs a) { Game_Level_Background(ArgInt(a)); }));
  in.Op("Game_Level", engine::Operation([this](engine::OpArgs a) { Game_Level(ArgInt(a)); }));
  in.Op("PressLevel", engine::Operation([this](engine::OpArgs a) {
          // A negative number would wrap to a huge index in the cast, so it is dropped here. A
          // missing argument presses the first button.
          if (const int i = ArgInt(a); i >= 0) PressLevel(static_cast<std::size_t>(i));
        }));
  in.Op("PlayButton", [this] { PlayButton(); });
  in.Op("PlayButtonListener", [this] { PlayButtonListener(); });
  in.Op("ClickPlayButton", [this] { ClickPlayButton(); });
  in.Op("LastPlayButton", [this] { LastPlayButton(); });
  in.Op("RewardLevel4_Button", [this] { RewardLevel4_Button(); });
  in.Op("Сampaign_Button", [this] { Сampaign_Button(); });
  in.Op("Infinity_Button", [this] { Infinity_Button(); });
  in.Op("Classic_Button", [this] { Classic_Button(); });
}

}  // namespace game
