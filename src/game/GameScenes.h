// The game's scenes (boot 0, menu 1, battle 2) and how the application starts it.
#pragma once

#include "platform/app/app.h"

namespace game {
engine::GameHooks MakeGameHooks();
}
