/*
 * Turns the match's stage count into a countdown and fires a shot when it runs out. Start stores
 * four stage thresholds, Update derives Timer_Count from them before trying to shoot, and a shot
 * stores fresh thresholds to begin the next countdown.
 */
#include "blocks/Block_Mag.h"

#include "blocks/FieldMatch.h"
#include "platform/text/number_format.h"

namespace game {

void Block_Mag::Start() { Calculate_Timer(); }

void Block_Mag::Calculate_Timer() {
  float s = _GameHelper ? _GameHelper->Stages_Count : 0.0f;
  Save_Stages_Count_1 = s + 1;
  Save_Stages_Count_2 = s + 2;
  Save_Stages_Count_3 = s + 3;
  Save_Stages_Count_4 = s + 4;
}

// With thresholds stored at stage 5 (6, 7, 8, 9), stage 5 gives 3, stage 6 gives 2, stage 7 gives
// 1 and stage 8 gives 0. From stage 9 no test holds and the count keeps its last value.
void Block_Mag::MagTimerUpdater() {
  if (!_GameHelper) return;
  float s = _GameHelper->Stages_Count;
  // Applied one after the other, so the last test that holds decides.
  if (Save_Stages_Count_4 > s) Timer_Count = 0;
  if (s < Save_Stages_Count_3) Timer_Count = 1;
  if (s < Save_Stages_Count_2) Timer_Count = 2;
  if (s < Save_Stages_Count_1) Timer_Count = 3;
}

void Block_Mag::Mag_Bullet() {
  if (!_GameHelper || !_GameHelper->Mag_Shooting || Timer_Count > 0) return;
  if (Mag_Bullet_Obj) world().Instantiate(Mag_Bullet_Obj, Where(), engine::Quat::FromDegrees(-180.0f));
  // Without new thresholds the count would stay at zero and the next Update could fire again.
  Calculate_Timer();
}

void Block_Mag::Update() {
  if (Broken()) Struck();
  MagTimerUpdater();
  Mag_Bullet();
  timerText_.Show(Timer_Text, Timer_Count, [this] { return engine::FormatNumber(Timer_Count, "#"); });
}

void Block_Mag::Describe(engine::Inspector& in) {
  BlockKind::Describe(in);
  in.Field("Timer_Count", Timer_Count);
  in.Field("Save_Stages_Count_1", Save_Stages_Count_1);
  in.Field("Save_Stages_Count_2", Save_Stages_Count_2);
  in.Field("Save_Stages_Count_3", Save_Stages_Count_3);
  in.Field("Save_Stages_Count_4", Save_Stages_Count_4);
  in.Op("Calculate_Timer", [this] { Calculate_Timer(); });
  in.Op("MagTimerUpdater", [this] { MagTimerUpdater(); });
  in.Op("Mag_Bullet", [this] { Mag_Bullet(); });
}

}  // namespace game
