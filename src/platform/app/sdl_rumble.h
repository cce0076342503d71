// The desktop's haptics: the rumble of the game controllers SDL finds, opened as they are
// plugged in (SDL reports those present at start the same way) and closed as they go.
// Hands Haptics a rumble while at least one is open. Main thread only.
#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Haptics;

class SdlRumble {
 public:
  explicit SdlRumble(Haptics* haptics) : haptics_(haptics) {}
  ~SdlRumble();
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  // Starts SDL's controller subsystem; false (and no rumble) where it cannot.
  bool Open();
  // Controller arrivals and departures; other events are ignored.
  void Handle(const SDL_Event& e);
  std::size_t Controllers() const { return pads_.size(); }

 private:
  void Rumble(int ms, float strength);
  void Hook();

  Haptics* haptics_;
  std::vector<_SDL_GameController*> pads_;
  bool owned_ = false;
};

}  // namespace engine
