// The settings panel: sound and vibration, the game-service account, promo codes, the
// language, the follow buttons, the maker's pages, the advert consent and erasing progress,
// with three small panels of its own on top (the promo code, its reward and the erase
// confirmation). MenuSetting sits on its own object outside the panel: it applies the sound
// setting and plays the menu's reward sounds while the panel is closed.
#include <string>

#include "menu/LanguageChoice.h"
#include "menu/MenuPanels.h"
#include "menu/MenuSetting.h"
#include "menu/PanelArt.h"
#include "menu/PanelKit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

constexpr float kRowW = 900.0f, kRowH = 150.0f;
// Taller than the other tall cards: nine rows of finger-sized targets, each 24 units
// (8 dp on the smallest phone) clear of the next.
constexpr Vec2 kCard{980.0f, 1640.0f};
constexpr float kPitch = panel::kTouch + 24.0f;
// The rows from the top, under the close button at 1700.
constexpr float kSoundY = 1700.0f - kPitch, kAccountY = kSoundY - kPitch, kPromoY = kAccountY - kPitch,
                kLanguageY = kPromoY - kPitch;
constexpr float kFollowY = kLanguageY - 110.0f, kWideY = kLanguageY - kPitch - 40.0f;
constexpr float kLinksY = kWideY - 172.0f;  // the link buttons are 150 high
constexpr float kAdsY = kLinksY - 171.0f, kDeleteY = kAdsY - kPitch, kVersionY = 190.0f;

// A plate with an icon and a label on its left; `labelDy` lifts the label for a second line.
GameObject& Row(World& w, GameObject& card, const std::string& name, float y, const std::string& icon,
                const std::string& key, float labelDy = 0.0f, float labelW = 460.0f) {
  // Positions are panel coordinates even for nested objects: the icon, a child of the row, gets x
  // 160 and the row's own y, not an offset from the row's centre.
  GameObject& row = screen::Picture(w, name, &card, {540.0f, y}, {kRowW, kRowH}, "panel_row").object();
  screen::Picture(w, "Icon", &row, {160.0f, y}, {96.0f, 96.0f}, icon);
  // The centre moves with the width so that the left edge stays at x 210: width 460 gives centre
  // 440, width 340 gives centre 380.
  auto& label = panel::LocalLabel(w, "Label", &row, {210.0f + labelW * 0.5f, y + labelDy}, {labelW, 60.0f}, 40.0f, key);
  label.align = engine::Align::Left;
  return row;
}

// The kit's caption size suits wide buttons; row buttons take a smaller one.
engine::Button& Captioned(engine::Button& b, float fontSize) {
  // Looks at direct children only, so a text nested deeper keeps its size. Returning the same
  // button lets callers store its address or chain AddListener.
  for (GameObject* c : b.object().Children())
    if (auto* t = c->Get<engine::Text>()) t->fontSize = fontSize;
  return b;
}

// A button with an icon and a localized caption under it, both inside the button.
engine::Button& IconButton(World& w, const std::string& name, GameObject& parent, Vec2 at, Vec2 size,
                           const std::string& icon, const std::string& key, Color colour) {
  auto& look = screen::Picture(w, name, &parent, at, size, "menu_button", colour);
  auto& b = look.object().Add<engine::Button>();
  // Only the touch area is raised to the minimum; the picture keeps the size asked for.
  // Neighbouring buttons therefore need spacing that suits the touch area as well as the art.
  b.size = {std::max(size.x, panel::kTouch), std::max(size.y, panel::kTouch)};
  screen::Picture(w, "Icon", &look.object(), at + Vec2{0.0f, 18.0f}, {64.0f, 64.0f}, icon);
  // The caption box is 16 narrower than the button, 8 on each side: a button 170 wide leaves 154
  // for the text.
  panel::LocalLabel(w, "Caption", &look.object(), at + Vec2{0.0f, -42.0f}, {size.x - 16.0f, 40.0f}, 28.0f, key);
  return b;
}

