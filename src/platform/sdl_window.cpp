#include "platform/sdl_window.h"

namespace engine {
int RunWindow(App&) { return 0; }  // placeholder
}  // namespace engine
