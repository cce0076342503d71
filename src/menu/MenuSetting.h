// The settings panel of the menu: the sound switch (remembered as "AudioPause") and the
// haptics switch beside it ("Haptics"), the promo codes that pay gold once each, the maker's
// pages and the other games' store pages (each through the allow-listed link opener), the
// advert consent, erasing all progress, and the game-service account (sign in, sign out,
// the service's achievements screen). It also plays the menu's three reward sounds for the
// other panels, so it lives on an object that is active while the panel is closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;
class AnalyticsScript;

class MenuSetting : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MenuSetting)

  // Scene references.
  engine::InputField* IfProComde = nullptr;
  engine::Toggle* Audiotoggle = nullptr;
  engine::Toggle* HapticsToggle = nullptr;  // vibration on moments of note, stored as "Haptics"
  engine::GameObject* DeletePanel = nullptr;
  engine::Text* PromoNagradaText = nullptr;
  engine::GameObject* PromoPanel = nullptr;
  engine::Image* PromoNagradaImage = nullptr;
  engine::Sprite Nagrada_Gold;
  engine::GameObject* NagradaPanel = nullptr;
  engine::Button* InstaButton = nullptr;
  engine::Button* TwitterButton = nullptr;
  engine::AudioSource* AudioMenu = nullptr;
  // The account state line and the two account buttons (shown as the state allows).
  engine::Text* AccountText = nullptr;
  engine::Button* LoginButton = nullptr;
  engine::Button* LogoutButton = nullptr;
  engine::Button* AchievsButton = nullptr;
  // The advert consent button; closed once the consent is given.
  engine::Button* ADSButton = nullptr;

  // Clips (scene values).
  std::string GoldReward = "gold_reward";
  std::string SpinReward = "spin_reward";
  std::string BuyEffect = "buy_effect";

  // Stored flags.
  float Promo_MorvelAfloat = 0;
  float Promo_SkerrowDash = 0;
  float InstaCount = 0;
  float TwitterCount = 0;
  // Gold paid by each promo code (scene value).
  float PromoGold = 500;

  void Mute();
  // Applies the haptics switch and stores it.
  void SetHaptics();
  void ProCodeProverka();
  // The check itself, for the field's end-edit listener and tests.
  void CheckPromoCode(std::string_view code);

  void GoldRewardSound();
  void SpinRewardSound();
  void BuyEffectSound();

  void InstaClick();
  void TwitterClick();
  void Google();
  void Twitter();
  void YouTube();
  void Instagram();
  void Policy();
  void Patreon();
  void MorvelLink();
  void SkerrowLink();
  void WombatLink();
  void ADSclick();

  void NagradaPanelProv();
  void PromoPanelProv();
  void DeletePanelProv();
  // Deletes every stored key in one go and asks the application to quit.
  void Clean();

  // Game-service account.
  void GoogleLogin();
  void GoogleLogout();
  void ShowAchievsUI();

  // The address of a page by its settings name ("Instagram", "SkerrowDash", ...), empty if
  // none is configured.
  std::string PageAddress(std::string_view page) const;

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void OpenPage(std::string_view page);
  void PlayClip(const std::string& clip);
  bool RedeemOnce(std::string_view code, std::string_view settingName, float& flag, std::string_view key);
  void ShowAccount();

  InvHelper* _invHelper = nullptr;
  AnalyticsScript* _analyticsScript = nullptr;
  std::shared_ptr<bool> signingIn_;  // true while a sign-in request waits for its answer
};

}  // namespace game
