// Headless autoplay: plays campaign levels one after another with the bot of
// AutoplayBot.h, prints one line per level (level, tier, result, stars, turns, simulated
// seconds) and a summary per layout tier. It doubles as a soak test and the balance
// check. Runs frames without rendering; main thread.
#pragma once

#include <cstdint>

#include "game/AutoplayBot.h"

namespace engine {
class App;
}

namespace game {

class InvHelper;

struct AutoplayLevel {
  int level = 0;
  int tier = 0;
  AutoplayBot::Outcome outcome = AutoplayBot::Outcome::Playing;
  float stars = 0;
  int turns = 0;
  double seconds = 0;  // simulated: frames played / 60
};

// Plays one campaign level of layout `tier` to its end (or the cap of half an hour) with
// the inventory as it is, as `--autoplay` does for each level; benchmarks use it too.
// Level 0 is the tutorial battle as a new player meets it (no level chosen).
AutoplayLevel PlayAutoplayLevel(engine::App& app, InvHelper& inv, int level, int tier, uint32_t seed,
                                AutoplayBot::Style style = AutoplayBot::Style::Skilled);

// The hook behind `brickspell --headless --autoplay [--levels A-B] [--seed N] [--data-dir DIR]`.
// Without --data-dir it plays in a fresh data directory of its own (App), so a player's
// progress is never touched.
int RunAutoplay(engine::App& app);

}  // namespace game
