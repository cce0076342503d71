// Opening addresses in the system browser, and quitting the application.
//
// Only addresses given at construction (the game's configured links) can be opened, and only
// http and https ones: an address is compared whole, so a listed address with anything appended
// is refused. Opening goes through the platform's URL opener, never a shell. Every open and
// every refusal is written to the log.
//
// Ownership: the engine owns the one SystemLinks; it refers to the engine's Log.
// Thread and clock: main thread only; no clock.
// Calls: any time. In headless mode nothing is opened: accepted addresses are only recorded
// (Opened() lists them in both modes). Quitting is a request the engine's main loop polls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace engine {

class SystemLinks {
 public:
  SystemLinks(Log& log, std::vector<std::string> allowed, bool headless);

  // True if the address was accepted and handed to the system (or recorded, headless). The
  // opener's report of success cannot be trusted (it claims success with no browser
  // installed), so true means "asked", not "a page is showing".
  bool Open(std::string_view url);
  const std::vector<std::string>& Opened() const { return opened_; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // An address a link may name: http:// or https://, a host, no blanks or control characters.
  static bool IsWebAddress(std::string_view url);

 private:
  Log& log_;
  std::vector<std::string> allowed_;
  bool headless_;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine
