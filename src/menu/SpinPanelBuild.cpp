// The fortune wheel's panel: the wheel with its eight sectors (settings "wheel.sectors"),
// the pointer, the free and the advert spin buttons with their countdowns, the blocker
// shown while the wheel turns and the reward panel; on the menu itself, the advert-spin
// button (Kostil) with its countdown and the free spin's countdown over the wheel button.
#include <algorithm>
#include <cmath>
#include <string>

#include "menu/FortuneWheelManager.h"
#include "menu/LuckySpinAD.h"
#include "menu/MenuPanel.h"
#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"
#include "menu/RewardArt.h"
#include "platform/audio/audio_source.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

constexpr Vec2 kWheelAt{540.0f, 1060.0f};
constexpr float kWheelSize = 760.0f;

const engine::Sprite kPrizeSprites[8] = {{"prize_gold"}, {"prize_bullet1"}, {"prize_gold"}, {"prize_bullet2"},
                                         {"prize_gold"}, {"prize_bullet3"}, {"prize_gold"}, {"prize_ball"}};

Vec2 OnWheel(int sector, float radius) {
  const float a = (90.0f - 45.0f * static_cast<float>(sector + 1)) * engine::kDeg2Rad;
  return kWheelAt + Vec2{std::cos(a), std::sin(a)} * radius;
}

// A prize a player can hold, and a weight small enough that the eight sum within an int.
constexpr engine::ValueRange kRewardRange{0, 1000000};
constexpr engine::ValueRange kWeightRange{0, 1000000};

// Sectors from the settings: weight and printed value per sector, in wheel order.
void LoadSectors(World& w, FortuneWheelManager& wheel) {
  wheel.Sectors.assign(8, FortuneWheelSector{});
  const auto* values = w.platform().values;
  if (!values) return;
  const std::size_t n = std::min(values->SettingObjects("wheel.sectors"), wheel.Sectors.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string at = "wheel.sectors." + std::to_string(i);
    auto& s = wheel.Sectors[i];
    s.RewardValue = values->SettingInt(at + ".RewardValue", s.RewardValue, kRewardRange);
    s.Probability = values->SettingInt(at + ".Probability", s.Probability, kWeightRange);
  }
}

void BuildWheel(World& w, GameObject& card, FortuneWheelManager& wheel) {
  auto& face = screen::Picture(w, "Circle", &card, kWheelAt, {kWheelSize, kWheelSize}, "wheel_face");
  wheel.Circle = &face.object();
  for (int j = 0; j < 8; ++j) {
    const std::string n = std::to_string(j);
    // Both stay inside the coloured ring, clear of the rim and of the pointer's tip.
    auto& icon = screen::Picture(w, "SectorImage" + n, &face.object(), OnWheel(j, 195.0f), {104, 104},
                                 kPrizeSprites[j].name);
    auto& label = screen::Label(w, "SectorText" + n, &face.object(), OnWheel(j, 285.0f), {150, 60}, 42.0f, "");
    label.outline = col::kInk.WithAlpha(0.95f);
    wheel.Sectors[static_cast<std::size_t>(j)].ValueTextObject = &label;
    wheel.Sectors[static_cast<std::size_t>(j)].RewardCallback = [&wheel] { wheel.RewardPanelActivate(); };
    // The sector labels turn with the wheel and read outward from the hub.
    icon.object().SetLocalEulerZ(-45.0f * static_cast<float>(j + 1));
    label.object().SetLocalEulerZ(-45.0f * static_cast<float>(j + 1));
    if (j == 7) {
      wheel.BallImage = &icon;
      wheel.BallText = &label;
    }
  }
  screen::Picture(w, "Hub", &card, kWheelAt, {130, 130}, "wheel_hub");
  screen::Picture(w, "Pointer", &card, kWheelAt + Vec2{0, kWheelSize * 0.5f + 10.0f}, {110, 140}, "wheel_pointer");
}

// The panel that celebrates the prize; its button takes it and closes.
void BuildRewardPanel(World& w, GameObject& panel, FortuneWheelManager& wheel) {
  auto [reward, card] = panel::RewardCard(w, panel, "NagradaPanel", 1080, {720, 700}, 930);
  panel::LocalLabel(w, "RewardTitle", &card.object(), {540, 1200}, {640, 90}, 64.0f, "Rewards.YouWon", col::kGold);
  screen::Picture(w, "RewardCoins", &card.object(), {540, 1030}, {420, 420}, "reward_coins");
  wheel.NagradaImage = &screen::Picture(w, "NagradaImage", &card.object(), {540, 1030}, {200, 200}, "prize_gold");
  wheel.NagradaText = &screen::Label(w, "NagradaText", &card.object(), {540, 860}, {500, 100}, 80.0f, "+0", col::kGold);
  auto& take = panel::TextButton(w, "TakeButton", &card.object(), {540, 720}, {560, 130}, "Menu.TakeReward", col::kGreen);
  take.AddListener([&wheel] { wheel.NagradaFalse(); });
  reward.SetActive(false);
  wheel.NagradaPanel = &reward;
}

