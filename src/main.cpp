// Brickspell: the game binary. Parses the command line and hands over to the engine.
#include <cstdio>

#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/app/launcher.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "brickspell: %s\n", error.c_str());
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The browser keeps running frames after main() returns, so the game lives on the heap for
  // the page's lifetime.
  auto* app = new engine::App(std::move(*options), game::MakeGameHooks());
  return engine::Launch(*app);
#else
  engine::App app(std::move(*options), game::MakeGameHooks());
  return engine::Launch(app);
#endif
}
