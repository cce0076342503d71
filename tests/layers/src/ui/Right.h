// The interface kit stands on the engine alone.
#pragma once

#include "platform/widgets.h"
