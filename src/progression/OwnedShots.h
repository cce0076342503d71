// The special shots as the inventory keeps them, kind 1 first (the fire ball, the bomb,
// the double volley): the owned charges, a stored field, and the shot's picture on its
// buttons and cards. The battle's ShotKinds and the menu's upgrades, wheel and shop all
// walk these rows, so a new shot is a row here plus its art. Constant data.
#pragma once

#include <array>

#include "progression/InvHelper.h"

namespace game {

struct OwnedShot {
  InvField charges;  // owned, stored under its own key
  const char* art;   // the shot's picture ("shot_fire")
};

inline constexpr std::array<OwnedShot, 3> kOwnedShots{{
    {&InvHelper::Bullet_1, "shot_fire"},
    {&InvHelper::Bullet_2, "shot_bomb"},
    {&InvHelper::Bullet_3, "shot_double"},
}};

}  // namespace game
