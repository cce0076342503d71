/*
 * Turns a layer name and an order within it into one sorting number and writes it to the object's
 * TextMesh each time the object is enabled.
 */
#include "menu/TextMesh_Script.h"

#include <array>
#include <utility>

#include "platform/core/widgets.h"

namespace game {

int TextMesh_Script::DrawOrder(std::string_view layer, int order) {
  // Each layer spans a thousand orders, more than any scene uses.
  static constexpr std::array<std::pair<std::string_view, int>, 4> kLayers{
      {{"Background", -1000}, {"Default", 0}, {"Game", 1000}, {"UI", 2000}}};
  // The default fields, "Game" and 3, give 1000 + 3 = 1003.
  for (const auto& [name, base] : kLayers)
    if (name == layer) return base + order;
  return order;
}

void TextMesh_Script::OnEnable() {
  if (auto* mesh = object().Get<engine::TextMesh>()) mesh->sortingOrder = DrawOrder(SortingLayerName, SortingOrder);
}

void TextMesh_Script::Describe(engine::Inspector& in) {
  in.Field("SortingLayerName", SortingLayerName);
  in.Field("SortingOrder", SortingOrder);
}

}  // namespace game
