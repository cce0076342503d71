#include "menu/MusicHelper.h"

#include "platform/platform.h"
#include "platform/random.h"
#include "platform/world.h"

namespace game {

void MusicHelper::PlayRandom() {
  if (!audioSource || musicClips.empty()) return;
  const int i = world().platform().random->Range(0, static_cast<int>(musicClips.size()));
  audioSource->clip = musicClips[static_cast<std::size_t>(i)];
  audioSource->Play();
}

void MusicHelper::Update() {
  if (audioSource && !audioSource->IsPlaying()) PlayRandom();
}

void MusicHelper::Describe(engine::Inspector& in) { in.Op("PlayRandom", [this] { PlayRandom(); }); }

}  // namespace game
