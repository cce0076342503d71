// Headless career: `brickspell --headless --autoplay --career [--hours H] [--seed N]
// [--data-dir DIR] [--watch-adverts]` plays the game as a steady player would, through the
// real menu and battle scenes: three sessions a day, each taking the chest, the free spin,
// the star box and the achievements that are ready, buying the upgrade with the best value
// it can afford and playing campaign levels while there is energy (up to a session's worth).
// Between sessions the game's clock moves on. It never buys packs; it watches adverts only
// with --watch-adverts. It prints one line per simulated day and a summary: the economy's
// balance check and a long soak. Main thread; runs frames without rendering.
#pragma once

namespace engine {
class App;
}

namespace game {

int RunCareer(engine::App& app);

}  // namespace game
