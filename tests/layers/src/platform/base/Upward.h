// A room of the engine reaching for one above it.
#pragma once
#include "platform/core/world.h"
