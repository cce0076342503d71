// The player's comfort choices as the store keeps them: the music and effects volumes, less
// motion, the text size and keeping the chosen game speed across turns. Read with their
// defaults (a missing key or one of the wrong kind is the default), and put into effect on
// the audio device and the engine's Comfort record at start and after every change. The
// text size is the engine's own (platform/core/text_scale.h): the application reads it at
// start, the panel sets it on a change. Main thread only.
#pragma once

#include <optional>

#include "platform/core/text_scale.h"

namespace engine {
class KeyValueStore;
struct Platform;
}  // namespace engine

namespace game {

struct ComfortChoices {
  int musicVolume = 100;               // percent
  int effectsVolume = 100;             // percent
  std::optional<bool> reducedMotion;   // none: what the system asks for
  int textSize = 100;                  // percent: 100, 125 or 150
  bool keepSpeed = false;              // off: every turn starts at speed 1
};

class ComfortSettings {
 public:
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr const char* kReducedMotionKey = "ReducedMotion";
  static constexpr const char* kTextSizeKey = engine::kTextSizeKey;
  static constexpr const char* kKeepSpeedKey = "KeepSpeed";
  // The text sizes offered, smallest first.
  static constexpr int kTextSizes[] = {100, 125, 150};

  static ComfortChoices Read(const engine::KeyValueStore& store);
  // Volumes as the bus gains of the audio device, motion into the Comfort record (falling
  // back to the system's wish); either may be missing. The text size is left to the
  // application's reading, which a command line may override (SetTextSize changes it).
  static void Apply(const engine::Platform& p, const ComfortChoices& c);
  // The chosen size (percent) in force at once.
  static void SetTextSize(const engine::Platform& p, int percent);
  static void ApplyStored(const engine::Platform& p);
  // Whether the engine is asked for less motion now (false without a Comfort record).
  static bool ReducedMotion(const engine::Platform& p);
};

}  // namespace game
