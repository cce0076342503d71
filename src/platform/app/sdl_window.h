// The desktop window: an SDL2 window and renderer showing the portrait 9:16 design space
// letterboxed into any window size, mouse and touch input, and the frame limiter.
// Also the offscreen picture of a headless run, drawn by the same renderer.
// Main thread only; both calls own SDL's video side for their duration.
#pragma once

#include <string>

namespace engine {
class App;
// Runs frames until the window closes or the game quits; returns the exit code.
int RunWindow(App& app);
// Headless with --screenshot: runs the screenshot frames at 1/60 s each, then draws one
// frame with SDL's software renderer (no window) and saves it. Returns the exit code.
int RunHeadlessScreenshot(App& app);
// Draws the current frame of the app's world offscreen (the window's default size) and
// saves it as PNG (or BMP for a .bmp name). False with `error` set when it could not.
bool SaveScreenshot(App& app, const std::string& path, std::string& error);
}  // namespace engine
