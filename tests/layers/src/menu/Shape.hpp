// A header of another ending is checked too.
#pragma once

#include "battle/BattleScene.h"
