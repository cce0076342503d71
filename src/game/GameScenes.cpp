#include "game/GameScenes.h"

#include "platform/demo_scene.h"
#include "platform/world.h"

namespace game {

engine::GameHooks MakeGameHooks() {
  engine::GameHooks h;
  h.registerScenes = [](engine::World& w) {
    w.RegisterScene(0, "boot", [](engine::World&) {});
    w.RegisterScene(1, "menu", [](engine::World&) {});
    w.RegisterScene(2, "battle", [](engine::World&) {});
    engine::RegisterDemoScene(w, 9);
  };
  h.firstScene = [](engine::World&) { return 2; };
  return h;
}

}  // namespace game
