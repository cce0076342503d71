// The services the engine hands to the game: one of each, owned by the application
// (app.h) for its whole run and reached through World::platform(). A pointer may be null
// only where noted. Main thread only.
#pragma once

#include <string>

namespace engine {

class KeyValueStore;
class WallClock;
class Random;
class Localization;
class Log;
class AudioDevice;
class AdvertService;
class PurchaseService;
class AnalyticsService;
class GameServicesClient;
class SystemLinks;
class Haptics;
struct Comfort;
class SceneValues;
class ArtRegistry;

struct Platform {
  KeyValueStore* store = nullptr;
  WallClock* clock = nullptr;
  Random* random = nullptr;
  Localization* l10n = nullptr;
  Log* log = nullptr;
  AudioDevice* audio = nullptr;
  AdvertService* adverts = nullptr;
  PurchaseService* purchases = nullptr;
  AnalyticsService* analytics = nullptr;
  GameServicesClient* gameServices = nullptr;
  SystemLinks* links = nullptr;
  Haptics* haptics = nullptr;
  Comfort* comfort = nullptr;  // null in bare test worlds: read as the defaults
  const SceneValues* values = nullptr;
  ArtRegistry* art = nullptr;
  std::string dataDir;
  bool headless = true;
  // Quitting starts the game afresh instead of closing it (a browser page cannot close itself).
  bool quitRestarts = false;
};

}  // namespace engine
