/*
 * Fills the menu scene and keeps it current: the builder puts the helpers, labels and button in
 * place, Start finds the helpers and connects the button, and Update copies their values to the
 * labels each frame. A press reaches Play, which writes the level and mode into the inventory
 * before it asks for the battle scene. The level label and Play both use NextLevel, so the number
 * shown is the one that starts.
 */
#include "menu/StartMenu.h"

#include <algorithm>

#include "platform/localization.h"
#include "platform/number_format.h"
#include "platform/platform.h"
#include "platform/scene_values.h"
#include "platform/world.h"
#include "progression/CampaignTier.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {
constexpr int kBattleScene = 2;
}

// The result is at least 1, and a maximum below 1 means no upper limit. With a maximum of 40, a
// stored 0 gives 1 and a stored 41 gives 40.
float StartMenu::NextLevel() const {
  if (!_InvHelper) return 1;
  float next = std::max(1.0f, _InvHelper->Next_Game_State);
  // Past the last level the campaign is replayed from its last level.
  if (_InvHelper->MaxCampaigninLevel >= 1) next = std::min(next, _InvHelper->MaxCampaigninLevel);
  return next;
}

void StartMenu::Start() {
  _InvHelper = world().FindObjectOfType<InvHelper>();
  _EnergyManagerHelper = world().FindObjectOfType<EnergyManagerHelper>();
  world().SetTimeScale(1.0f);
  if (PlayButton) PlayButton->AddListener([this] { Play(); });
}

void StartMenu::Update() {
  const engine::Platform& p = world().platform();
  if (Gold_Text && _InvHelper) Gold_Text->text = engine::FormatNumber(_InvHelper->Gold, "0");
  if (Energy_Text && _EnergyManagerHelper)
    Energy_Text->text = std::to_string(_EnergyManagerHelper->Total_Energy) + "/" +
                        std::to_string(_EnergyManagerHelper->Max_Energy);
  if (Level_Text) {
    std::string word = p.l10n ? p.l10n->Get("Game.Level") : "Level";
    Level_Text->text = word + " " + engine::FormatGeneral(NextLevel());
  }
  // Without an energy helper, energy does not hold the button back.
  if (PlayButton)
    PlayButton->interactable = !loading_ && (!_EnergyManagerHelper || _EnergyManagerHelper->Total_Energy > 0);
}

// Repeats the button's checks because the inspector operation calls it directly. Energy is only
// tested here, not spent.
void StartMenu::Play() {
  if (loading_ || !_InvHelper) return;
  if (_EnergyManagerHelper && _EnergyManagerHelper->Total_Energy <= 0) return;
  const float level = NextLevel();
  const int perTier = static_cast<int>(world().platform().values->SettingNumber("campaign.levelsPerTier", 4));
  _InvHelper->Сampaign_Mode = true;
  _InvHelper->Infinity_Mode = false;
  _InvHelper->Classic_Mode = false;
  _InvHelper->Game_State = level;
  _InvHelper->Level_Layout = static_cast<float>(TierOfLevel(static_cast<int>(level), perTier));
  // The load is asynchronous and the menu may go on updating meanwhile, so this flag turns away a
  // second press.
  loading_ = true;
  world().LoadSceneAsync(kBattleScene);
}

void StartMenu::Describe(engine::Inspector& in) {
  in.Op("Play", [this] { Play(); });
}

void BuildStartMenu(engine::World& w) {
  using namespace screen;
  // Start looks both helpers up only once, so they go in before the menu does.
  InvHelper::Ensure(w);
  Node(w, "EnergyManagerHelper", nullptr, {0, 0}).Add<EnergyManagerHelper>();
  engine::GameObject& canvas = Layer(w, "MenuCanvas", nullptr, 0);
  Picture(w, "Background", &canvas, {540, 960}, {1080, 1920}, "", engine::Color::RGB(0x1B2238));
  Label(w, "Title", &canvas, {540, 1480}, {1000, 200}, 150, "Brickspell", engine::Color::RGB(0xFFD34D));
  auto& menu = Node(w, "StartMenu", nullptr, {0, 0}).Add<StartMenu>();
  menu.Gold_Text = &Label(w, "Gold_Text", &canvas, {300, 1760}, {400, 110}, 64, "0", engine::Color::RGB(0xFFD34D));
  menu.Energy_Text = &Label(w, "Energy_Text", &canvas, {780, 1760}, {400, 110}, 64, "5/5");
  menu.Level_Text = &Label(w, "Level_Text", &canvas, {540, 1060}, {900, 140}, 96, "");
  menu.PlayButton = &PushButton(w, "PlayButton", &canvas, {540, 800}, {560, 200}, "", "Play");
  menu.PlayButton->object().Get<engine::Image>()->color = engine::Color::RGB(0x3DDC84);
  menu.PlayButton->object().Get<engine::Image>()->cornerRadius = 60;
}

}  // namespace game
