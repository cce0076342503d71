// The settings panel: the sound switch and its stored state, promo codes, links and their
// events, the advert consent, erasing progress, the account buttons and the menu sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_panels_fixture.h"

namespace game::testing {
namespace {

// Works the settings panel in a small menu world and checks the effects in the key-value store,
// the inventory, the audio and haptics state and the panel's own widgets. SetUp() builds the world
// and fills in the panel's widget fields but runs no frame, so a test that needs stored values
// writes them first and lets its first Frame() start the menu with them. Sign-in answers arrive
// separately, through gs.Update(0). The two tests of stored switches need no world and read a bare
// memory store.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.Build();
    MenuSetting& s = *m.setting;
    s.IfProComde = &m.tw.world->Create("IfProComde").Add<engine::InputField>();
    s.Audiotoggle = &m.tw.world->Create("Audiotoggle").Add<engine::Toggle>();
    s.Audiotoggle->SetIsOnWithoutNotify(true);  // the scene's value: sound on
    s.HapticsToggle = &m.tw.world->Create("HapticsToggle").Add<engine::Toggle>();
    s.HapticsToggle->SetIsOnWithoutNotify(true);
    // Created inactive, so an active panel later in a test means a reward was shown.
    s.NagradaPanel = &m.AddObject("NagradaPanel", false);
    s.PromoNagradaText = &m.AddText("PromoNagradaText");
    s.PromoNagradaImage = &m.tw.world->Create("PromoNagradaImage").Add<engine::Image>();
    s.Nagrada_Gold = {"gold_pile"};
    s.InstaButton = &m.AddButton("InstaButton");
    s.AccountText = &m.AddText("AccountText");
    s.LoginButton = &m.AddButton("LoginButton");
    s.LogoutButton = &m.AddButton("LogoutButton");
  }
  // Goes through the field's end-edit event rather than calling the check directly, so the wiring
  // from the input field to the panel is covered as well.
  void Type(const std::string& code) {
    m.setting->IfProComde->text = code;
    m.setting->IfProComde->EndEdit();
  }
  engine::KeyValueStore& store() { return m.tw.store; }

  MenuWorld m;
};

TEST_F(SettingsTest, FirstCodePaysOnceAndShowsTheReward) {
  m.tw.Frame();
  // Taken after the first frame, so the checks measure what the code adds and do not depend on the
  // starting amount.
  const float gold = m.inv->Gold;
  Type("MORVEL");
  EXPECT_EQ(m.inv->Gold, gold + 500);
  EXPECT_EQ(store().GetFloat("Gold"), gold + 500);
  EXPECT_EQ(store().GetFloat("Promo_MorvelAfloat"), 1);
  EXPECT_TRUE(m.setting->NagradaPanel->ActiveSelf());
  EXPECT_EQ(m.setting->PromoNagradaText->text, "+500");
  EXPECT_EQ(m.setting->PromoNagradaImage->sprite.name, "gold_pile");
  EXPECT_EQ(m.setting->AudioMenu->LastPlayed(), "gold_reward");
  // Closes the panel before the repeat; otherwise it would still be active from the first payment
  // and the check below could not tell whether the used code had opened it again.
  m.setting->NagradaPanelProv();
  Type("MORVEL");
  EXPECT_EQ(m.inv->Gold, gold + 500);
  EXPECT_FALSE(m.setting->NagradaPanel->ActiveSelf());
  // The second code (with letters beyond ASCII) pays on its own.
  Type("Skerrow-Ключ");
  // 1000 is 500 from each code: the repeated first code added nothing, and having used it does not
  // block the second.
  EXPECT_EQ(m.inv->Gold, gold + 1000);
  EXPECT_EQ(store().GetFloat("Promo_SkerrowDash"), 1);
}

TEST_F(SettingsTest, UsedCodeStaysUsedAfterARestartEvenWhenDamaged) {
  store().SetFloat("Promo_MorvelAfloat", 1);
  // A paid code stores the float 1, so a string here plays the damaged entry. It must still count
  // as used, or a damaged store would let the code pay again.
  store().SetString("Promo_SkerrowDash", "x");
  m.tw.Frame();
  const float gold = m.inv->Gold;
  Type("MORVEL");
  Type("Skerrow-Ключ");
  EXPECT_EQ(m.inv->Gold, gold);
}

