// A block that reaches up into the battle: the layer check must refuse it.
#pragma once

#include "battle/GameHelper.h"
#include "blocks/FieldMatch.h"
