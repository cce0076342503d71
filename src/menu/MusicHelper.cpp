/*
 * Checks the audio source frame by frame and starts another random clip once it is silent. Without
 * a source or clips nothing plays, and a later frame simply tries again.
 */
#include "menu/MusicHelper.h"

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/time/wall_clock.h"

namespace game {

void MusicHelper::Start() {
  // Without a clock the generator keeps its seed of 1, so the order of clips repeats from visit to
  // visit.
  if (const auto* clock = world().platform().clock) random_ = engine::Random(static_cast<uint64_t>(clock->Now().ticks));
  PlayRandom();
}

void MusicHelper::PlayRandom() {
  if (!audioSource || musicClips.empty()) return;
  const int i = random_.Range(0, static_cast<int>(musicClips.size()));
  audioSource->clip = musicClips[static_cast<std::size_t>(i)];
  audioSource->Play();
}

void MusicHelper::Update() {
  if (audioSource && !audioSource->IsPlaying()) PlayRandom();
}

void MusicHelper::Describe(engine::Inspector& in) { in.Op("PlayRandom", [this] { PlayRandom(); }); }

}  // namespace game
