/*
 * Keeps the table of shots and looks rows up by number or by the controller's flags. Rows hold
 * member pointers, not values, so one constant table serves whichever controller or launcher is
 * passed in. ArmedShot yields a row that VolleyBalls and ShowArmedPicture can take.
 */
#include "battle/ShotKinds.h"

#include <array>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "progression/OwnedShots.h"

namespace game {

namespace {

using GH = GameHelper;
using B = Ballistic;

// Row k points at kOwnedShots[k - 1]. The factor of 0 in the projectile rows is not used by
// VolleyBalls.
const std::array<ShotKind, 4> kShots{{
    {&GH::Bool_Default_Bullet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     &GH::BulletDefaultSprite, nullptr, nullptr, 1, &B::Default_Ball_Damage},
    {&GH::Bool_Bullet_1, &GH::BulletCount_1, &kOwnedShots[0], &GH::BulletButton_1, &GH::Bullet_Active_1,
     "Battle.Shot1", &GH::Bullet_Text_1, &GH::BulletEffect_1, &GH::FireBallSprite, "fire_ball", &B::Ball_1, 0,
     &B::Ball_1_Damage},
    {&GH::Bool_Bullet_2, &GH::BulletCount_2, &kOwnedShots[1], &GH::BulletButton_2, &GH::Bullet_Active_2,
     "Battle.Shot2", &GH::Bullet_Text_2, &GH::BulletEffect_2, &GH::BombSprite, "bomb", &B::Ball_2, 0,
     &B::Ball_2_Damage},
    {&GH::Bool_Bullet_3, &GH::BulletCount_3, &kOwnedShots[2], &GH::BulletButton_3, &GH::Bullet_Active_3,
     "Battle.Shot3", &GH::Bullet_Text_3, &GH::BulletEffect_3, &GH::BulletDefaultSprite, nullptr, nullptr, 2,
     &B::Default_Ball_Damage},
}};
static_assert(kShots.size() == kOwnedShots.size() + 1, "one battle row per owned shot, after the volley");

}  // namespace

std::span<const ShotKind> ShotKinds() { return kShots; }

std::span<const ShotKind> SpecialShots() { return ShotKinds().subspan(1); }

// Row 0 is the volley, so 0 gives null, as do 4 and negative numbers.
const ShotKind* SpecialShot(int k) {
  return k >= 1 && k < static_cast<int>(kShots.size()) ? &kShots[static_cast<std::size_t>(k)] : nullptr;
}

// With 10 balls the ordinary volley gives 10, the double volley 2 * 10 = 20 and the bomb 1.
int VolleyBalls(const ShotKind& shot, int ballsAmount) {
  return shot.projectile ? 1 : shot.volleyFactor * ballsAmount;
}

const ShotKind& ArmedShot(const GameHelper& gh) {
  // Row order is priority: while the volley's flag is up, no special shot's flag counts.
  for (const ShotKind& s : kShots)
    if (gh.*s.armed) return s;
  return kShots[0];
}

void ShowArmedPicture(GameHelper& gh, const ShotKind& armed) {
  // A null picture here hides the pictures of all rows.
  engine::GameObject* const on = gh.*armed.picture;
  // Two kinds share the ordinary ball's picture: compare pictures, not rows.
  for (const ShotKind& s : kShots)
    if (engine::GameObject* p = gh.*s.picture) p->SetActive(p == on);
}

}  // namespace game
