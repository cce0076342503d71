// The desktop window: an SDL2 window and renderer showing the portrait 9:16 design space
// letterboxed into any window size, mouse and touch input, and the frame limiter.
#pragma once

namespace engine {
class App;
// Runs frames until the window closes or the game quits; returns the exit code.
int RunWindow(App& app);
}  // namespace engine
