// The kinds of shot the launcher fires, one row each, in the order the launcher tests
// their armed flags: 0 the ordinary volley, 1 the fire ball, 2 the bomb, 3 the double
// volley. Each row names the controller's armed flag, match charges and texts, the
// inventory's charges and store key, the launcher's projectile and its hit damage, and
// the pictures shown while the shot is armed. Constant data; any thread.
#pragma once

#include <span>

#include "platform/widgets.h"
#include "platform/world.h"

namespace game {

class Ballistic;
class GameHelper;
class InvHelper;

struct ShotKind {
  bool GameHelper::*armed;                   // Bool_Default_Bullet, Bool_Bullet_1..3
  float GameHelper::*charges;                // usable in this match (null for the volley)
  float InvHelper::*owned;                   // owned, stored under `key` (null for the volley)
  const char* key;
  engine::Text* GameHelper::*chargeText;     // "x1" on the shot's button
  engine::GameObject* GameHelper::*effect;   // marker while armed (null for the volley)
  engine::GameObject* GameHelper::*picture;  // on the muzzle while armed
  engine::Template Ballistic::*projectile;   // one projectile, or null: a volley
  int volleyFactor;                          // a volley's balls, times BallsAmount
  float Ballistic::*damage;                  // the controller's Bullet_Damage while in play
};

// All four rows; row k is shot kind k.
std::span<const ShotKind> ShotKinds();

// Shows the muzzle picture of `armed` and hides the others.
void ShowArmedPicture(GameHelper& gh, const ShotKind& armed);

}  // namespace game
