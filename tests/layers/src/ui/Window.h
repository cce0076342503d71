// Only the engine talks to SDL.
#pragma once

#include <SDL.h>