TEST_F(SettingsTest, AnyOtherTextDoesNothing) {
  m.tw.Frame();
  const float gold = m.inv->Gold;
  // Near misses: wrong case, extra whitespace, a doubled code, a truncated one, a very long text
  // and bytes that are not valid UTF-8. The explicit length 7 keeps the embedded NUL and the
  // letters after it; built from the bare literal, the string would end at "MORV".
  const std::vector<std::string> wrong = {
      "", "morvel", "Morvel", "MORVEL ", " MORVEL", "MORVEL\n", "MORVELMORVEL", std::string("MORV\0EL", 7),
      "Skerrow-ключ", "Skerrow-Клю", std::string(100000, 'M'), "\x01\x7f\xff\xfe", "MORVEL\xd0"};
  // Nothing is reset between the texts, so a single match among them would show in the checks
  // after the loop.
  for (const std::string& code : wrong) m.setting->CheckPromoCode(code);
  EXPECT_EQ(m.inv->Gold, gold);
  EXPECT_FALSE(m.setting->NagradaPanel->ActiveSelf());
  EXPECT_FALSE(store().HasKey("Promo_MorvelAfloat"));
  EXPECT_FALSE(store().HasKey("Promo_SkerrowDash"));
}

TEST_F(SettingsTest, AnUnsetCodeNeverMatchesAnEmptyField) {
  m.tw.values = engine::SceneValues::FromJson({{"settings", {{"promo", {{"MorvelAfloat", ""}}}}}});
  m.tw.Frame();
  const float gold = m.inv->Gold;
  Type("");
  EXPECT_EQ(m.inv->Gold, gold);
}

TEST_F(SettingsTest, SoundOffPausesEverythingAndIsRemembered) {
  m.tw.Frame();
  m.setting->Audiotoggle->Click();
  EXPECT_TRUE(m.audio->Paused());
  EXPECT_EQ(store().KindOf("AudioPause"), engine::StoreKind::Int);
  // The stored value is the reverse of the switch: 1 means paused, 0 means sound on, while
  // AudioBool follows the switch itself.
  EXPECT_EQ(store().GetInt("AudioPause"), 1);
  EXPECT_FALSE(m.inv->AudioBool);
  m.setting->Audiotoggle->Click();
  EXPECT_FALSE(m.audio->Paused());
  EXPECT_EQ(store().GetInt("AudioPause"), 0);
  EXPECT_TRUE(m.inv->AudioBool);
}

TEST_F(SettingsTest, StoredSoundOffHoldsFromTheStart) {
  // Must be stored before the first frame: SetUp() left the toggle on, so finding it off
  // afterwards shows that the start applied the stored value.
  store().SetInt("AudioPause", 1);
  m.tw.Frame();
  EXPECT_FALSE(m.setting->Audiotoggle->IsOn());
  EXPECT_FALSE(m.inv->AudioBool);
  EXPECT_TRUE(m.audio->Paused());
}

// The result has three states: empty when the key is absent, true for a numeric zero of either
// kind, false for anything else. An empty optional does not equal false, so the checks against
// false also prove that a value was returned.
TEST(StoredSound, OnlyAReadableZeroIsOn) {
  engine::MemoryStore s;
  EXPECT_FALSE(InvHelper::StoredSoundOn(s).has_value());
  s.SetInt("AudioPause", 0);
  EXPECT_EQ(InvHelper::StoredSoundOn(s), true);
  s.SetFloat("AudioPause", 0);
  EXPECT_EQ(InvHelper::StoredSoundOn(s), true);
  for (int v : {1, 2, -1}) {
    s.SetInt("AudioPause", v);
    EXPECT_EQ(InvHelper::StoredSoundOn(s), false) << v;
  }
  // The text "0" is not read as a number, so it counts as sound off.
  s.SetString("AudioPause", "0");
  EXPECT_EQ(InvHelper::StoredSoundOn(s), false);
}

