// The builders of the menu's panels, one file each, called once by the menu scene.
//
// `panel` is the panel object, already created under the menu canvas (panel::Make in
// PanelKit.h): full-screen, with its own canvas, its dimmed backdrop ("Backdrop") and a
// MenuPanel; inactive until opened (the achievements panel is active with its canvas off:
// MultPanel.AchivCanvasTrue / AchivCanvasFalse switch only its drawing). A builder adds
// its card and content as children of `panel` (driver paths read "SpinPanel/NagradaPanel")
// and the panel's behaviours; panel::Card / Title / CloseButton make the usual parts.
//
// When the builders run, every panel object and the menu's own objects exist: MultPanel,
// InvHelper, EnergyManagerHelper, AchivHelper and AnalyticsScript (behaviours find them
// with FindObjectOfType in Start), the bottom row's buttons with their inactive "Badge"
// children ("SpinButton/Badge", ...) for a feature to switch on while something is
// claimable, and the energy advert panel with its "EnergyADS/WatchButton" for the
// EnergyAD placement (its reward calls MultPanel.EnergyADSActive).
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

void BuildUpgradesPanel(engine::World& w, engine::GameObject& panel);     // UpgradesPanel
void BuildAchivPanel(engine::World& w, engine::GameObject& panel);        // AchivPanel
void BuildSettingPanel(engine::World& w, engine::GameObject& panel);      // SettingPanel
void BuildSpinPanel(engine::World& w, engine::GameObject& panel);         // SpinPanel
void BuildBoxPanel(engine::World& w, engine::GameObject& panel);          // BoxPanel
void BuildBoxForStarsPanel(engine::World& w, engine::GameObject& panel);  // BoxForStarsPanel
void BuildShopPanel(engine::World& w, engine::GameObject& panel);         // ShopPanel
void BuildSkinPanel(engine::World& w, engine::GameObject& panel);         // SkinPanel (the ball looks)
// The comfort panel over the settings panel `settings` ("SettingPanel/ComfortPanel"),
// built by the settings panel, which opens it; the panel object.
engine::GameObject& BuildComfortPanel(engine::World& w, engine::GameObject& settings);

}  // namespace game