// A button with an icon on its left and the caption beside it.
engine::Button& WideButton(World& w, const std::string& name, GameObject& parent, Vec2 at, Vec2 size,
                           const std::string& icon, const std::string& key, Color colour) {
  auto& look = screen::Picture(w, name, &parent, at, size, "menu_button", colour);
  auto& b = look.object().Add<engine::Button>();
  b.size = {std::max(size.x, panel::kTouch), std::max(size.y, panel::kTouch)};
  // The icon at the left end, the caption in a box of its own from past the icon to the
  // right end, so that a long word shrinks inside it instead of running into the icon.
  constexpr float kIconX = 70.0f, kIcon = 72.0f, kGap = 16.0f, kRightInset = 24.0f;
  const float left = at.x - size.x * 0.5f;
  screen::Picture(w, "Icon", &look.object(), {left + kIconX, at.y}, {kIcon, kIcon}, icon);
  const float captionLeft = left + kIconX + kIcon * 0.5f + kGap;
  const float captionWidth = left + size.x - kRightInset - captionLeft;
  panel::LocalLabel(w, "Caption", &look.object(), {captionLeft + captionWidth * 0.5f, at.y}, {captionWidth, 60.0f}, 40.0f,
                    key);
  return b;
}

// Builds and wires only: the field and the panel are handed to m through its pointers, and
// checking the typed code is left to its handler.
void PromoPanel(World& w, GameObject& settings, MenuSetting& m) {
  GameObject& p = panel::Make(w, "PromoPanel", settings);
  auto& card = panel::TitledCard(w, p, {860.0f, 660.0f}, "Settings.PromoTitle").object();
  panel::LocalLabel(w, "Hint", &card, {540.0f, 1075.0f}, {760.0f, 100.0f}, 36.0f, "Settings.PromoHint", col::kPale);
  // This object is created bare rather than through the kit, so its position and touch size have
  // to be set by hand.
  auto& field = w.Create("IfProComde", &card).Add<engine::InputField>();
  field.object().SetPosition({540.0f, 960.0f});
  field.size = {700.0f, panel::kTouch};
  field.maxLength = 32;
  auto& apply = panel::TextButton(w, "ApplyButton", &card, {540.0f, 790.0f}, {380.0f, panel::kTouch},
                                  "Settings.Apply", col::kGreen);
  apply.AddListener([&m] { m.ProCodeProverka(); });
  m.IfProComde = &field;
  m.PromoPanel = &p;
}

// The picture and the amount are created empty; m receives pointers to both, along with the gold
// sprite, so the content can be set when there is a reward to show.
void RewardPanel(World& w, GameObject& settings, MenuSetting& m) {
  GameObject& p = panel::Make(w, "NagradaPanel", settings);
  auto& card = panel::Card(w, p, {720.0f, 700.0f}).object();
  panel::Title(w, card, "Settings.RewardTitle").size.x = 640.0f;
  m.PromoNagradaImage = &screen::Picture(w, "PromoNagradaImage", &card, {540.0f, 1010.0f}, {220.0f, 220.0f}, "");
  m.Nagrada_Gold = {"gold_pile"};
  m.PromoNagradaText = &screen::Label(w, "PromoNagradaText", &card, {540.0f, 850.0f}, {500.0f, 90.0f}, 80.0f, "",
                                      col::kGold);
  auto& ok = panel::TextButton(w, "OkButton", &card, {540.0f, 715.0f}, {320.0f, panel::kTouch}, "Settings.Ok",
                               col::kGreen);
  ok.AddListener([&m] { m.NagradaPanelProv(); });
  m.NagradaPanel = &p;
}

