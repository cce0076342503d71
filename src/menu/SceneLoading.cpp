/*
 * Start picks the scene, then a routine polls the load once a frame and paints its progress until
 * it is done.
 */
#include "menu/SceneLoading.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"
#include "ui/SceneIds.h"

namespace game {

void SceneLoading::Start() {
  _InvHelper = world().FindObjectOfType<InvHelper>();
  // Loading reads sceneID once, so this override has to come before AsyncLoad; without an
  // InvHelper the configured scene stands.
  if (_InvHelper && _InvHelper->TrainingCount == 0) sceneID = kBattleScene;
  AsyncLoad();
}

void SceneLoading::AsyncLoad() { StartRoutine(Loading()); }

engine::Routine SceneLoading::Loading() {
  std::shared_ptr<engine::SceneLoading> load = world().LoadSceneAsync(sceneID);
  while (load && !load->done) {
    // The loader stops at 0.9 until the scene is switched in: that is the full bar.
    const float p = load->progress / 0.9f;
    // A progress of 0.45 gives a half-full bar and 50%.
    if (loadingImg) loadingImg->fillAmount = p;
    if (progressText) progressText->text = engine::FormatNumber(p * 100.0f, "{0:0}%");
    co_await engine::NextFrame{};
  }
}

void SceneLoading::Describe(engine::Inspector& in) {
  in.Field("sceneID", sceneID, {kBootScene, kBattleScene});
  in.Op("AsyncLoad", [this] { AsyncLoad(); });
}

}  // namespace game
