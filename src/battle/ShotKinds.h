// The kinds of shot the launcher fires, one row each, in the order the launcher tests
// their armed flags: 0 the ordinary volley, then the special shots of kOwnedShots (1 the
// fire ball, 2 the bomb, 3 the double volley). Each row names the controller's armed
// flag, match charges, button, texts and operation, the inventory's charges, the
// launcher's projectile and its hit damage, and the pictures shown while the shot is
// armed. Everything that lists the shots walks these rows. Constant data; any thread.
#pragma once

#include <span>

#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "progression/OwnedShots.h"

namespace game {

class Ballistic;
class GameHelper;

// The special shots, each with a button and charges (rows 1.. of ShotKinds).
inline constexpr std::size_t kShotCount = kOwnedShots.size();

struct ShotKind {
  bool GameHelper::*armed;                   // Bool_Default_Bullet, Bool_Bullet_1..3
  float GameHelper::*charges;                // usable in this match (null for the volley)
  const OwnedShot* owned;                    // the inventory's charges and the art (null for the volley)
  engine::Button* GameHelper::*button;       // BulletButton_k (null for the volley)
  void (GameHelper::*arm)();                 // Bullet_Active_k, bound to the button
  const char* nameKey;                       // the button's name in the battle's texts
  engine::Text* GameHelper::*chargeText;     // "x1" on the shot's button
  engine::GameObject* GameHelper::*effect;   // marker while armed (null for the volley)
  engine::GameObject* GameHelper::*picture;  // on the muzzle while armed
  const char* muzzleArt;                     // that picture's art (null: the ordinary ball's)
  engine::Template Ballistic::*projectile;   // one projectile, or null: a volley
  int volleyFactor;                          // a volley's balls, times BallsAmount
  float Ballistic::*damage;                  // the controller's Bullet_Damage while in play
};

// All rows; row k is shot kind k.
std::span<const ShotKind> ShotKinds();
// The special shots alone (rows 1..), each with a button and charges.
std::span<const ShotKind> SpecialShots();
// Special shot k (1-based), or null outside the table.
const ShotKind* SpecialShot(int k);

// Balls that leave the launcher when `shot` is fired with `ballsAmount` per volley.
int VolleyBalls(const ShotKind& shot, int ballsAmount);
// The row the launcher fires next: the first whose armed flag is up (the volley if none).
const ShotKind& ArmedShot(const GameHelper& gh);

// Shows the muzzle picture of `armed` and hides the others.
void ShowArmedPicture(GameHelper& gh, const ShotKind& armed);

}  // namespace game
