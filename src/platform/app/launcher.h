// Runs the application in the mode its options ask for: a driver script (driver.h),
// autoplay (the game's hook), a window or a headless screenshot (sdl_window.h), or N
// headless frames. The front ends use the App; the App knows none of them.
#pragma once

namespace engine {
class App;
// Starts the app, runs the mode and returns the process exit code.
int Launch(App& app);
}  // namespace engine
