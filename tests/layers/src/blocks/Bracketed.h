// The same wrong way in angle brackets, beside outside headers that are fine.
#pragma once

#include <vector>

#include <battle/GameHelper.h>
#include <nlohmann/json.hpp>
