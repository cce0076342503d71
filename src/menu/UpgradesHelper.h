// The upgrades shop of the menu: gold buys life and mana points (price ladder, at most 5),
// extra balls per volley (price ladder, up to the inventory's limit) and single charges of
// the three special shots (fixed prices). Each purchase writes its keys through, feeds the
// achievement counters and asks the achievements panel to look again; a purchase the gold
// does not cover opens the shop panel instead. Lives on an object that is active while the
// panel is closed, so the pack shop can refresh its counts (CountUpdater) at any time.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;
class AchivHelper;
class AchivPanel;
class MenuSetting;
class MultPanel;
class AnalyticsScript;

class UpgradesHelper : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(UpgradesHelper)

  // The highest life and mana level, and the ladder prices above the scene's price.
  static constexpr float kMaxLevel = 5;
  static constexpr float kPriceLevel3 = 400, kPriceLevel4 = 500;
  static constexpr float kPriceBall1 = 1000, kPriceBall2 = 2000;

  engine::Text* Gold_Text = nullptr;
  engine::Sprite Img_Full;
  engine::Sprite Img_Empty;

  float Price_Life = 300;
  engine::Text* Price_Text_Life = nullptr;
  engine::Button* Button_Life = nullptr;
  std::vector<engine::Image*> Life_Img_Obj;

  float Price_Mana = 300;
  engine::Text* Price_Text_Mana = nullptr;
  engine::Button* Button_Mana = nullptr;
  std::vector<engine::Image*> Mana_Img_Obj;

  float Price_Bullet_1 = 150, Price_Bullet_2 = 150, Price_Bullet_3 = 100;
  engine::Text* Count_Text_Bullet_1 = nullptr;
  engine::Text* Count_Text_Bullet_2 = nullptr;
  engine::Text* Count_Text_Bullet_3 = nullptr;
  engine::Text* Price_Text_Bullet_1 = nullptr;  // set once by the scene; never rewritten here
  engine::Text* Price_Text_Bullet_2 = nullptr;
  engine::Text* Price_Text_Bullet_3 = nullptr;

  float Price_Bullet = kPriceBall2;  // the price past the ladder's two steps (scene value)
  engine::Text* Price_Text_Bullet = nullptr;
  engine::Text* Count_Text_Bullet = nullptr;
  engine::Button* Button_Bullet = nullptr;
  std::vector<engine::Image*> Bullet_Img_Obj;

  void Life_Button();
  void Mana_Button();
  void Buy_Bullet();
  void Buy_Bullet_1();
  void Buy_Bullet_2();
  void Buy_Bullet_3();

  void PriceUpdater();
  void Price_Updater_Life();
  void Price_Updater_Mana();
  void Price_Updater_Bullet();
  // Refreshes the charge counts and the extra-ball count; the pack shop calls it after it
  // credits charges.
  void CountUpdater();

  // This shop's side of each special shot, in the order of kOwnedShots: the price and its
  // labels, the operation its button calls, the analytics event of a purchase and the
  // card's name and title.
  struct ShotOffer {
    float UpgradesHelper::*price;
    engine::Text* UpgradesHelper::*countText;
    engine::Text* UpgradesHelper::*priceText;
    void (UpgradesHelper::*buy)();
    void (AnalyticsScript::*bought)();
    const char* cardName;
    const char* titleKey;
  };
  static std::span<const ShotOffer> ShotOffers();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  struct Ladder;  // life or mana: the inventory field, the counter and the widgets
  Ladder LifeLadder();
  Ladder ManaLadder();
  void BuyLevel(const Ladder& l);
  void UpdateLevel(const Ladder& l);
  void BuyCharge(std::size_t shot);  // 0-based, a row of kOwnedShots
  void UpdateCharge(std::size_t shot);
  bool Pay(float price);
  void OpenShop();
  void ShowGold();
  void Pips(const std::vector<engine::Image*>& pips, float owned);
  std::string Language() const;

  InvHelper* _InvHelper = nullptr;
  AchivHelper* _AchivHelper = nullptr;
  MultPanel* _MultPanel = nullptr;
  AchivPanel* _AchivPanel = nullptr;
  MenuSetting* _MenuSetting = nullptr;
  AnalyticsScript* _analyticsScript = nullptr;
  std::string shownLanguage_;
};

}  // namespace game
