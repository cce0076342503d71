// The scene loader of a loading panel: when the panel is first shown it loads its scene
// asynchronously and fills the progress bar and percentage as the load goes. While the
// tutorial has not been finished every loader goes to the battle scene, so a new player
// starts in the tutorial battle. Main thread; the progress follows frames, not game time.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class InvHelper;

class SceneLoading : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(SceneLoading)

  int sceneID = 0;
  engine::Image* loadingImg = nullptr;
  engine::Text* progressText = nullptr;

  void AsyncLoad();

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  engine::Routine Loading();
  InvHelper* _InvHelper = nullptr;
};

}  // namespace game
