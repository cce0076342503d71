// The browser build's bridge to its page (web_bridge.cpp). Main thread only; the desktop
// build has none of it.
#pragma once

namespace engine {
class App;

#ifdef __EMSCRIPTEN__
// Makes `app` the game the page's bridge functions act on; call once before its first frame.
void WebBridgeAttach(App& app);
// After each browser frame: counts frames for the page and starts saving the data directory
// to the browser's database when the store's files have changed.
void WebBridgeAfterFrame(App& app);
// The game has quit: a page cannot close itself, so it leaves or starts afresh (after an
// erase, always afresh: a first start).
void WebBridgeLeave(bool erased);
#endif

}  // namespace engine
