// The application: parses the command line and owns every platform service and the World
// for the whole run. The modes it runs in (a window, a driver script, N headless frames)
// are front ends that use it; launcher.h picks one. The game plugs in through GameHooks.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/platform.h"

namespace engine {

class World;
class SceneValues;

// Exit code when another game already runs on the same data directory.
constexpr int kExitAlreadyRunning = 4;

struct AppOptions {
  bool headless = false;
  std::string script;            // --script FILE
  std::string dataDir;           // --data-dir DIR (default: the per-user data directory)
  uint64_t seed = 0;             // --seed N (0: from the clock)
  bool seedGiven = false;
  std::string clock;             // --clock "yyyy-MM-dd HH:mm:ss": a settable clock starting there
  std::string lang;              // --lang CODE
  int frames = -1;               // --frames N (headless without a script)
  bool frameLog = false;         // --frame-log: a window notes its frames run and drawn each second
  std::string scene;             // --scene NAME: start in that scene
  std::string valuesPath;        // --values FILE (default: data/scene_values.json)
  std::string screenshot;        // --screenshot FILE: window mode saves a picture and quits
  int screenshotFrames = 120;    // ... after this many frames
  bool autoplay = false;         // --autoplay
  std::string levels;            // --levels A-B
  std::string upgrades;          // --upgrades none|some|full (autoplay's inventory)
  bool tutorial = false;         // --tutorial: autoplay plays the tutorial battle
  std::string bot;               // --bot NAME: autoplay's player (the game knows the names)
  bool career = false;           // --career: autoplay plays a whole career through the menu
  int hours = 720;               // --hours H: its length in simulated hours
  bool watchAdverts = false;     // --watch-adverts: the career watches every advert offered
  int textSize = 0;              // --text-size 100|125|150: text at that size, over the stored choice
  bool reducedMotion = false;    // --reduced-motion: the system asks for less motion
  std::vector<std::string> extra;
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
};

// What the game supplies.
struct GameHooks {
  // Registers the scenes (and anything else the world needs) once at start.
  std::function<void(World&)> registerScenes;
  // The scene to open when none is named on the command line.
  std::function<int(World&)> firstScene;
  // Called before the driver's `scene` command loads a scene: creates the surviving
  // objects (the inventory) if none exist yet.
  std::function<void(World&)> ensurePersistent;
  // Called between frames when the player's values have become readable late (the store's
  // file was locked at start): lets go of the game's state, calls the store's
  // AdoptFileValues() and builds the state again from the store.
  std::function<void(World&)> storeReloaded;
  // Headless autoplay (optional).
  std::function<int(class App&)> autoplay;
};

class App {
 public:
  App(AppOptions options, GameHooks hooks);
  ~App();
  // Init, with a failure reported on standard error (and, with a window, the notice that
  // another game runs): the exit code of the failure, or nullopt when the app is ready.
  std::optional<int> Start();
  // The scene to open first: the one named on the command line, else the game's choice;
  // -1 (reported on standard error) for a name no scene has.
  int FirstScene() const;
  // The exit code of a finished run: 3, reported, after a scene-values error, else `rc`.
  int Finish(int rc) const;
  // N frames (--frames, 60 by default) at 1/60 s without drawing, then the world's quit.
  int RunHeadlessFrames();
  // Sets up the services and the world without running a mode (benchmarks and tools then
  // drive Frame themselves). False with `error` set when the set-up failed, also when
  // another game already runs on the same data directory (one game per directory).
  bool Init(std::string& error);

  // One frame of the whole application: the world, then the services' notifications.
  void Frame(float unscaledDelta);
  // A scene-values error raised while applying values or reading a setting (the run must
  // stop), or empty.
  const std::string& FatalError() const;

  World& world() { return *world_; }
  Platform& platform() { return platform_; }
  const AppOptions& options() const { return options_; }
  const GameHooks& hooks() const { return hooks_; }
  // Moves a settable clock (the driver's `clock +S`); false for the system clock.
  bool AdvanceClock(double seconds);
  // Writes the data directory path used for the store, log and service files.
  static std::string DefaultDataDir();

 private:
  void ReadTextSize();
  AppOptions options_;
  GameHooks hooks_;
  Platform platform_;
  std::string fatal_;
  std::string alreadyRunning_;  // the message when another game holds the data directory
  std::string scratchDir_;      // an autoplay's own data directory, removed at the end
  struct Services;
  std::unique_ptr<Services> s_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
