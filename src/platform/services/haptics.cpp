#include "platform/services/haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Milliseconds of vibration: a short knock for an explosion (they come in chains), a longer
// one for a lost life, a double beat for a win.
struct Pattern {
  int on, off, again;
};
constexpr Pattern kPatterns[] = {
    {25, 0, 0},    // Explosion
    {90, 0, 0},    // LifeLost
    {60, 80, 120},  // Win
};

#ifdef __EMSCRIPTEN__
EM_JS(void, PageVibrate, (int on, int off, int again), {
  if (Module.brickspellVibrate) Module.brickspellVibrate(again > 0 ? [on, off, again] : on);
});
#endif

}  // namespace

void Haptics::Pulse(Moment m) {
  if (!enabled_) return;
  ++pulses_;
#ifdef __EMSCRIPTEN__
  const Pattern& p = kPatterns[static_cast<int>(m)];
  PageVibrate(p.on, p.off, p.again);
#else
  if (rumble_) {
    // One long rumble for the whole pattern: a controller's motors are too slow for beats.
    const Pattern& p = kPatterns[static_cast<int>(m)];
    rumble_(p.on + p.off + p.again, m == Moment::Explosion ? 0.4f : 0.8f);
  }
#endif
}

}  // namespace engine
