/*
 * Keeps a list of open pads in step with SDL's device events, once Open has succeeded, and
 * installs or clears the rumble callback in Haptics to match.
 */
#include "platform/app/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>

#include "platform/services/haptics.h"

namespace engine {

SdlRumble::~SdlRumble() {
  // The callback holds this, so it is withdrawn before the pads it uses are closed.
  if (haptics_) haptics_->SetRumble({});
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (owned_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumble::Open() {
  if (!haptics_ || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  owned_ = true;
  return true;
}

void SdlRumble::Handle(const SDL_Event& e) {
  if (!owned_) return;
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
      else SDL_GameControllerClose(pad);  // already open: SDL counts a second reference
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Here which is an instance id, unlike the device index of an arrival, so the open pad is
    // looked up by it.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
    if (auto it = std::find(pads_.begin(), pads_.end(), pad); pad && it != pads_.end()) {
      SDL_GameControllerClose(pad);
      pads_.erase(it);
    }
  } else {
    return;
  }
  Hook();
}

void SdlRumble::Hook() {
  if (pads_.empty()) haptics_->SetRumble({});
  else haptics_->SetRumble([this](int ms, float strength) { Rumble(ms, strength); });
}

// Controllers without motors refuse the call; that is no error worth a word.
void SdlRumble::Rumble(int ms, float strength) {
  // Clamping keeps the product within 16 bits: 0.5 gives 32767, and 2.0 gives 65535 just as 1.0
  // does.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(std::max(ms, 0)));
}

}  // namespace engine
