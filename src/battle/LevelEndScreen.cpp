/*
 * Builds the victory, defeat, gold box and loading panels under one canvas layer and wires their
 * buttons to calls on the match controller. Panel makes the common veil, card and title and hands
 * the panel back hidden; the builders then add their own contents and store pointers in
 * GameHelper, through which the panels can be shown later. Victory's button leads on to the gold
 * box, where one button takes the plain gold and the other asks for the advert. The listeners hold
 * GameHelper by reference, so it must outlive the buttons.
 */
#include "battle/LevelEndScreen.h"

#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/PopIn.h"
#include "ui/MotionOnly.h"
#include "platform/core/animator.h"
#include "services/DoubleGoldFinishLvlAD.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using namespace screen;

constexpr engine::Rect kWholeScreen{0.0f, 0.0f, 1080.0f, 1920.0f};
constexpr Vec2 kCentre{540.0f, 1000.0f};
constexpr Vec2 kCardSize{820.0f, 900.0f};
// Heights grow upwards, so the top edge is the centre plus half the card: 1000 + 450 = 1450. A
// title 64 below it stands at 1386.
constexpr float kCardTop = kCentre.y + kCardSize.y * 0.5f;
constexpr Vec2 kWideButton{440.0f, screen::kTouch};

GameObject& Panel(World& w, const std::string& name, GameObject& layer, const std::string& card,
                  const std::string& title) {
  // Children are given screen positions, not offsets from the panel, which is why the card gets
  // kCentre again.
  GameObject& panel = Node(w, name, &layer, kCentre);
  Veil(w, "Veil", &panel, kWholeScreen);
  Picture(w, "Card", &panel, kCentre, kCardSize, card);
  Label(w, "Title", &panel, {kCentre.x, kCardTop - 64.0f}, {700.0f, 100.0f}, 76.0f, title);
  panel.SetActive(false);
  return panel;
}

void BuildVictory(World& w, GameHelper& gh, GameObject& layer) {
  GameObject& panel = Panel(w, "Completed_Panel", layer, "card_victory", BattleText(w, "Battle.Victory"));
  gh.How_Level_Text = &Label(w, "How_Level_Text", &panel, {kCentre.x, kCardTop - 190.0f}, {700.0f, 80.0f}, 56.0f);

  // Three slots, the middle one raised and larger; the gold stars pop in one by one.
  struct Slot {
    Vec2 at;
    float size;
    // Address of the controller's field that receives the finished star, so one loop can fill
    // StarLevel_1 to StarLevel_3.
    GameObject** star;
  };
  const Slot slots[] = {{{kCentre.x - 230.0f, kCentre.y + 60.0f}, 190.0f, &gh.StarLevel_1},
                        {{kCentre.x, kCentre.y + 110.0f}, 240.0f, &gh.StarLevel_2},
                        {{kCentre.x + 230.0f, kCentre.y + 60.0f}, 190.0f, &gh.StarLevel_3}};
  // The stars get delays of 0.35, 0.75 and 1.15 seconds. PopIn counts from the moment its own star
  // is enabled, so they appear in turn when they are switched on together.
  float delay = 0.35f;
  for (const Slot& s : slots) {
    // The loop variable must stay a reference into slots: its distance from the array's start
    // gives 0, 1, 2, and a copy would make the subtraction meaningless.
    const int n = static_cast<int>(&s - slots) + 1;
    // The empty slot is not hidden on its own, so a star that is not earned still leaves its place
    // visible.
    Picture(w, "StarSlot_" + std::to_string(n), &panel, s.at, {s.size, s.size}, "star_slot");
    auto& star = Picture(w, "StarLevel_" + std::to_string(n), &panel, s.at, {s.size, s.size}, "star_gold");
    // PopIn looks for this Animator when its delay ends; without one the star would appear at full
    // size with no growth.
    star.object().Add<engine::Animator>();
    star.object().Add<PopIn>().delay = delay;
    delay += 0.4f;
    star.object().SetActive(false);
    *s.star = &star.object();
  }
  Picture(w, "StarIcon", &panel, {kCentre.x - 60.0f, kCentre.y - 130.0f}, {70.0f, 70.0f}, "star_gold");
  gh.How_Level_Star_Text = &Label(w, "How_Level_Star_Text", &panel, {kCentre.x + 30.0f, kCentre.y - 130.0f},
                                  {120.0f, 80.0f}, 64.0f, "", pal::kGold);

  auto& cont = PushButton(w, "ContinueButton", &panel, {kCentre.x, kCentre.y - 320.0f}, kWideButton, "button_green",
                          BattleText(w, "Battle.Continue"));
  cont.AddListener([&gh] { gh.BoxReward_Panel_True(); });
  cont.object().Add<engine::Animator>().Play({engine::TweenKind::FadeIn, 0.3f, 0.0f});
  // Hidden apart from its panel: showing Completed_Panel does not bring the button, which must be
  // activated through ContinueButton.
  cont.object().SetActive(false);
  gh.ContinueButton = &cont.object();
  gh.Completed_Panel = &panel;

  // The paper rain falls over the whole screen, in front of the panel, and takes no touch.
  auto& confetti = Picture(w, "ConfettiObj", &layer, {540.0f, 960.0f}, {1080.0f, 1920.0f}, "confetti");
  confetti.object().Add<MotionOnly>();
  // The parent is the layer, so hiding Completed_Panel leaves the confetti as it is; it is
  // switched on and off through ConfettiObj.
  confetti.object().SetActive(false);
  gh.ConfettiObj = &confetti.object();
}