// The menu's own wheel marks: the advert-spin button with its countdown, and the free
// spin's countdown over the wheel button of the bottom row.
void BuildMenuMarks(World& w, GameObject& panelObj, FortuneWheelManager& wheel) {
  GameObject* canvas = panelObj.Parent();
  auto& kostilLook = screen::Picture(w, "Kostil", canvas, {985, 1250}, {150, 150}, "menu_button", col::kViolet);
  auto& kostil = kostilLook.object().Add<engine::Button>();
  kostil.size = {panel::kTouch + 6, panel::kTouch + 6};
  screen::Picture(w, "KostilWheel", &kostilLook.object(), {985, 1268}, {100, 100}, "wheel_face");
  screen::Picture(w, "KostilVideo", &kostilLook.object(), {1030, 1210}, {60, 60}, "shop_noads");
  // The advert spin's countdown sits as the free spin's does: on a pill above its button.
  auto& adsPill = screen::Picture(w, "AdsPill", &kostilLook.object(), {985, 1350}, {170, 50}, "",
                                  col::kInk.WithAlpha(0.8f));
  adsPill.cornerRadius = 25;
  wheel.AdsMenuTimertext =
      &screen::Label(w, "AdsMenuTimertext", &adsPill.object(), {985, 1350}, {160, 46}, 32.0f, "", col::kWhite);
  wheel.Kostil = &kostil;
  GameObject* spinPanel = &panelObj;
  kostil.AddListener([spinPanel] {
    if (auto* mp = panel::Of(spinPanel)) mp->Open();
  });
  GameObject* spinButton = w.Find("SpinButton");
  const Vec2 at = spinButton ? spinButton->Position() + Vec2{0, 100} : Vec2{453, 290};
  auto& pill = screen::Picture(w, "FreeSpinPill", canvas, at, {170, 50}, "", col::kInk.WithAlpha(0.8f));
  pill.cornerRadius = 25;
  wheel.NextFreeTimerText = &screen::Label(w, "NextFreeTimerText", &pill.object(), at, {160, 46}, 32.0f, "");
  wheel.FreeSpinBadge = w.Find("SpinButton/Badge");
}

}  // namespace

void BuildSpinPanel(World& w, GameObject& panelObj) {
  auto& card = panel::TitledCard(w, panelObj, {980.0f, 1480.0f}, "Menu.Wheel", {540.0f, 990.0f});

  // The wheel's behaviours live outside the panel: its countdowns run on the menu while
  // the panel is closed, and the advert loads before the panel first opens.
  GameObject* canvas = panelObj.Parent();
  GameObject& managerObj = screen::Node(w, "FortuneWheelManager", canvas, panel::kCentre);
  auto& wheel = managerObj.Add<FortuneWheelManager>();
  managerObj.Add<engine::AudioSource>().volume = 0.6f;  // the ticks as sectors pass
  LoadSectors(w, wheel);
  BuildWheel(w, card.object(), wheel);

  auto& free = panel::TextButton(w, "FreeTurnButton", &card.object(), {300, 480}, {400, 150}, "Rewards.FreeSpin",
                                 col::kGreen);
  free.AddListener([&wheel] { wheel.TurnWheelButtonClick(); });
  wheel.FreeTurnButton = &free;
  free.object().Child("Caption")->SetLocalPosition({0, 26});
  GameObject& wrapper = screen::Node(w, "NextTurnTimerWrapper", &free.object(), {300, 440});
  wheel.NextTurnTimerWrapper = &wrapper;
  wheel.NextFreeTurnTimerText = &screen::Label(w, "NextFreeTurnTimerText", &wrapper, {300, 440}, {360, 50}, 38.0f, "");

  auto& paid = panel::TextButton(w, "PaidTurnButton", &card.object(), {300, 480}, {400, 150}, "Rewards.Spin",
                                 col::kBlue);
  paid.AddListener([&wheel] { wheel.TurnWheelForCoins(); });
  paid.object().SetActive(false);
  wheel.PaidTurnButton = &paid;

  // A glow round the button while the advert spin is ready (rays here looked like a spinner).
  auto& ready = screen::Picture(w, "ReadyAnim", &card.object(), {780, 480}, {440, 190}, "ready_glow");
  wheel.ReadyAnim = &ready.object();
  auto& advert = panel::TextButton(w, "ReclamaButton", &card.object(), {780, 480}, {400, 150}, "Rewards.VideoSpin",
                                   col::kViolet);
  advert.object().Child("Caption")->SetLocalPosition({0, 26});
  wheel.ReclamaButton = &advert;
  wheel.AdsTimertext = &screen::Label(w, "AdsTimertext", &advert.object(), {780, 440}, {360, 50}, 38.0f, "");
  auto& placement = screen::Node(w, "LuckySpinAD", canvas, panel::kCentre).Add<LuckySpinAD>();
  advert.AddListener([&placement] { placement.UserChoseToWatchAd(); });

  // Two lines below the buttons, in every language.
  panel::LocalLabel(w, "SpinHint", &card.object(), {540, 320}, {860, 110}, 34.0f, "Rewards.WheelHint", col::kPale);

  BuildRewardPanel(w, panelObj, wheel);
  // Over everything while the wheel turns: no button of the panel takes a touch then.
  auto& block = screen::Veil(w, "BlockPanel", &panelObj, {0, 0, 1080, 1920}, 0.0f);
  block.object().SetActive(false);
  wheel.BlockPanel = &block.object();
  BuildMenuMarks(w, panelObj, wheel);
}

}  // namespace game
