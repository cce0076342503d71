#include "game/GameScenes.h"

#include "battle/BattleArt.h"
#include "battle/ShotArt.h"
#include "battle/BattleScene.h"
#include "battle/LevelEndArt.h"
#include "blocks/FieldSetup.h"
#include "game/Autoplay.h"
#include "platform/art.h"
#include "platform/demo_scene.h"
#include "platform/platform.h"
#include "menu/StartMenu.h"
#include "platform/world.h"
#include "progression/InvHelper.h"

namespace game {

namespace {
constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;
constexpr int kBattleScene = 2;
}  // namespace

engine::GameHooks MakeGameHooks() {
  engine::GameHooks h;
  h.registerScenes = [](engine::World& w) {
    if (auto* art = w.platform().art) {
      RegisterBattleArt(*art);
      RegisterFieldArt(*art);
      RegisterShotArt(*art);
      RegisterLevelEndArt(*art);
    }
    // Every load of the boot scene makes an inventory; a second one removes itself.
    w.RegisterScene(kBootScene, "boot",
                    [](engine::World& world) { world.Instantiate(InvHelper::MakeTemplate(), {}); });
    w.RegisterScene(kMenuScene, "menu", BuildStartMenu);
    w.RegisterScene(kBattleScene, "battle", BuildBattleScene);
    engine::RegisterDemoScene(w, 9);
  };
  // Until the menu exists the game opens straight into a campaign battle.
  h.firstScene = [](engine::World&) { return kBattleScene; };
  h.ensurePersistent = [](engine::World& w) { InvHelper::Ensure(w); };
  h.autoplay = RunAutoplay;
  return h;
}

}  // namespace game
