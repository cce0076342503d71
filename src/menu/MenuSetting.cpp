/*
 * Runs the settings screen between its widgets, the key-value store and the platform services.
 * Start brings in the stored state and connects the listeners; from then on a change of a switch
 * is applied and stored at once, while Update polls the account state every frame. A promo code
 * travels from the field through CheckPromoCode to RedeemOnce, and page buttons end in OpenPage,
 * which turns a settings name into an address. Widgets and most services may be null and are
 * tested before use, but the store and the settings values are used directly and must exist.
 */
#include "menu/MenuSetting.h"

#include <memory>
#include <optional>

#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/services/game_services.h"
#include "platform/services/haptics.h"
#include "platform/services/system_links.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"
#include "services/AnalyticsScript.h"

namespace game {

namespace {

// With no stored key the field keeps the value it already has.
void LoadFlag(engine::KeyValueStore& store, std::string_view key, float& field) {
  if (store.HasKey(key)) field = store.GetFloat(key, field);
}

// A promo flag is written only when its code pays: one of another kind counts as used,
// so a damaged store never pays a code twice.
void LoadUsedFlag(engine::KeyValueStore& store, std::string_view key, float& field) {
  if (!store.HasKey(key)) return;
  // A stored number is taken as it is, so 0 still leaves the code open. Text, or a number that
  // cannot be read, ends as 1 and closes it.
  field = store.KindOf(key) == engine::StoreKind::Text ? 1.0f : store.GetFloat(key, 1.0f);
}

void Flip(engine::GameObject* panel) {
  // Works on the object's own flag, not on whether its parents are visible, so a panel under a
  // hidden parent still flips.
  if (panel) panel->SetActive(!panel->ActiveSelf());
}

std::string Tr(const engine::World& w, std::string_view key, std::string_view fallback) {
  // The fallback serves only when there is no localization service at all; with one, its answer is
  // used even for an unknown key.
  auto* l10n = w.platform().l10n;
  return l10n ? l10n->Get(key) : std::string(fallback);
}

}  // namespace

void MenuSetting::Start() {
  world().SetTimeScale(1.0f);
  _invHelper = world().FindObjectOfType<InvHelper>();
  _analyticsScript = world().FindObjectOfType<AnalyticsScript>();
  auto& store = *world().platform().store;
  LoadFlag(store, "InstaCount", InstaCount);
  LoadFlag(store, "TwitterCount", TwitterCount);

  // The toggle runs Mute only when its value really changes; Mute applies the pause.
  if (Audiotoggle) Audiotoggle->AddListener([this](bool) { Mute(); });
  // An empty optional means nothing was stored, and the toggle and AudioBool keep their scene
  // values. AudioBool is set here as well because Mute does not run when the toggle already has
  // the stored value.
  if (std::optional<bool> on = InvHelper::StoredSoundOn(store)) {
    if (Audiotoggle) Audiotoggle->SetIsOn(*on);
    if (_invHelper) _invHelper->AudioBool = *on;
  }
  if (HapticsToggle) {
    // Set without notice, and before the listener is added, so loading the switch does not write
    // the same setting back.
    HapticsToggle->SetIsOnWithoutNotify(InvHelper::StoredHapticsOn(store));
    HapticsToggle->AddListener([this](bool) { SetHaptics(); });
  }
  LoadUsedFlag(store, "Promo_MorvelAfloat", Promo_MorvelAfloat);
  LoadUsedFlag(store, "Promo_SkerrowDash", Promo_SkerrowDash);

  if (ADSButton && _invHelper && _invHelper->ASDvalue != 0) ADSButton->interactable = false;
  // The listener ignores the text it is given, as ProCodeProverka reads the field itself.
  if (IfProComde) IfProComde->AddEndEditListener([this](const std::string&) { ProCodeProverka(); });
  // Fills in the account line and buttons before the first Update.
  ShowAccount();
}

// Polled because the sign-in handler never touches the widgets; a finished sign-in or sign-out
// shows up here on the next frame.
void MenuSetting::Update() { ShowAccount(); }

void MenuSetting::Mute() {
  // Applies the toggle's present state rather than flipping anything, so repeated calls are
  // harmless. Without a toggle, sound counts as on.
  const bool on = Audiotoggle ? Audiotoggle->IsOn() : true;
  if (auto* audio = world().platform().audio) audio->SetPaused(!on);
  // The stored value is the reverse of the switch: sound on writes 0, sound off writes 1.
  world().platform().store->SetInt("AudioPause", on ? 0 : 1);
  if (_invHelper) _invHelper->AudioBool = on;
}

void MenuSetting::SetHaptics() {
  const bool on = HapticsToggle ? HapticsToggle->IsOn() : true;
  if (auto* haptics = world().platform().haptics) haptics->SetEnabled(on);
  // Unlike "AudioPause" this one is not reversed: 1 means on.
  world().platform().store->SetInt(InvHelper::kHapticsKey, on ? 1 : 0);
}

// Without a field an empty code is checked, which RedeemOnce refuses.
void MenuSetting::ProCodeProverka() { CheckPromoCode(IfProComde ? std::string_view(IfProComde->text) : ""); }

void MenuSetting::CheckPromoCode(std::string_view code) {
  // Both codes are tried on every entry, so their configured texts must differ: one text shared by
  // both would pay twice.
  RedeemOnce(code, "promo.MorvelAfloat", Promo_MorvelAfloat, "Promo_MorvelAfloat");
  RedeemOnce(code, "promo.SkerrowDash", Promo_SkerrowDash, "Promo_SkerrowDash");
}

// The whole text must equal the configured code, byte for byte. An unset or empty code
// never matches, so an empty field can never pay.
bool MenuSetting::RedeemOnce(std::string_view code, std::string_view settingName, float& flag,
                             std::string_view key) {
  const std::string wanted = world().platform().values->SettingText(settingName);
  if (wanted.empty() || code != wanted || flag != 0) return false;
  // The code is marked as used, in memory and in the store, before the gold is added, so a
  // repeated call finds it spent. With PromoGold at 500 the first entry turns the flag from 0 to 1
  // and adds 500; the second stops at the test above and changes nothing.
  flag = 1;
  auto& store = *world().platform().store;
  store.SetFloat(key, flag);
  if (_invHelper) _invHelper->Add(&InvHelper::Gold, PromoGold);
  if (NagradaPanel) NagradaPanel->SetActive(true);
  // The saturating cast keeps a float too large for an int within range, where a plain cast would
  // be undefined.
  if (PromoNagradaText) PromoNagradaText->text = engine::FormatNumber(engine::SaturatingCast<int>(PromoGold), "+#");
  if (PromoNagradaImage) PromoNagradaImage->sprite = Nagrada_Gold;
  GoldRewardSound();
  return true;
}

void MenuSetting::PlayClip(const std::string& clip) {
  // All three reward sounds share this one source, so each call replaces the clip set by the one
  // before.
  if (!AudioMenu) return;
  AudioMenu->clip = clip;
  AudioMenu->Play();
}

void MenuSetting::GoldRewardSound() { PlayClip(GoldReward); }
void MenuSetting::SpinRewardSound() { PlayClip(SpinReward); }
void MenuSetting::BuyEffectSound() { PlayClip(BuyEffect); }

std::string MenuSetting::PageAddress(std::string_view page) const {
  // "Instagram" is looked up as "links.Instagram".
  return world().platform().values->SettingText("links." + std::string(page));
}

// A page that cannot be opened is only logged by the opener; the game runs on.
void MenuSetting::OpenPage(std::string_view page) {
  std::string url = PageAddress(page);
  auto* links = world().platform().links;
  // A missing address and a missing opener end the same way, with one log line and no page.
  if (url.empty() || !links) {
    if (auto* log = world().platform().log) log->Write("link: no address for " + std::string(page));
    return;
  }
  links->Open(url);
}

void MenuSetting::InstaClick() {
  // Set to 1 rather than counted up, and stored before the page is tried, so the visit is
  // remembered even if nothing opens.
  InstaCount = 1;
  world().platform().store->SetFloat("InstaCount", InstaCount);
  if (InstaButton) InstaButton->interactable = false;
  OpenPage("Instagram");
}

void MenuSetting::TwitterClick() {
  TwitterCount = 1;
  world().platform().store->SetFloat("TwitterCount", TwitterCount);
  if (TwitterButton) TwitterButton->interactable = false;
  OpenPage("Twitter");
}

void MenuSetting::Google() { OpenPage("Google"); }
// Opens the same page as TwitterClick but leaves the stored flag and the button alone.
void MenuSetting::Twitter() { OpenPage("Twitter"); }
void MenuSetting::YouTube() { OpenPage("YouTube"); }
void MenuSetting::Instagram() { OpenPage("Instagram"); }
void MenuSetting::Policy() { OpenPage("Policy"); }
void MenuSetting::Patreon() { OpenPage("Patreon"); }

// The event goes out before the page opens, so it counts even when the page cannot open.
void MenuSetting::MorvelLink() {
  if (_analyticsScript) _analyticsScript->MorvelLink();
  OpenPage("MorvelAfloat");
}
void MenuSetting::SkerrowLink() {
  if (_analyticsScript) _analyticsScript->SkerrowLink();
  OpenPage("SkerrowDash");
}
void MenuSetting::WombatLink() {
  if (_analyticsScript) _analyticsScript->WombatLink();
  OpenPage("Wombat");
}

void MenuSetting::ADSclick() {
  // With no InvHelper there is nowhere to keep the consent, so the button stays usable.
  if (!_invHelper) return;
  _invHelper->ASDvalue = 1;
  _invHelper->Save(&InvHelper::ASDvalue);
  if (ADSButton) ADSButton->interactable = false;
}

void MenuSetting::NagradaPanelProv() { Flip(NagradaPanel); }
void MenuSetting::PromoPanelProv() { Flip(PromoPanel); }
void MenuSetting::DeletePanelProv() { Flip(DeletePanel); }

// One delete of every key, committed with this frame in one transaction, then the quit
// request: a kill at any moment leaves either the whole store or an erased one. The world
// erases once more as it quits, after every quit callback, so nothing written after this
// (the rest of the frame, a behaviour saving as the game closes) survives.
void MenuSetting::Clean() {
  const engine::Platform& p = world().platform();
  p.store->DeleteAll();
  // Must go with the delete above: on its own, DeleteAll would not cover keys written between now
  // and the quit.
  world().EraseStoreOnQuit();
  if (p.log) p.log->Write("settings: progress erased");
  if (p.links) p.links->RequestQuit();
}

void MenuSetting::GoogleLogin() {
  engine::GameServicesClient* gs = world().platform().gameServices;
  // No request is made before the service is ready or when the player is already signed in.
  if (!gs || !gs->Initialized() || gs->IsAuthenticated()) return;
  engine::Log* log = world().platform().log;
  // The handler may run after this object is gone (a scene change): it touches only the log
  // and the shared "waiting" flag.
  auto waiting = std::make_shared<bool>(true);
  // Every request gets its own flag and this member follows the latest, so a late answer to an
  // older request cannot end the newer one's waiting state.
  signingIn_ = waiting;
  gs->ManualAuthenticate([log, waiting](bool ok) {
    *waiting = false;
    if (log) log->Write(ok ? "Logged in" : "Failed");
  });
}

void MenuSetting::GoogleLogout() {
  if (engine::GameServicesClient* gs = world().platform().gameServices) gs->SignOut();
}

void MenuSetting::ShowAchievsUI() {
  if (engine::GameServicesClient* gs = world().platform().gameServices) gs->ShowAchievementsUI();
}

void MenuSetting::ShowAccount() {
  engine::GameServicesClient* gs = world().platform().gameServices;
  const bool in = gs && gs->IsAuthenticated();
  // Null before the first request, and pointing to false once the answer has come, whether it
  // succeeded or not.
  const bool waiting = signingIn_ && *signingIn_;
  if (AccountText) {
    // Being signed in wins over waiting. A failed attempt clears the waiting flag and so falls
    // through to the signed-out text.
    AccountText->text = in        ? Tr(world(), "Settings.SignedIn", "Signed in")
                        : waiting ? Tr(world(), "Settings.SigningIn", "Signing in...")
                                     : Tr(world(), "Settings.SignedOut", "Not signed in");
  }
  // Exactly one of sign in and sign out is active at a time, while the achievements button stays
  // in place and is only made unusable.
  if (LoginButton) LoginButton->object().SetActive(!in);
  if (LogoutButton) LogoutButton->object().SetActive(in);
  if (AchievsButton) AchievsButton->interactable = in;
}

void MenuSetting::Describe(engine::Inspector& in) {
  in.Field("Promo_MorvelAfloat", Promo_MorvelAfloat);
  in.Field("Promo_SkerrowDash", Promo_SkerrowDash);
  in.Field("InstaCount", InstaCount);
  in.Field("TwitterCount", TwitterCount);
  in.Field("PromoGold", PromoGold, {0, 1000000});
  in.Field("GoldReward", GoldReward);
  in.Field("SpinReward", SpinReward);
  in.Field("BuyEffect", BuyEffect);
  in.Op("Mute", [this] { Mute(); });
  in.Op("SetHaptics", [this] { SetHaptics(); });
  in.Op("ProCodeProverka", [this] { ProCodeProverka(); });
  in.Op("GoldRewardSound", [this] { GoldRewardSound(); });
  in.Op("SpinRewardSound", [this] { SpinRewardSound(); });
  in.Op("BuyEffectSound", [this] { BuyEffectSound(); });
  in.Op("InstaClick", [this] { InstaClick(); });
  in.Op("TwitterClick", [this] { TwitterClick(); });
  in.Op("Google", [this] { Google(); });
  in.Op("Twitter", [this] { Twitter(); });
  in.Op("YouTube", [this] { YouTube(); });
  in.Op("Instagram", [this] { Instagram(); });
  in.Op("Policy", [this] { Policy(); });
  in.Op("Patreon", [this] { Patreon(); });
  in.Op("MorvelLink", [this] { MorvelLink(); });
  in.Op("SkerrowLink", [this] { SkerrowLink(); });
  in.Op("WombatLink", [this] { WombatLink(); });
  in.Op("ADSclick", [this] { ADSclick(); });
  in.Op("NagradaPanelProv", [this] { NagradaPanelProv(); });
  in.Op("PromoPanelProv", [this] { PromoPanelProv(); });
  in.Op("DeletePanelProv", [this] { DeletePanelProv(); });
  // Runs the real erase and quit request, with no question asked first.
  in.Op("Clean", [this] { Clean(); });
  in.Op("GoogleLogin", [this] { GoogleLogin(); });
  in.Op("GoogleLogout", [this] { GoogleLogout(); });
  in.Op("ShowAchievsUI", [this] { ShowAchievsUI(); });
}

}  // namespace game
