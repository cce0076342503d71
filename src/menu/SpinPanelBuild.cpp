#include "menu/MenuPanels.h"
#include "menu/PanelKit.h"

namespace game {

// A stand-in until the panel's feature is built.
void BuildSpinPanel(engine::World& w, engine::GameObject& panel) { panel::ComingSoon(w, panel, "Menu.Wheel"); }

}  // namespace game
