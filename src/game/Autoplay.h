// Headless autoplay: plays campaign levels one after another with the bot of
// AutoplayBot.h, prints one line per level (level, tier, result, stars, turns, simulated
// seconds) and a summary per layout tier. It doubles as a soak test and the balance
// check. Runs frames without rendering; main thread.
#pragma once

namespace engine {
class App;
}

namespace game {

// The hook behind `brickspell --headless --autoplay [--levels A-B] [--seed N] [--data-dir DIR]`.
// Without --data-dir it plays on a scratch store, so a player's progress is never touched.
int RunAutoplay(engine::App& app);

}  // namespace game
