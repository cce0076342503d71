// The interface kit stands on the engine alone.
#pragma once

#include "platform/core/widgets.h"
