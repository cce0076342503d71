// The player's comfort choices the engine itself must honour while drawing and animating:
// how large text is drawn and whether motion is toned down. The game reads them from its
// store and sets them here (at start and whenever the player changes them); the renderer,
// widgets and effects read them every frame, so a change shows at once. Owned by the
// application for its whole run and reached through World::platform(). Main thread only.
#pragma once

namespace engine {

struct Comfort {
  // Text drawn at this multiple of its authored size: 1.0, 1.25 or 1.5.
  float textScale = 1.0f;
  // No camera shake, no full-screen flashes, calmer tweens, still decorations.
  bool reducedMotion = false;
  // What the system asks for (the browser's prefers-reduced-motion, the desktop's
  // --reduced-motion): the default of reducedMotion until the player has chosen.
  bool systemReducedMotion = false;
};

}  // namespace engine
