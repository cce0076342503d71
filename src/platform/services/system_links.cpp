#include "platform/services/system_links.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <SDL.h>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A refused address may be anything, newlines and escapes included: keep the log line readable
// and short.
std::string Printable(std::string_view s) {
  constexpr size_t kMax = 200;
  std::string out;
  for (unsigned char c : s.substr(0, kMax)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (s.size() > kMax) out += "...";
  return out;
}

}  // namespace

bool SystemLinks::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  size_t hostEnd = rest.find_first_of("/?#");
  return !rest.empty() && hostEnd != 0;
}

SystemLinks::SystemLinks(Log& log, std::vector<std::string> allowed, bool headless)
    : log_(log), headless_(headless) {
  for (std::string& url : allowed) {
    if (IsWebAddress(url)) {
      allowed_.push_back(std::move(url));
    } else {
      log_.Write("link: not a web address, never opened: " + Printable(url));
    }
  }
}

bool SystemLinks::Open(std::string_view url) {
  // The list holds web addresses only (checked when it was built).
  if (std::find(allowed_.begin(), allowed_.end(), url) == allowed_.end()) {
    log_.Write("link: refused " + Printable(url));
    return false;
  }
  std::string address(url);
  // The same line in both modes, so headless runs log what a real one would.
  log_.Write("link: open " + address);
  if (!headless_ && SDL_OpenURL(address.c_str()) != 0) {
    log_.Write("link: cannot open " + address + ": " + SDL_GetError());
    return false;
  }
  opened_.push_back(std::move(address));
  return true;
}

}  // namespace engine