void BuildDefeat(World& w, GameHelper& gh, GameObject& layer) {
  GameObject& panel = Panel(w, "GameOver_Panel", layer, "card_defeat", BattleText(w, "Battle.Defeat"));
  Label(w, "Reason", &panel, {kCentre.x, kCentre.y + 120.0f}, {700.0f, 80.0f}, 54.0f, BattleText(w, "Battle.NoLife"),
        pal::kPink);
  // The ordinary heart picture, greyed by its colour argument rather than drawn separately.
  Picture(w, "BrokenHeart", &panel, {kCentre.x, kCentre.y - 40.0f}, {170.0f, 170.0f}, "icon_heart",
          Color::RGB(0x6E7791));
  auto& leave = PushButton(w, "LeaveButton", &panel, {kCentre.x, kCentre.y - 300.0f}, kWideButton, "button_green",
                           BattleText(w, "Battle.Leave"));
  leave.AddListener([&gh] {
    gh.GameOver_Panel_Prov();
    gh.LoadPanel_ShowAndHide();
  });
  gh.GameOver_Panel = &panel;
}

void BuildBoxReward(World& w, GameHelper& gh, GameObject& layer) {
  GameObject& panel = Panel(w, "BoxReward_Panel", layer, "card_reward", BattleText(w, "Battle.Reward"));
  auto& blast = Picture(w, "CoinBlast", &panel, {kCentre.x, kCentre.y + 110.0f}, {440.0f, 440.0f}, "coin_blast");
  blast.object().Add<engine::Animator>().Play({engine::TweenKind::Grow, 0.4f, 0.3f});
  // Stays hidden when the reward panel opens, until something activates it through CoinBlast. The
  // second blast, on the doubled panel, has no such switch and shows with its panel.
  blast.object().SetActive(false);
  gh.CoinBlast = &blast.object();
  auto& box = Picture(w, "GoldBox", &panel, {kCentre.x, kCentre.y + 110.0f}, {260.0f, 260.0f}, "gold_box");
  box.object().Add<engine::Animator>().Play({engine::TweenKind::Grow, 0.35f, 0.25f});

  // The plain take on the left, the advert's double on the right.
  const Vec2 plainAt{kCentre.x - 195.0f, kCentre.y - 250.0f};
  // The two buttons share the card's width of 130 to 950: this one spans 175 to 515 and the other
  // 565 to 905, leaving 50 between them. Widening either means moving both centres.
  auto& plain = PushButton(w, "BoxReward_Button_Gold", &panel, plainAt, {340.0f, 150.0f}, "button_green");
  plain.AddListener([&gh] { gh.BoxReward_Button_Gold(); });
  // The coin and the amount are children of the button, so they are hidden with it, yet their
  // places are still worked out from the button's screen position.
  Picture(w, "Coin", &plain.object(), plainAt + Vec2{-95.0f, 8.0f}, {70.0f, 70.0f}, "coin");
  gh.BoxGoldReward_Text = &Label(w, "BoxGoldReward_Text", &plain.object(), plainAt + Vec2{40.0f, 8.0f},
                                 {200.0f, 80.0f}, 60.0f);

  const Vec2 doubleAt{kCentre.x + 195.0f, kCentre.y - 250.0f};
  auto& doubled = PushButton(w, "BoxReward_Button_Goldx2", &panel, doubleAt, {340.0f, 150.0f}, "button_gold");
  Picture(w, "Advert", &doubled.object(), doubleAt + Vec2{-105.0f, 8.0f}, {70.0f, 70.0f}, "icon_advert");
  gh.BoxGoldRewardx2_Text = &Label(w, "BoxGoldRewardx2_Text", &doubled.object(), doubleAt + Vec2{35.0f, 8.0f},
                                   {210.0f, 80.0f}, 60.0f);
  // The advert's node has no parent, so hiding the reward panel does not deactivate it while an
  // advert is under way. The listener below keeps a reference to this component, which must
  // therefore live as long as the button.
  auto& advert = Node(w, "DoubleGoldFinishLvlAD", nullptr, {0, 0}).Add<DoubleGoldFinishLvlAD>();
  doubled.AddListener([&advert] { advert.UserChoseToWatchAd(); });
  gh.BoxReward_Panel = &panel;

  GameObject& adv = Panel(w, "BoxRewardADV_Panel", layer, "card_reward", BattleText(w, "Battle.Doubled"));
  auto& coins = Picture(w, "CoinBlast2", &adv, {kCentre.x, kCentre.y + 90.0f}, {440.0f, 440.0f}, "coin_blast");
  coins.object().Add<engine::Animator>().Play({engine::TweenKind::Grow, 0.4f, 0.3f});
  Picture(w, "GoldBox", &adv, {kCentre.x, kCentre.y + 90.0f}, {260.0f, 260.0f}, "gold_box");
  auto& take = PushButton(w, "RewardAndLoadButton", &adv, {kCentre.x, kCentre.y - 280.0f}, kWideButton,
                          "button_green", BattleText(w, "Battle.Continue"));
  take.AddListener([&gh] { gh.RewardAndLoad(); });
  gh.BoxRewardADV_Panel = &adv;
}