TEST_F(SettingsTest, HapticsSwitchIsAppliedAndRememberedApartFromTheSound) {
  m.tw.Frame();
  EXPECT_TRUE(m.tw.haptics.Enabled());
  m.setting->HapticsToggle->Click();
  EXPECT_FALSE(m.tw.haptics.Enabled());
  EXPECT_EQ(store().KindOf("Haptics"), engine::StoreKind::Int);
  // Here 1 means on and 0 off, the opposite of AudioPause.
  EXPECT_EQ(store().GetInt("Haptics"), 0);
  EXPECT_FALSE(m.audio->Paused()) << "the sound is not the vibration";
  // A pulse while switched off is dropped, not kept for later: after switching on and pulsing
  // again the count is 1, not 2.
  m.tw.haptics.Pulse(engine::Haptics::Moment::Win);
  EXPECT_EQ(m.tw.haptics.Pulses(), 0);
  m.setting->HapticsToggle->Click();
  EXPECT_TRUE(m.tw.haptics.Enabled());
  EXPECT_EQ(store().GetInt("Haptics"), 1);
  m.tw.haptics.Pulse(engine::Haptics::Moment::Win);
  EXPECT_EQ(m.tw.haptics.Pulses(), 1);
}

TEST_F(SettingsTest, StoredHapticsOffHoldsFromTheStart) {
  store().SetInt("Haptics", 0);
  m.tw.Frame();
  EXPECT_FALSE(m.setting->HapticsToggle->IsOn());
  EXPECT_FALSE(m.tw.haptics.Enabled());
  EXPECT_FALSE(m.audio->Paused());
}

// The fallback differs from the sound's: an absent key gives a plain true, and an unreadable one
// also leaves the vibration on, where the sound would be off.
TEST(StoredHaptics, OnUnlessAReadableZero) {
  engine::MemoryStore s;
  EXPECT_TRUE(InvHelper::StoredHapticsOn(s)) << "absent: on";
  s.SetInt("Haptics", 0);
  EXPECT_FALSE(InvHelper::StoredHapticsOn(s));
  s.SetFloat("Haptics", 0);
  EXPECT_FALSE(InvHelper::StoredHapticsOn(s));
  for (int v : {1, 2, -1}) {
    s.SetInt("Haptics", v);
    EXPECT_TRUE(InvHelper::StoredHapticsOn(s)) << v;
  }
  s.SetString("Haptics", "0");
  EXPECT_TRUE(InvHelper::StoredHapticsOn(s));
}

TEST_F(SettingsTest, GameLinksReportBeforeOpeningEvenWhenThePageCannotOpen) {
  m.tw.Frame();
  m.setting->MorvelLink();
  m.setting->WombatLink();  // not on the allowed list
  // Both events are sent although only one page opens below, so reporting does not depend on the
  // link being accepted.
  EXPECT_EQ(m.tw.analytics.DrainEvents(), (std::vector<std::string>{"MorvelLink", "WombatLink"}));
  EXPECT_EQ(m.links.Opened(), (std::vector<std::string>{"https://store.example/morvel"}));
  m.setting->Policy();  // no address configured
  auto log = m.tw.log.Drain();
  EXPECT_NE(std::find(log.begin(), log.end(), "link: refused https://store.example/wombat"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "link: no address for Policy"), log.end());
}

TEST_F(SettingsTest, FollowButtonCountsOnceAndCloses) {
  m.tw.Frame();
  m.setting->InstaClick();
  EXPECT_EQ(store().GetFloat("InstaCount"), 1);
  EXPECT_FALSE(m.setting->InstaButton->interactable);
  EXPECT_EQ(m.links.Opened(), (std::vector<std::string>{"https://photos.example/brickspell"}));
}

TEST_F(SettingsTest, AdvertConsentIsStored) {
  m.tw.Frame();
  m.setting->ADSclick();
  EXPECT_EQ(m.inv->ASDvalue, 1);
  EXPECT_EQ(store().GetFloat("ASDvalue"), 1);
}

