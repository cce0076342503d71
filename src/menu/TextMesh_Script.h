// Puts a world-space text (TextMesh) into a sorting layer at an order whenever its object
// becomes active, so the text is drawn above the sprites of lower layers. The layers, from
// the back: "Background", "Default", "Game", "UI"; an unknown name counts as "Default".
// Main thread only.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace game {

class TextMesh_Script : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(TextMesh_Script)

  // The renderer order of a layer and an order within it.
  static int DrawOrder(std::string_view layer, int order);

  void OnEnable() override;
  void Describe(engine::Inspector& in) override;

 private:
  std::string SortingLayerName = "Game";
  int SortingOrder = 3;
};

}  // namespace game
