// The menu beside the battle may not use the field.
#pragma once

#include "blocks/BlockKind.h"
#include "ui/ScreenKit.h"
