// The headless driver: runs a script of commands against the game at a fixed frame of
// 1/60 s and prints what the script asks for (see docs/driver.md for the commands and
// output forms, which are an interface: keep them stable).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class App;
// Runs the script file; 0 when it finished, 2 when a command failed.
int RunScript(App& app, const std::string& path);
// Runs one `print`, `set` or `store` command against the running game, between frames, and
// returns what it printed (lines joined by line breaks) or "error: REASON". For tools that
// look into a live game (the browser build's test bridge); never runs a frame.
std::string InspectLine(App& app, std::string_view line);
}  // namespace engine