// Saves a key as the game closes, as the sale offer does.
class QuitWriter : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(QuitWriter)
  void OnApplicationQuit() override { world().platform().store->SetString("GuaranteeSaleTime", "2026-03-01 12:00:00"); }
};

TEST_F(SettingsTest, CleanErasesEveryKeyAndQuits) {
  // One key of each kind, float, int and string, so an erase that missed a kind would leave
  // something behind.
  store().SetFloat("Gold", 999);
  store().SetInt("AudioPause", 1);
  store().SetString("ProfitChest", "1234");
  // Spawned before the frame so that it is live in the world when the quit callbacks run.
  m.tw.Spawn<QuitWriter>("SaleTimer");
  m.tw.Frame();
  m.setting->Clean();
  EXPECT_EQ(m.tw.store.Size(), 0u);
  EXPECT_TRUE(m.links.QuitRequested());
  // What is written after the erase, up to the quit callbacks, goes too.
  store().SetFloat("Total_Energy", 4);
  // This runs QuitWriter's callback, which writes a second key after Total_Energy. The store can
  // end empty only if these late writes are discarded too, not just those present when Clean() was
  // called.
  m.tw.world->Quit();
  EXPECT_EQ(m.tw.store.Size(), 0u);
}

TEST_F(SettingsTest, SignInShowsItsStateAndCanBeRefused) {
  m.tw.Frame();
  // The prepared result serves one attempt, so it has to be set again before the next refusal.
  m.gs.SetNextSignInResult(false);  // the silent sign-in of the start
  m.gs.Update(0);
  m.tw.Frame();
  EXPECT_EQ(m.setting->AccountText->text, "Not signed in");
  // Discards what the silent attempt logged, leaving only the two requested sign-ins for the log
  // check further down.
  m.tw.log.Drain();
  m.gs.SetNextSignInResult(false);
  m.setting->GoogleLogin();
  // A frame without gs.Update() keeps the request unanswered, which is the only moment the waiting
  // text can be seen.
  m.tw.Frame();
  EXPECT_EQ(m.setting->AccountText->text, "Signing in...");
  m.gs.Update(0);
  m.tw.Frame();
  EXPECT_EQ(m.setting->AccountText->text, "Not signed in");
  // No refusal is prepared this time, so the attempt succeeds.
  m.setting->GoogleLogin();
  m.gs.Update(0);
  m.tw.Frame();
  EXPECT_EQ(m.setting->AccountText->text, "Signed in");
  EXPECT_FALSE(m.setting->LoginButton->object().ActiveSelf());
  EXPECT_TRUE(m.setting->LogoutButton->object().ActiveSelf());
  EXPECT_EQ(m.tw.log.Drain(), (std::vector<std::string>{"Failed", "Logged in"}));
  m.setting->ShowAchievsUI();
  EXPECT_TRUE(m.gs.AchievementsScreenRequested());
  m.setting->GoogleLogout();
  m.tw.Frame();
  EXPECT_FALSE(m.gs.IsAuthenticated());
  EXPECT_EQ(m.setting->AccountText->text, "Not signed in");
}

TEST_F(SettingsTest, SilentSignInAsksNothingWhenAlreadySignedIn) {
  m.tw.Frame();
  m.gs.Update(0);  // the start's silent sign-in succeeds
  ASSERT_TRUE(m.gs.IsAuthenticated());
  // Emptied after the first sign-in, so any entry found at the end would come from the second
  // Login().
  m.tw.log.Drain();
  m.inv->Login();
  m.gs.Update(0);
  EXPECT_TRUE(m.tw.log.Drain().empty());
}

TEST_F(SettingsTest, MenuStartSetsTheTimeScaleToOne) {
  // Set after the world is built and before its first frame, so the 1 found below must come from
  // the menu's start and not from the world's initial value.
  m.tw.world->SetTimeScale(0);
  m.tw.Frame();
  EXPECT_EQ(m.tw.world->TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game::testing
