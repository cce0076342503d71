// The browser build's bridge between the page and the game: frame count, saving the data
// directory to the browser's database when the store's files change, and a read-and-write
// window into the running game for the page's test (driver `print` and `store` commands,
// never frames). Compiled empty on the desktop.
#include "platform/web_bridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/app.h"
#include "platform/driver.h"

namespace engine {
namespace {

App* attached = nullptr;  // the page's one game; set once before its first frame

EM_JS(void, PageFrames, (double n), {
  Module.brickspellFrames = n;
  if (n === 1) Module.brickspellFirstFrameMs = performance.now();
});
EM_JS(void, PageSync, (), { if (Module.brickspellSync) Module.brickspellSync(); });

// A cheap fingerprint of the data directory: its files' sizes and change times (the in-memory
// file system answers without touching the browser's database).
long long DirectoryStamp(const std::string& dir) {
  long long stamp = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st;
    if (::stat(it->path().c_str(), &st) == 0)
      stamp = stamp * 31 + static_cast<long long>(st.st_size) * 1000003 + static_cast<long long>(st.st_mtime);
  }
  return stamp;
}

}  // namespace

void WebBridgeAttach(App& app) { attached = &app; }

void WebBridgeAfterFrame(App& app) {
  static long long frames = 0, lastStamp = 0;
  ++frames;
  PageFrames(static_cast<double>(frames));
  // Four times a second at most; the page debounces and runs one write-back at a time.
  if (frames % 15 != 0) return;
  const long long stamp = DirectoryStamp(app.platform().dataDir);
  if (stamp == lastStamp) return;
  lastStamp = stamp;
  PageSync();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const char* brickspell_inspect(const char* line) {
  static std::string out;
  out = engine::attached ? engine::InspectLine(*engine::attached, line ? line : "") : "error: not running";
  return out.c_str();
}

#endif
