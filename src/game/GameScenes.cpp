#include "game/GameScenes.h"

#include "battle/BattleArt.h"
#include "battle/BattleScene.h"
#include "battle/GameHelper.h"
#include "battle/LevelEndArt.h"
#include "battle/ShotArt.h"
#include "blocks/FieldSetup.h"
#include "game/Autoplay.h"
#include "menu/AppIconArt.h"
#include "menu/MenuScene.h"
#include "menu/RewardArt.h"
#include "menu/SceneLoading.h"
#include "platform/app/demo_scene.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/draw/art.h"
#include "platform/store/store.h"
#include "progression/InvHelper.h"
#include "ui/SceneIds.h"

namespace game {

namespace {
// The battle builds its loading panel but may not reach the menu's scene loader (which
// knows the tutorial's rule): the loader is fitted here, before the scene's first frame.
void BuildBattleWithLoader(engine::World& w) {
  // The scene must be built first, because the lookup below finds the GameHelper that this call
  // puts in the world. Without a helper or a loading panel the battle stays as built, with no
  // loader.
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
      RegisterMenuArt(*art);
      RegisterRewardArt(*art);
      RegisterAppIconArt(*art);
    }
    w.RegisterScene(kBootScene, "boot", BuildBootScene);
    w.RegisterScene(kMenuScene, "menu", BuildMenuScene);
    w.RegisterScene(kBattleScene, "battle", BuildBattleWithLoader);
    engine::RegisterDemoScene(w, 9);
  };
  h.firstScene = [](engine::World&) { return kBootScene; };
  h.ensurePersistent = [](engine::World& w) { InvHelper::Ensure(w); };
  // The scene built on start values goes first (its last writes are then dropped as
  // stale), the surviving inventory reads the store again, and the boot scene picks the
  // player's real place (the tutorial or the menu) from it.
  h.storeReloaded = [](engine::World& w) {
    w.LoadSceneNow(kBootScene, [&w] {
      w.platform().store->AdoptFileValues();
      if (auto* inv = w.FindObjectOfType<InvHelper>()) inv->LoadInvHelper();
    });
  };
  h.autoplay = RunAutoplay;
  return h;
}

}  // namespace game
