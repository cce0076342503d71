// The star box's panel, opened by the menu once enough stars are in: the plain reward, the
// larger one for an advert, and the advert reward's own panel.
#include "menu/BoxStarsHelper.h"
#include "menu/DoubleGoldStarChestAD.h"
#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "ui/MotionOnly.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;
}  // namespace

// The listeners capture references to components on scene nodes, not to locals, so they stay valid
// after this returns as long as those nodes live.
void BuildBoxForStarsPanel(World& w, GameObject& panelObj) {
  GameObject* canvas = panelObj.Parent();
  auto& card = panel::TitledCard(w, panelObj, {960.0f, 1100.0f}, "Menu.StarBox");

  // Hung on the canvas beside the panel, not inside it: BoxStarsHelper::Update has to see the
  // panel closed to let the next opening pay.
  GameObject& helperObj = screen::Node(w, "BoxStarsHelper", canvas, panel::kCentre);
  auto& box = helperObj.Add<BoxStarsHelper>();
  box.ThisPanel = &panelObj;
  auto& placement = screen::Node(w, "DoubleGoldStarChestAD", canvas, panel::kCentre).Add<DoubleGoldStarChestAD>();

  screen::Picture(w, "Rays", &card.object(), {540, 1110}, {640, 640}, "reward_rays").object().Add<MotionOnly>();
  screen::Picture(w, "StarChest", &card.object(), {540, 1120}, {380, 350}, "reward_chest_open",
                  col::kPale);
  screen::Picture(w, "Coins", &card.object(), {540, 1140}, {520, 520}, "reward_coins");
  // Left empty here; BoxStarsHelper::Start writes the amounts into this label and the two others.
  box.GoldValue_Text = &screen::Label(w, "GoldValue_Text", &panelObj, {540, 900}, {500, 100}, 76.0f, "", col::kGold);
  auto& take = panel::TextButton(w, "TakeButton", &card.object(), {540, 750}, {560, 130}, "Menu.TakeReward", col::kGreen);
  take.AddListener([&box] { box.TakeNagrada(); });
  auto& more = panel::TextButton(w, "ReclamaButton", &card.object(), {540, 575}, {640, 150}, "Rewards.TakeMore",
                                 col::kViolet);
  // Raises the caption by 28 to leave room for the amount, which sits 38 below the button's centre
  // (575 - 537).
  more.object().Child("Caption")->SetLocalPosition({0, 28});
  box.GoldValuex2_Text =
      &screen::Label(w, "GoldValuex2_Text", &more.object(), {540, 537}, {400, 56}, 44.0f, "", col::kGold);
  // This click only goes to the advert placement; unlike the take button's, it neither pays nor
  // closes the panel itself.
  more.AddListener([&placement] { placement.UserChoseToWatchAd(); });

  auto [reward, rc] = panel::RewardCard(w, panelObj, "ReclamaNagradaPanel", 1100, {700, 620}, 960);
  panel::LocalLabel(w, "RewardTitle", &rc.object(), {540, 1180}, {640, 90}, 60.0f, "Rewards.YouWon", col::kGold);
  screen::Picture(w, "Gold", &rc.object(), {540, 1030}, {180, 180}, "prize_gold");
  box.ReclamaValue_Text = &screen::Label(w, "ReclamaValue_Text", &rc.object(), {540, 880}, {500, 100}, 76.0f, "",
                                         col::kGold);
  auto& ok = panel::TextButton(w, "OkButton", &rc.object(), {540, 740}, {400, 130}, "Rewards.Great", col::kGreen);
  ok.AddListener([&box] { box.ReclamaRewardFalse(); });
  // Starts hidden; TakeNagrada_Reclama shows it once the larger reward is paid, and its button
  // closes both it and the box.
  reward.SetActive(false);
  box.ReclamaNagradaPanel = &reward;
}

}  // namespace game