void DeletePanel(World& w, GameObject& settings, MenuSetting& m) {
  GameObject& p = panel::Make(w, "DeletePanel", settings);
  auto& card = panel::Card(w, p, {900.0f, 720.0f}).object();
  panel::Title(w, card, "Settings.EraseTitle").size.x = 820.0f;  // no close button: the title takes the band
  // Where quitting starts the game afresh (the browser), the warning says so.
  panel::LocalLabel(w, "Warning", &card, {540.0f, 1000.0f}, {780.0f, 200.0f}, 40.0f,
                    w.platform().quitRestarts ? "Settings.EraseTextRestart" : "Settings.EraseText", col::kPale);
  auto& cancel = panel::TextButton(w, "CancelButton", &card, {320.0f, 750.0f}, {340.0f, panel::kTouch},
                                   "Settings.Cancel", col::kBlue);
  cancel.AddListener([&m] { m.DeletePanelProv(); });
  auto& erase = panel::TextButton(w, "EraseButton", &card, {760.0f, 750.0f}, {340.0f, panel::kTouch},
                                  "Settings.Erase", col::kRed);
  erase.AddListener([&m] { m.Clean(); });
  m.DeletePanel = &p;
}

}  // namespace

void BuildSettingPanel(World& w, GameObject& panel) {
  if (auto* art = w.platform().art) RegisterPanelArt(*art);
  GameObject& holder = w.Create("MenuSetting");
  auto& m = holder.Add<MenuSetting>();
  m.AudioMenu = &w.Create("MenuSoundSource", &holder).Add<engine::AudioSource>();

  auto& card = panel::TitledCard(w, panel, kCard, "Menu.Settings").object();

  // Sound and vibration share the first row: two switches of the same kind side by side.
  GameObject& sound = Row(w, card, "SoundRow", kSoundY, "icon_sound", "Settings.Sound", 0.0f, 190.0f);
  auto& toggle = w.Create("Audiotoggle", &sound).Add<engine::Toggle>();
  toggle.object().SetPosition({470.0f, kSoundY});
  toggle.size = {150.0f, panel::kTouch};
  toggle.SetIsOnWithoutNotify(true);
  m.Audiotoggle = &toggle;
  auto& feel = panel::LocalLabel(w, "HapticsLabel", &sound, {695.0f, kSoundY}, {270.0f, 60.0f}, 36.0f,
                                 "Settings.Haptics");
  feel.align = engine::Align::Left;
  auto& haptics = w.Create("HapticsToggle", &sound).Add<engine::Toggle>();
  haptics.object().SetPosition({900.0f, kSoundY});
  haptics.size = {150.0f, panel::kTouch};
  haptics.SetIsOnWithoutNotify(true);
  m.HapticsToggle = &haptics;

  // The row's two lines end 16 units short of the sign-in button, also when larger text fills them.
  GameObject& account = Row(w, card, "AccountRow", kAccountY, "icon_person", "Settings.Account", 30.0f, 324.0f);
  auto& state = screen::Label(w, "AccountText", &account, {372.0f, kAccountY - 32.0f}, {324.0f, 50.0f}, 32.0f, "",
                              col::kPale);
  state.align = engine::Align::Left;
  m.AccountText = &state;
  m.LoginButton = &Captioned(panel::TextButton(w, "LoginButton", &account, {665.0f, kAccountY},
                                               {230.0f, panel::kTouch}, "Settings.SignIn", col::kGreen),
                             40.0f);
  m.LoginButton->AddListener([&m] { m.GoogleLogin(); });
  m.LogoutButton = &Captioned(panel::TextButton(w, "LogoutButton", &account, {665.0f, kAccountY},
                                                {230.0f, panel::kTouch}, "Settings.SignOut", col::kBlue),
                              40.0f);
  m.LogoutButton->AddListener([&m] { m.GoogleLogout(); });
  m.AchievsButton = &IconButton(w, "AchievsButton", account, {895.0f, kAccountY}, {170.0f, panel::kTouch},
                                "icon_trophy", "Settings.Trophies", col::kViolet);
  m.AchievsButton->AddListener([&m] { m.ShowAchievsUI(); });

  GameObject& promo = Row(w, card, "PromoRow", kPromoY, "icon_ticket", "Settings.Promo");
  Captioned(panel::TextButton(w, "PromoButton", &promo, {840.0f, kPromoY}, {240.0f, panel::kTouch}, "Settings.Enter",
                              col::kGold),
            44.0f)
      .AddListener([&m] { m.PromoPanelProv(); });

  // The language, applied at once: the button names the language in use in its own words
  // and steps to the next one shipped.
  GameObject& language = Row(w, card, "LanguageRow", kLanguageY, "icon_globe", "Settings.Language", 0.0f, 380.0f);
  Captioned(panel::TextButton(w, "LanguageButton", &language, {820.0f, kLanguageY}, {280.0f, panel::kTouch},
                              "Language.Name", col::kBlue),
            40.0f)
      .AddListener([&w] { ChooseLanguage(w, NextLanguage(CurrentLanguage(w))); });

  panel::LocalLabel(w, "FollowTitle", &card, {540.0f, kFollowY}, {860.0f, 56.0f}, 40.0f, "Settings.Follow", col::kGold);
  m.InstaButton = &WideButton(w, "InstaButton", card, {316.0f, kWideY}, {424.0f, panel::kTouch}, "icon_camera",
                              "Settings.Photos", Color::RGB(0xE0457B));
  m.InstaButton->AddListener([&m] { m.InstaClick(); });
  m.TwitterButton = &WideButton(w, "TwitterButton", card, {764.0f, kWideY}, {424.0f, panel::kTouch}, "icon_bubble",
                                "Settings.News", col::kBlue);
  m.TwitterButton->AddListener([&m] { m.TwitterClick(); });

  struct Link {
    const char* name;
    const char* icon;
    const char* key;
    void (MenuSetting::*open)();
  };
  const Link links[] = {{"GoogleButton", "icon_bag", "Settings.Store", &MenuSetting::Google},
                        {"YouTubeButton", "icon_play", "Settings.Video", &MenuSetting::YouTube},
                        {"PatreonButton", "icon_patron", "Settings.Support", &MenuSetting::Patreon},
                        {"PolicyButton", "icon_policy", "Settings.Privacy", &MenuSetting::Policy}};
  for (std::size_t i = 0; i < std::size(links); ++i) {
    const float x = 204.0f + 224.0f * static_cast<float>(i);
    IconButton(w, links[i].name, card, {x, kLinksY}, {200.0f, 150.0f}, links[i].icon, links[i].key, col::kNight)
        .AddListener([&m, open = links[i].open] { (m.*open)(); });
  }

  GameObject& ads = Row(w, card, "AdsRow", kAdsY, "icon_play", "Settings.Ads");
  m.ADSButton = &Captioned(panel::TextButton(w, "ADSButton", &ads, {840.0f, kAdsY}, {240.0f, panel::kTouch},
                                             "Settings.Allow", col::kGreen),
                           34.0f);
  m.ADSButton->AddListener([&m] { m.ADSclick(); });

  // The comfort panel's button shares the last row with erasing progress.
  GameObject& comfort = BuildComfortPanel(w, panel);
  WideButton(w, "ComfortButton", card, {265.0f, kDeleteY}, {380.0f, panel::kTouch}, "icon_comfort",
             "Settings.Comfort", col::kViolet)
      .AddListener([&comfort] { comfort.SetActive(true); });
  Captioned(WideButton(w, "DeleteButton", card, {735.0f, kDeleteY}, {500.0f, panel::kTouch}, "icon_bin",
                       "Settings.EraseButton", col::kRed),
            32.0f)
      .AddListener([&m] { m.DeletePanelProv(); });
  screen::Label(w, "Version", &card, {540.0f, kVersionY}, {600.0f, 40.0f}, 28.0f, "Brickspell 0.1", col::kPale)
      .outline = Color::RGB(0, 0.0f);

  // The speaker shows the sound's state, crossed out while muted (the toggle's listeners
  // also run when the stored setting is applied at start).
  for (GameObject* c : sound.Children())
    if (c->Name() == "Icon")
      if (auto* icon = c->Get<engine::Image>())
        m.Audiotoggle->AddListener([icon](bool on) { icon->sprite = {on ? "icon_sound" : "icon_sound_off"}; });

  PromoPanel(w, panel, m);
  RewardPanel(w, panel, m);
  DeletePanel(w, panel, m);
}

}  // namespace game
