// The battle's sound board: background music that picks a random track whenever the last
// one has ended, and one audio source per kind of effect. Operations marked "once" stay
// silent while their source is still sounding; the others restart it.
#pragma once

#include <string>
#include <vector>

#include "blocks/FieldSounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/services/haptics.h"

namespace game {

class InvHelper;

class MusicGameHelper : public engine::Behaviour, public FieldSounds {
 public:
  ENGINE_BEHAVIOUR(MusicGameHelper)

  engine::AudioSource* MusicAudioSource = nullptr;
  std::vector<std::string> musicClips;
  engine::AudioSource* Block_Damage_Sound = nullptr;
  std::string Block_Damage_Clip;
  engine::AudioSource* Life_Damage_Sound = nullptr;
  std::string Life_Damage_Clip;
  engine::AudioSource* Win_Sound = nullptr;
  std::string Win_Clip;
  engine::AudioSource* Lose_Sound = nullptr;
  std::string Lose_Clip;
  engine::AudioSource* Magic_Sound = nullptr;
  std::vector<std::string> Magic_Clip;
  engine::AudioSource* Bullet_Sound = nullptr;
  std::vector<std::string> Bullet_Clip;
  engine::AudioSource* Explosion_Sound = nullptr;
  std::vector<std::string> Explosion_Clip;
  engine::AudioSource* Explosion_Bullet_Sound = nullptr;
  std::vector<std::string> Explosion_Bullet_Clip;
  engine::AudioSource* Spawn_Bullet_Sound = nullptr;
  std::string Spawn_Bullet_Clip;
  engine::AudioSource* Combo_Sound = nullptr;
  std::string Combo_Clip;

  void PlayMusic(int index);
  void Play_Block_Damage_Sound() override;  // restarts
  void Play_Life_Damage_Sound() override;   // once
  void Play_Win_Sound();           // restarts
  void Play_Lose_Sound();          // once
  void MagicSound(int index);      // once
  void BulletSound(int index);     // once
  void ExplosionSound(int index) override;  // restarts
  void ExplosionBulletSound(int index);  // once
  void SpawnBulletSound();         // restarts
  void ComboSound();               // restarts

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Pulse(engine::Haptics::Moment m);
  InvHelper* _invHelper = nullptr;
};

}  // namespace game
