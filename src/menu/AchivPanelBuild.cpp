// The achievements panel: the progress bar under the title, then a scrolled list with one
// row per achievement (medal, title, progress, reward and claim button). Rows of a chain
// that are not its current step are switched off and the list closes up (RowStack). The
// panel's behaviour sits on the panel object itself: the panel is drawn only while open,
// but its object stays active, so the checks and the menu's badge run all the time.
#include <string>

#include "menu/AchivPanel.h"
#include "menu/MenuPanels.h"
#include "menu/PanelArt.h"
#include "menu/PanelKit.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "ui/Palette.h"
#include "ui/RowStack.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

constexpr float kListTop = 1470.0f, kListBottom = 214.0f;
constexpr float kRowW = 900.0f, kRowH = 146.0f, kRowGap = 22.0f;  // claim buttons 24 apart

// Bronze, silver, gold and diamond medals for the four reward tiers.
Color TierColour(int tier) {
  switch (tier) {
    case 1: return Color::RGB(0xD9915A);
    case 2: return Color::RGB(0xC9D3E6);
    case 3: return pal::kGold;
    default: return Color::RGB(0x7FE6FF);
  }
}

void Row(World& w, AchivPanel& a, GameObject& content, std::size_t slot) {
  const AchivRow& r = AchivPanel::Rows()[slot];
  const float y = content.Position().y;
  // "Row_AchivMob_10" for the flag "IsAchivMob_10".
  GameObject& row =
      screen::Picture(w, "Row_" + std::string(r.flagKey.substr(2)), &content, {540.0f, y}, {kRowW, kRowH}, "panel_row")
          .object();
  screen::Picture(w, "Medal", &row, {150.0f, y}, {104.0f, 112.0f}, "achiv_medal", TierColour(r.tier));
  // Title on the first line; progress and the reward's gold on the second.
  auto& title = panel::LocalLabel(w, "Name", &row, {490.0f, y + 30.0f}, {560.0f, 56.0f}, 36.0f, std::string(r.titleKey));
  title.align = engine::Align::Left;
  auto& progress = screen::Label(w, std::string(r.text), &row, {350.0f, y - 32.0f}, {280.0f, 48.0f}, 34.0f, "",
                                 col::kPale);
  progress.align = engine::Align::Left;
  a.Texts[slot] = &progress;
  screen::Picture(w, "Coin", &row, {530.0f, y - 32.0f}, {44.0f, 44.0f}, "coin");
  auto& reward = screen::Label(w, "Reward", &row, {650.0f, y - 32.0f}, {210.0f, 48.0f}, 34.0f, "", col::kGold);
  reward.align = engine::Align::Left;
  a.RewardTexts[slot] = &reward;

  auto& look = screen::Picture(w, std::string(r.button), &row, {880.0f, y}, {196.0f, 128.0f}, "menu_button", col::kGold);
  auto& button = look.object().Add<engine::Button>();
  button.size = {196.0f, panel::kTouch};
  button.interactable = false;
  panel::LocalLabel(w, "Caption", &look.object(), {880.0f, y}, {176.0f, 56.0f}, 40.0f, "Achiv.Claim", col::kInk)
      .outline = Color::RGB(0, 0.0f);
  a.Buttons[slot] = &button;
  button.AddListener([&a, slot] { a.Claim(slot); });

  GameObject& marker = screen::Picture(w, "Ready", &row, {966.0f, y + 52.0f}, {48.0f, 48.0f}, "menu_badge").object();
  marker.SetActive(false);
  a.ExObjs[slot] = &marker;
  // The claimed overlay hides the button under a plate with the tick.
  auto& done = screen::Picture(w, "Claimed", &row, {880.0f, y}, {204.0f, 134.0f}, "", pal::kField);
  done.cornerRadius = 30.0f;
  screen::Picture(w, "Tick", &done.object(), {880.0f, y}, {92.0f, 92.0f}, "achiv_claimed");
  done.object().SetActive(false);
  a.CompletePanel[slot] = &done.object();

  if (r.chain == AchivChain::Block) a.KillMobAchivs.push_back(&row);
  if (r.chain == AchivChain::Mission) a.LevelAchivs.push_back(&row);
  if (r.chain == AchivChain::Star) a.StarAchivs.push_back(&row);
}

}  // namespace

void BuildAchivPanel(World& w, GameObject& panel) {
  if (auto* art = w.platform().art) RegisterPanelArt(*art);
  auto& a = panel.Add<AchivPanel>();
  auto& card = panel::TitledCard(w, panel, panel::kTallCard, "Menu.Achievements").object();

  screen::Picture(w, "AchivBarBack", &card, {470.0f, 1525.0f}, {640.0f, 50.0f}, "bar_back");
  auto& bar = screen::Picture(w, "AchivBarImg", &card, {470.0f, 1525.0f}, {628.0f, 38.0f}, "bar_fill");
  bar.fill = engine::Image::Fill::Horizontal;
  a.AchivBarImg = &bar;
  a.Achiv_Progress_Text =
      &screen::Label(w, "Achiv_Progress_Text", &card, {880.0f, 1525.0f}, {170.0f, 60.0f}, 46.0f, "0/16", col::kGold);

  GameObject& list = screen::Node(w, "List", &card, {540.0f, (kListTop + kListBottom) * 0.5f});
  auto& view = list.Add<engine::ScrollView>();
  view.size = {kRowW + 20.0f, kListTop - kListBottom};
  GameObject& content = screen::Node(w, "Content", &list, {540.0f, kListTop - kRowH * 0.5f});
  view.content = &content;
  auto& stack = content.Add<RowStack>();
  stack.pitch = kRowH + kRowGap;
  for (std::size_t slot = 0; slot < AchivPanel::kCount; ++slot) Row(w, a, content, slot);

  // The menu's achievements button shows the badge while something is claimable.
  a.ExclamImg = w.Find("AchivButton/Badge");
}

}  // namespace game
