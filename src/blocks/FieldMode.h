// The rules of the two modes beside the campaign, as the field applies them. Endless:
// rows without end, the tier climbing every few waves, extra hit points every few waves
// and a boss every tenth wave. Classic: plain blocks whose hit points are about the wave
// number. Present only in an endless or classic battle (the campaign has none), so the
// campaign's field never reads it. Tuning comes from the scene values ("settings.endless",
// "settings.classic"); the wave is the match's own Stages_Count.
#pragma once

#include "platform/core/behaviour.h"

namespace engine {
class SceneValues;
}

namespace game {

class FieldMode : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(FieldMode)

  enum class Kind { Endless, Classic };

  struct Rules {
    int wavesPerTier = 5;       // endless: the tier goes up by one every this many waves
    int maxTier = 5;
    int hpEvery = 4;            // endless: every this many waves each block has hpStep more
    float hpStep = 1;
    int bossEvery = 10;         // endless: waves 10, 20, ... bring a boss
    float goldPerWave = 2;      // endless
    float classicStartBalls = 1;
    int classicDoublePercent = 10;  // classic: a block this often has twice the wave's points
    float classicGoldPerWave = 1;
    int missionEvery = 10;      // every this many waves reached count as one mission won
  };
  static Rules ReadRules(const engine::SceneValues* values);

  // Endless: the block table's tier at a wave (1 at the first waves, up to maxTier).
  static int Tier(const Rules& r, float wave);
  // Endless: the hit points added to every block at a wave.
  static float HpBonus(const Rules& r, float wave);
  // Endless: whether the wave brings the boss.
  static bool BossWave(const Rules& r, float wave);
  // Classic: a block's hit points at a wave, doubled or not (at least 1).
  static float ClassicHp(float wave, bool doubled);

  Kind kind = Kind::Endless;
  Rules rules;

  void Awake() override;
  void Describe(engine::Inspector& in) override;
};

}  // namespace game
