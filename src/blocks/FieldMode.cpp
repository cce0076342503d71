/*
 * Turns a wave number into the endless and classic modes' figures: tier, extra hit points, boss
 * waves and block strength. Awake reads the rules once from the scene values. The calculations
 * depend on nothing but their arguments, and all of them go through WaveIndex, which counts waves
 * from 0.
 */
#include "blocks/FieldMode.h"

#include <algorithm>
#include <cmath>

#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"

namespace game {

namespace {

// Waves of a million and above also give 0, which keeps the conversion to int in range.
int WaveIndex(float wave) {
  // Waves count from 1; anything below (or not a number) reads as the first wave.
  return wave >= 1 && wave < 1e6f ? static_cast<int>(wave) - 1 : 0;
}

}  // namespace

FieldMode::Rules FieldMode::ReadRules(const engine::SceneValues* v) {
  Rules r;
  if (!v) return r;
  r.wavesPerTier = v->SettingInt("endless.wavesPerTier", r.wavesPerTier, {1, 1000});
  r.maxTier = v->SettingInt("endless.maxTier", r.maxTier, {1, 5});
  r.hpEvery = v->SettingInt("endless.hpEvery", r.hpEvery, {1, 1000});
  r.hpStep = static_cast<float>(v->SettingNumber("endless.hpStep", r.hpStep, {0, 1000}));
  r.bossEvery = v->SettingInt("endless.bossEvery", r.bossEvery, {2, 1000});
  r.goldPerWave = static_cast<float>(v->SettingNumber("endless.goldPerWave", r.goldPerWave, {0, 1000}));
  r.missionEvery = v->SettingInt("endless.missionEvery", r.missionEvery, {1, 1000});
  r.classicStartBalls = static_cast<float>(v->SettingNumber("classic.startBalls", r.classicStartBalls, {1, 1000}));
  r.classicDoublePercent = v->SettingInt("classic.doublePercent", r.classicDoublePercent, {0, 100});
  r.classicGoldPerWave = static_cast<float>(v->SettingNumber("classic.goldPerWave", r.classicGoldPerWave, {0, 1000}));
  return r;
}

int FieldMode::Tier(const Rules& r, float wave) {
  // With 5 waves per tier, wave 5 is still tier 1, wave 6 gives 1 + 5 / 5 = 2, and wave 21 reaches
  // the limit of 5.
  return std::min(r.maxTier, 1 + WaveIndex(wave) / std::max(1, r.wavesPerTier));
}

float FieldMode::HpBonus(const Rules& r, float wave) {
  // The division is whole: with hpEvery 4, waves 1 to 4 add nothing and wave 5 adds one step.
  return r.hpStep * static_cast<float>(WaveIndex(wave) / std::max(1, r.hpEvery));
}

bool FieldMode::BossWave(const Rules& r, float wave) {
  const int every = std::max(2, r.bossEvery);
  // Wave 10 has index 9, and 9 % 10 is 9, so the boss comes; 10.5 shares that index but fails the
  // whole-number test.
  return wave >= 1 && std::trunc(wave) == wave && WaveIndex(wave) % every == every - 1;
}

float FieldMode::ClassicHp(float wave, bool doubled) {
  const float hp = static_cast<float>(WaveIndex(wave) + 1);
  return doubled ? 2 * hp : hp;
}

void FieldMode::Awake() { rules = ReadRules(world().platform().values); }

void FieldMode::Describe(engine::Inspector& in) {
  // The same ranges as the settings they come from.
  in.Field("wavesPerTier", rules.wavesPerTier, {1, 1000});
  in.Field("bossEvery", rules.bossEvery, {2, 1000});
  in.Field("goldPerWave", rules.goldPerWave, {0, 1000});
}

}  // namespace game
