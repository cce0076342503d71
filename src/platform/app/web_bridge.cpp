// The browser build's bridge between the page and the game: frame count, saving the data
// directory to the browser's database when the store's files change, the page's own habits
// (its back key, a hidden page's save, the input element that brings up a phone's keyboard
// over a text field), and a read-and-write window into the running game for the page's test
// (driver `print` and `store` commands, never frames). Compiled empty on the desktop.
#include "platform/app/web_bridge.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/app/app.h"
#include "platform/app/driver.h"
#include "platform/core/comfort.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/scene_renderer.h"
#include "platform/text/localization.h"

namespace engine {
namespace {

App* attached = nullptr;  // the page's one game; set once before its first frame

EM_JS(void, PageFrames, (double n), {
  Module.brickspellFrames = n;
  if (n === 1) Module.brickspellFirstFrameMs = performance.now();
});
EM_JS(void, PageSync, (), { if (Module.brickspellSync) Module.brickspellSync(); });
// The focused text field in canvas pixels (y down), or none (w < 0).
EM_JS(void, PageField, (double x, double y, double w, double h, const char* text, int maxBytes), {
  if (Module.brickspellField) Module.brickspellField(x, y, w, h, w < 0 ? "" : UTF8ToString(text), maxBytes);
});
EM_JS(void, PageLanguage, (const char* code), {
  if (Module.brickspellLanguage) Module.brickspellLanguage(UTF8ToString(code));
});
EM_JS(void, PageLeave, (int erased), {
  if (Module.brickspellLeave) { Module.brickspellLeave(!!erased); return; }
  if (Module.brickspellSync) Module.brickspellSync();
  setTimeout(function () { location.reload(); }, 300);
});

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

InputField* FocusedField() {
  if (!attached) return nullptr;
  GameObject* o = attached->world().input().Selected();
  if (!o || o->Destroyed() || !o->ActiveInHierarchy()) return nullptr;
  auto* f = o->Get<InputField>();
  return f && f->Focused() && f->interactable ? f : nullptr;
}

Letterbox CanvasBox() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  return Letterbox::Fit(w, h);
}

// Tells the page where the focused field is whenever that changes (it moves with its panel).
void PublishField() {
  static std::string last;
  InputField* f = FocusedField();
  std::string now = "none";
  double x = 0, y = 0, w = -1, h = -1;
  if (f) {
    const Letterbox box = CanvasBox();
    const Rect r = f->ScreenRect();
    const Vec2 a = box.ToPixels({r.x, r.y + r.h}), b = box.ToPixels({r.x + r.w, r.y});
    x = std::round(a.x), y = std::round(a.y), w = std::round(b.x - a.x), h = std::round(b.y - a.y);
    now = std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(w) + ' ' + std::to_string(h) + ' ' +
          std::to_string(f->maxLength) + ' ' + f->text;
  }
  if (now == last) return;
  last = now;
  PageField(x, y, w, h, f ? f->text.c_str() : "", f ? static_cast<int>(f->maxLength) : 0);
}

}  // namespace

// The page's prefers-reduced-motion, read once at start (phone.js).
EM_JS(int, PageReducedMotion, (), { return Module.brickspellReducedMotion ? 1 : 0; });

// Before the first frame, so the game's start-up finds the system's wish as its default.
void WebBridgeAttach(App& app) {
  attached = &app;
  if (Comfort* c = app.platform().comfort; c && PageReducedMotion()) c->systemReducedMotion = c->reducedMotion = true;
}

void WebBridgeAfterFrame(App& app) {
  static long long frames = 0, lastStamp = 0;
  ++frames;
  PageFrames(static_cast<double>(frames));
  PublishField();
  // The page's own notices follow the game's language (and remember it for the next start).
  static std::string language;
  if (const Localization* l10n = app.platform().l10n; l10n && l10n->Language() != language) {
    language = l10n->Language();
    PageLanguage(language.c_str());
  }
  // Four times a second at most; the page debounces and runs one write-back at a time.
  if (frames % 15 != 0) return;
  const long long stamp = DirectoryStamp(app.platform().dataDir);
  if (stamp == lastStamp) return;
  lastStamp = stamp;
  PageSync();
}

void WebBridgeLeave(bool erased) { PageLeave(erased ? 1 : 0); }

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* brickspell_inspect(const char* line) {
  static std::string out;
  out = engine::attached ? engine::InspectLine(*engine::attached, line ? line : "") : "error: not running";
  return out.c_str();
}

// The phone's back gesture (a step back in the page's history): the game's back key, read
// with the next frame's events as a key press would be.
EMSCRIPTEN_KEEPALIVE void brickspell_back() {
  if (!engine::attached) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
}

// The page is hidden or closing: quit callbacks and the store's commit, before the page
// writes the data directory to the browser's database.
EMSCRIPTEN_KEEPALIVE void brickspell_suspend() {
  if (engine::attached) engine::attached->world().Suspend();
}

// Whether a tap at canvas pixel (x, y) lands on a text field that takes typing: the page
// then focuses its input element inside the tap itself, which is what opens a phone's
// keyboard (the game focuses its field with the next frame).
EMSCRIPTEN_KEEPALIVE int brickspell_field_at(double x, double y) {
  if (!engine::attached) return 0;
  const engine::Vec2 ui = engine::CanvasBox().ToDesign({static_cast<float>(x), static_cast<float>(y)});
  for (auto* f : engine::attached->world().FindObjectsOfType<engine::InputField>())
    if (f->interactable && f->object().ActiveInHierarchy() && f->ScreenRect().Contains(ui)) return 1;
  return 0;
}

// The page's input element holds what is typed (a phone's keyboard, its suggestions and
// pastes all edit it): the focused field takes its whole value.
EMSCRIPTEN_KEEPALIVE void brickspell_field_text(const char* utf8) {
  if (auto* f = engine::FocusedField()) f->Replace(utf8 ? utf8 : "");
}

// The keyboard's enter key: the edit ends as with the desktop's Return.
EMSCRIPTEN_KEEPALIVE void brickspell_field_end() {
  if (auto* f = engine::FocusedField()) f->EndEdit();
}

}  // extern "C"

#endif
