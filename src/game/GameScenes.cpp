#include "game/GameScenes.h"

#include "battle/BattleArt.h"
#include "battle/BattleEntry.h"
#include "battle/BattleScene.h"
#include "battle/GameHelper.h"
#include "battle/LevelEndArt.h"
#include "battle/ShotArt.h"
#include "blocks/FieldSetup.h"
#include "game/Autoplay.h"
#include "menu/SceneLoading.h"
#include "menu/StartMenu.h"
#include "platform/art.h"
#include "platform/demo_scene.h"
#include "platform/platform.h"
#include "platform/store.h"
#include "platform/world.h"
#include "progression/InvHelper.h"

namespace game {

namespace {
constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;
constexpr int kBattleScene = 2;
// The battle builds its loading panel but may not reach the menu's scene loader (which
// knows the tutorial's rule): the loader is fitted here, before the scene's first frame.
void BuildBattleWithLoader(engine::World& w) {
  BuildBattleScene(w);
  auto* gh = w.FindObjectOfType<GameHelper>();
  if (!gh || !gh->Load_Panel) return;
  auto& loader = gh->Load_Panel->Add<SceneLoading>();
  loader.sceneID = kMenuScene;
  if (auto* bar = gh->Load_Panel->Child("loadingImg")) loader.loadingImg = bar->Get<engine::Image>();
  if (auto* percent = gh->Load_Panel->Child("progressText")) loader.progressText = percent->Get<engine::Text>();
}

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
    w.RegisterScene(kBattleScene, "battle", BuildBattleWithLoader);
    engine::RegisterDemoScene(w, 9);
  };
  // A new player starts in the tutorial battle; anyone else in the menu, where a level is
  // chosen (a relaunch never reopens a battle by itself).
  // Read from the store: the inventory is made by the first scene, not before it.
  h.firstScene = [](engine::World& w) {
    const engine::KeyValueStore& store = *w.platform().store;
    auto stored = [&store](const char* key) { return store.HasKey(key) ? store.GetFloat(key) : 0.0f; };
    return BattleEntry::TutorialDue(stored("TrainingCount"), stored("Campaigning_Complete_Level")) ? kBattleScene
                                                                                                  : kMenuScene;
  };
  h.ensurePersistent = [](engine::World& w) { InvHelper::Ensure(w); };
  h.autoplay = RunAutoplay;
  return h;
}

}  // namespace game
