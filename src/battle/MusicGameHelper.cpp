/*
 * Plays the battle's music and effects through one audio source per kind, with a haptic pulse for
 * wins and explosions. The public sound methods pass their source and clip to PlayOn, which
 * decides whether to start it; those with an index first pick the clip through ClipAt. Update
 * keeps the music going by starting a random track whenever its source is silent.
 */
#include "battle/MusicGameHelper.h"

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/services/haptics.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

// Sets the clip and starts it from the beginning; with `once`, not while still sounding.
void PlayOn(engine::AudioSource* source, const std::string& clip, bool once) {
  // A missing source or an empty clip name leaves everything untouched, so a sound that is not set
  // up is simply silent.
  if (!source || clip.empty()) return;
  // Checked before the clip is replaced, so the sound still playing keeps its own clip.
  if (once && source->IsPlaying()) return;
  source->clip = clip;
  source->Play();
}

const std::string& ClipAt(const std::vector<std::string>& clips, int index) {
  // Static because the function returns a reference, which must stay valid after the call. An
  // index out of range ends here, and PlayOn ignores the empty name.
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)] : kNone;
}

engine::Operation IndexOp(MusicGameHelper* self, void (MusicGameHelper::*op)(int)) {
  return [self, op](engine::OpArgs a) {
    // Called without an argument, the operation uses index 0.
    int i = 0;
    if (!a.empty()) engine::FieldFromText(engine::FieldRef{&i}, a[0]);
    (self->*op)(i);
  };
}

}  // namespace

void MusicGameHelper::Start() { _invHelper = world().FindObjectOfType<InvHelper>(); }

void MusicGameHelper::Update() {
  if (!MusicAudioSource || musicClips.empty() || MusicAudioSource->IsPlaying()) return;
  // The switch is looked at only between tracks: turning it off here does not stop the one
  // playing, it just keeps the next from starting.
  if (_invHelper && !_invHelper->AudioBool) return;
  // The last track is not excluded, so it may come up twice running. Were the index out of range,
  // nothing would play and the next frame would draw again.
  PlayMusic(world().platform().random->Range(0, static_cast<int>(musicClips.size())));
}

void MusicGameHelper::PlayMusic(int index) { PlayOn(MusicAudioSource, ClipAt(musicClips, index), false); }
void MusicGameHelper::Play_Block_Damage_Sound() { PlayOn(Block_Damage_Sound, Block_Damage_Clip, false); }
void MusicGameHelper::Play_Life_Damage_Sound() { PlayOn(Life_Damage_Sound, Life_Damage_Clip, true); }
void MusicGameHelper::Play_Win_Sound() {
  // Comes before PlayOn and does not depend on it, so a win is felt even with no clip set.
  Pulse(engine::Haptics::Moment::Win);
  PlayOn(Win_Sound, Win_Clip, false);
}
void MusicGameHelper::Play_Lose_Sound() { PlayOn(Lose_Sound, Lose_Clip, true); }
// The wait is per source, not per clip: a second spell's sound is dropped while the first still
// plays, even if its index differs.
void MusicGameHelper::MagicSound(int index) { PlayOn(Magic_Sound, ClipAt(Magic_Clip, index), true); }
void MusicGameHelper::BulletSound(int index) { PlayOn(Bullet_Sound, ClipAt(Bullet_Clip, index), true); }
void MusicGameHelper::ExplosionSound(int index) {
  Pulse(engine::Haptics::Moment::Explosion);
  PlayOn(Explosion_Sound, ClipAt(Explosion_Clip, index), false);
}

// Explosions and wins are felt as well as heard (the haptics switch is not the sound's;
// a lost life is felt where its number shows, GameHelper::LifeTextSpawn).
void MusicGameHelper::Pulse(engine::Haptics::Moment m) {
  // Haptics may be absent on a platform; the sound still plays.
  if (auto* h = world().platform().haptics) h->Pulse(m);
}
void MusicGameHelper::ExplosionBulletSound(int index) {
  PlayOn(Explosion_Bullet_Sound, ClipAt(Explosion_Bullet_Clip, index), true);
}
void MusicGameHelper::SpawnBulletSound() { PlayOn(Spawn_Bullet_Sound, Spawn_Bullet_Clip, false); }
void MusicGameHelper::ComboSound() { PlayOn(Combo_Sound, Combo_Clip, false); }

void MusicGameHelper::Describe(engine::Inspector& in) {
  in.Field("Block_Damage_Clip", Block_Damage_Clip);
  in.Field("Life_Damage_Clip", Life_Damage_Clip);
  in.Field("Win_Clip", Win_Clip);
  in.Field("Lose_Clip", Lose_Clip);
  in.Field("Spawn_Bullet_Clip", Spawn_Bullet_Clip);
  in.Field("Combo_Clip", Combo_Clip);
  in.Op("PlayMusic", IndexOp(this, &MusicGameHelper::PlayMusic));
  in.Op("Play_Block_Damage_Sound", [this] { Play_Block_Damage_Sound(); });
  in.Op("Play_Life_Damage_Sound", [this] { Play_Life_Damage_Sound(); });
  in.Op("Play_Win_Sound", [this] { Play_Win_Sound(); });
  in.Op("Play_Lose_Sound", [this] { Play_Lose_Sound(); });
  in.Op("MagicSound", IndexOp(this, &MusicGameHelper::MagicSound));
  in.Op("BulletSound", IndexOp(this, &MusicGameHelper::BulletSound));
  in.Op("ExplosionSound", IndexOp(this, &MusicGameHelper::ExplosionSound));
  in.Op("ExplosionBulletSound", IndexOp(this, &MusicGameHelper::ExplosionBulletSound));
  in.Op("SpawnBulletSound", [this] { SpawnBulletSound(); });
  in.Op("ComboSound", [this] { ComboSound(); });
}

}  // namespace game
