// The comfort panel over the settings ("SettingPanel/ComfortPanel"): the music and effects
// volumes as sliders, less motion and keeping the game speed as switches, and the text
// size as three buttons with a frame round the one chosen. Rows as the settings card's.
#include <string>

#include "menu/ComfortPanel.h"
#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "progression/ComfortSettings.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace col = panel::colour;

constexpr Vec2 kCardSize{940.0f, 1040.0f};
constexpr Vec2 kCardAt{540.0f, 1030.0f};  // the five rows and the title band, no more
constexpr float kRowW = 900.0f, kRowH = 150.0f;
constexpr float kFirstRowY = 1300.0f, kRowPitch = 170.0f;  // 20 between plates, 26 between targets

// A plate with an icon and a label on its left (two lines where `labelH` allows).
GameObject& Row(World& w, GameObject& card, const std::string& name, float y, const std::string& icon,
                const std::string& key, float labelW, float labelH = 60.0f) {
  GameObject& row = screen::Picture(w, name, &card, {540.0f, y}, {kRowW, kRowH}, "panel_row").object();
  screen::Picture(w, "Icon", &row, {160.0f, y}, {96.0f, 96.0f}, icon);
  auto& label = panel::LocalLabel(w, "Label", &row, {210.0f + labelW * 0.5f, y}, {labelW, labelH}, 40.0f, key);
  label.align = engine::Align::Left;
  return row;
}

engine::Slider& VolumeRow(World& w, GameObject& card, const std::string& name, float y, const std::string& icon,
                          const std::string& key, engine::Text*& value) {
  GameObject& row = Row(w, card, name, y, icon, key, 270.0f);
  auto& slider = w.Create(name == "MusicRow" ? "MusicSlider" : "EffectsSlider", &row).Add<engine::Slider>();
  slider.object().SetPosition({680.0f, y});
  slider.size = {330.0f, panel::kTouch};
  slider.minValue = 0.0f;
  slider.maxValue = 100.0f;
  slider.wholeNumbers = true;
  value = &screen::Label(w, name == "MusicRow" ? "MusicValue" : "EffectsValue", &row, {922.0f, y}, {120.0f, 60.0f},
                         36.0f, "", col::kPale);
  return slider;
}

engine::Toggle& SwitchRow(World& w, GameObject& card, const std::string& name, const std::string& toggleName,
                          float y, const std::string& icon, const std::string& key) {
  GameObject& row = Row(w, card, name, y, icon, key, 560.0f);
  auto& toggle = w.Create(toggleName, &row).Add<engine::Toggle>();
  toggle.object().SetPosition({900.0f, y});
  toggle.size = {150.0f, panel::kTouch};
  return toggle;
}

}  // namespace

GameObject& BuildComfortPanel(World& w, GameObject& settings) {
  GameObject& p = panel::Make(w, "ComfortPanel", settings);
  auto& card = panel::TitledCard(w, p, kCardSize, "Comfort.Title", kCardAt).object();
  auto& c = p.Add<ComfortPanel>();

  float y = kFirstRowY;
  c.MusicSlider = &VolumeRow(w, card, "MusicRow", y, "icon_music", "Comfort.Music", c.MusicValue);
  y -= kRowPitch;
  c.EffectsSlider = &VolumeRow(w, card, "EffectsRow", y, "icon_sound", "Comfort.Effects", c.EffectsValue);
  y -= kRowPitch;
  c.MotionToggle = &SwitchRow(w, card, "MotionRow", "MotionToggle", y, "icon_motion", "Comfort.Motion");
  y -= kRowPitch;

  GameObject& sizes = Row(w, card, "TextSizeRow", y, "icon_text_size", "Comfort.TextSize", 270.0f, 110.0f);
  for (std::size_t i = 0; i < std::size(ComfortSettings::kTextSizes); ++i) {
    const int percent = ComfortSettings::kTextSizes[i];
    const Vec2 at{580.0f + 168.0f * static_cast<float>(i), y};
    // The frame round the size in force: a shape, not only a colour, tells it.
    auto& light = screen::Picture(w, "Chosen_" + std::to_string(percent), &sizes, at, {166.0f, 166.0f}, "", col::kGold);
    light.cornerRadius = 30.0f;
    c.TextSizeLights[i] = &light.object();
    auto& b = screen::Picture(w, "TextSize_" + std::to_string(percent), &sizes, at, {panel::kTouch, panel::kTouch},
                              "menu_button", col::kBlue);
    auto& button = b.object().Add<engine::Button>();
    button.size = {panel::kTouch, panel::kTouch};
    screen::Label(w, "Caption", &b.object(), at, {130.0f, 50.0f}, 34.0f, std::to_string(percent) + "%");
    c.TextSizeButtons[i] = &button;
  }
  y -= kRowPitch;
  c.KeepSpeedToggle = &SwitchRow(w, card, "KeepSpeedRow", "KeepSpeedToggle", y, "icon_speed_keep",
                                 "Comfort.KeepSpeed");

  c.Sample = &w.Create("ComfortSoundSource", &p).Add<engine::AudioSource>();
  c.Sample->clip = "buy_effect";
  return p;
}

}  // namespace game
