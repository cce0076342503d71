// The headless driver: runs a script of commands against the game at a fixed frame of
// 1/60 s and prints what the script asks for (see docs/driver.md for the commands and
// output forms, which are an interface: keep them stable).
#pragma once

#include <string>

namespace engine {
class App;
// Runs the script file; 0 when it finished, 2 when a command failed.
int RunScript(App& app, const std::string& path);
}  // namespace engine
