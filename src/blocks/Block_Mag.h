// The mage: counts three turns down on its face and then shoots at the player, as long as
// the match lets mages shoot.
#pragma once

#include "blocks/BlockKind.h"
#include "platform/core/widgets.h"
#include "platform/text/text_cache.h"

namespace game {

class Block_Mag : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Mag)

  engine::Template Mag_Bullet_Obj;
  engine::Template Destroy_Block_Effect;
  float Timer_Count = 3;
  engine::TextMesh* Timer_Text = nullptr;
  float Save_Stages_Count_1 = 0;
  float Save_Stages_Count_2 = 0;
  float Save_Stages_Count_3 = 0;
  float Save_Stages_Count_4 = 0;

  void Calculate_Timer();
  void MagTimerUpdater();
  void Mag_Bullet();

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 protected:
  bool PictureAfterHit() const override { return true; }
  const engine::Template* BreakEffect() const override { return &Destroy_Block_Effect; }

 private:
  engine::TextCache<float> timerText_;  // the countdown changes once a turn
};

}  // namespace game
