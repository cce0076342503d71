#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"

namespace game {

// A stand-in until the panel's feature is built.
void BuildSettingPanel(engine::World& w, engine::GameObject& panel) { panel::ComingSoon(w, panel, "Menu.Settings"); }

}  // namespace game