void BuildLoading(World& w, GameHelper& gh, GameObject& layer) {
  GameObject& panel = Node(w, "Load_Panel", &layer, {540.0f, 960.0f});
  Veil(w, "Backdrop", &panel, kWholeScreen, 1.0f);
  Label(w, "LoadingText", &panel, {540.0f, 1020.0f}, {700.0f, 90.0f}, 64.0f, BattleText(w, "Battle.Loading"));
  Picture(w, "BarBack", &panel, {540.0f, 900.0f}, {720.0f, 56.0f}, "bar_back");
  // At 700 by 40 inside a back of 720 by 56, the fill leaves a rim of 10 at the sides and 8 above
  // and below.
  auto& fill = Picture(w, "loadingImg", &panel, {540.0f, 900.0f}, {700.0f, 40.0f}, "bar_fill");
  fill.fill = engine::Image::Fill::Horizontal;
  // Starts empty, in step with the "0%" text below; the two are separate widgets and must be
  // updated together.
  fill.fillAmount = 0.0f;
  Label(w, "progressText", &panel, {540.0f, 820.0f}, {300.0f, 60.0f}, 44.0f, "0%");
  // The scene loader that fills the bar is the menu's; the game's wiring fits it.
  panel.SetActive(false);
  gh.Load_Panel = &panel;
}

}  // namespace

void BuildLevelEndScreen(World& w, GameHelper& gh) {
  // Above every control of the battle screen (the tutorial lifts some of them to order 3).
  GameObject& layer = Layer(w, "ResultCanvas", nullptr, 10);
  // Only panels that already exist can be moved, so the code that makes these two has to run
  // before this function. They join the result layer so that they too stand above the lifted
  // controls.
  if (gh.PausePanel) gh.PausePanel->SetParent(&layer);
  if (gh.ManaAds_Panel) gh.ManaAds_Panel->SetParent(&layer);
  BuildDefeat(w, gh, layer);
  BuildVictory(w, gh, layer);
  BuildBoxReward(w, gh, layer);
  BuildLoading(w, gh, layer);
}

}  // namespace game
