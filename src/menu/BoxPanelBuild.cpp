// The timed chest's panel: the chest (shaking and glowing while ready, its countdown while
// waiting), the reward panel with the take and the double-by-advert buttons, and the
// advert's own reward panel; on the menu, the countdown over the chest button.
#include <string>

#include "menu/DoubleGoldChestAD.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/MenuPanel.h"
#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"
#include "menu/RewardWobble.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

constexpr Vec2 kChestAt{540.0f, 1130.0f};

}  // namespace

void BuildBoxPanel(World& w, GameObject& panelObj) {
  GameObject* canvas = panelObj.Parent();
  auto& card = panel::TitledCard(w, panelObj, {900.0f, 1240.0f}, "Menu.Chest");

  // The chest's behaviours stay outside the panel: its countdown runs on the menu.
  GameObject& helperObj = screen::Node(w, "LuckyBoxHelper", canvas, panel::kCentre);
  auto& chest = helperObj.Add<LuckyBoxHelper>();
  helperObj.Add<engine::AudioSource>();
  chest.BoxPanel = &panelObj;
  auto& placement = screen::Node(w, "DoubleGoldChestAD", canvas, panel::kCentre).Add<DoubleGoldChestAD>();

  chest.Light_Effect = &screen::Picture(w, "Light_Effect", &card.object(), kChestAt, {760, 760}, "reward_rays").object();
  auto& look = screen::Picture(w, "ChestButton", &card.object(), kChestAt, {430, 400}, "reward_chest");
  look.object().Add<RewardWobble>();
  auto& chestB = look.object().Add<engine::Button>();
  chestB.size = {430, 400};
  chestB.AddListener([&chest] { chest.ChestClick(); });
  chest.ChestB = &chestB;
  chest.ChestButton = &look.object();
  // The chest's picture opens it too, but a button says so plainly.
  auto& open = panel::TextButton(w, "OpenButton", &card.object(), {540, 715}, {460, 130}, "Rewards.ChestReady",
                                 col::kGreen);
  open.AddListener([&chest] { chest.ChestClick(); });
  chest.OpenButton = &open.object();

  GameObject& timer = screen::Node(w, "Timer_Panel", &card.object(), kChestAt);
  screen::Picture(w, "ShutChest", &timer, kChestAt, {430, 400}, "reward_chest", engine::Color::RGB(0x8C93A8));
  // Locked while it waits: the shut chest says so by its padlock, not by its grey alone.
  screen::Picture(w, "ShutLock", &timer, kChestAt + Vec2{0, -20}, {150, 150}, "lock");
  // Below the chest's amount (GoldValue_Text), which stays on show while the chest waits.
  auto& pill = screen::Picture(w, "TimerPill", &timer, kChestAt + Vec2{0, -400}, {300, 90}, "",
                               col::kInk.WithAlpha(0.85f));
  pill.cornerRadius = 45;
  chest.TimerChestText = &screen::Label(w, "TimerChestText", &timer, kChestAt + Vec2{0, -400}, {280, 80}, 54.0f, "");
  chest.Timer_Panel = &timer;
  chest.ExPanel = w.Find("BoxButton/Badge");
  panel::LocalLabel(w, "ChestHint", &card.object(), {540, 520}, {780, 120}, 36.0f, "Rewards.ChestHint", col::kPale);

  // Taking the gold; the advert doubles it (it pays the chest once more after it played).
  // Down over the chest card's hint, which would otherwise show half under its edge.
  auto [reward, rewardLook] = panel::RewardCard(w, panelObj, "NagradaPanel", 1130, {760, 990}, 875.0f);
  GameObject* rewardCard = &rewardLook.object();
  panel::LocalLabel(w, "RewardTitle", rewardCard, {540, 1290}, {680, 90}, 60.0f, "Rewards.ChestOpened", col::kGold);
  screen::Picture(w, "OpenChest", rewardCard, {540, 1090}, {360, 330}, "reward_chest_open");
  screen::Picture(w, "Coins", rewardCard, {540, 1120}, {560, 560}, "reward_coins");
  auto& take = panel::TextButton(w, "TakeButton", rewardCard, {540, 700}, {560, 130}, "Menu.TakeReward", col::kGreen);
  take.AddListener([&chest] {
    chest.TakeChest();
    chest.NagradaPanel_False();
  });
  auto& twice = panel::TextButton(w, "DoubleButton", rewardCard, {540, 545}, {560, 130}, "Rewards.TakeTwice",
                                  col::kViolet);
  twice.AddListener([&chest, &placement] {
    // Nothing happens without an advert to show: the gold stays in the chest.
    if (!placement.CanPay()) return;
    chest.TakeChest();
    if (chest.NagradaPanel) chest.NagradaPanel->SetActive(false);
    placement.UserChoseToWatchAd();
  });
  reward.SetActive(false);
  chest.NagradaPanel = &reward;
  // The chest's amount, on the chest card and on the reward panel alike.
  chest.GoldValue_Text = &screen::Label(w, "GoldValue_Text", &panelObj, {540, 880}, {500, 100}, 76.0f, "", col::kGold);

  auto [doubled, doubledLook] = panel::RewardCard(w, panelObj, "AdvNagradaPanel", 1130, {700, 640}, 930.0f);
  GameObject* doubledCard = &doubledLook.object();
  panel::LocalLabel(w, "DoubledTitle", doubledCard, {540, 1170}, {640, 90}, 60.0f, "Rewards.Doubled", col::kGold);
  screen::Picture(w, "Coins", doubledCard, {540, 1010}, {420, 420}, "reward_coins");
  screen::Picture(w, "Gold", doubledCard, {540, 1010}, {180, 180}, "prize_gold");
  chest.GoldValueRec_Text = &screen::Label(w, "GoldValueRec_Text", doubledCard, {540, 840}, {500, 100}, 76.0f, "",
                                           col::kGold);
  auto& great = panel::TextButton(w, "OkButton", doubledCard, {540, 700}, {400, 130}, "Rewards.Great", col::kGreen);
  great.AddListener([&chest] { chest.NagradaPanel_False(); });
  doubled.SetActive(false);
  chest.AdvNagradaPanel = &doubled;

  // The countdown's copy over the menu's chest button.
  GameObject* boxButton = w.Find("BoxButton");
  const Vec2 at = boxButton ? boxButton->Position() + Vec2{0, 100} : Vec2{627, 290};
  auto& menuPill = screen::Picture(w, "ChestPill", canvas, at, {170, 50}, "", col::kInk.WithAlpha(0.8f));
  menuPill.cornerRadius = 25;
  chest.MenuTimerText = &screen::Label(w, "MenuChestTimerText", &menuPill.object(), at, {160, 46}, 32.0f, "");
}

}  // namespace game
