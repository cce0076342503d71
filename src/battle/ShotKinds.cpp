/*
 * Ties each kind of shot to members of the controller, the inventory and the launcher through a
 * constant table of member pointers, so the same code can serve every kind on whichever objects it
 * holds.
 */
#include "battle/ShotKinds.h"

#include <array>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

using GH = GameHelper;
using B = Ballistic;

// Null entries mark what a kind lacks, so test them before use; picture and damage are filled in
// all four rows.
const std::array<ShotKind, 4> kShots{{
    {&GH::Bool_Default_Bullet, nullptr, nullptr, nullptr, nullptr, nullptr, &GH::BulletDefaultSprite, nullptr, 1,
     &B::Default_Ball_Damage},
    {&GH::Bool_Bullet_1, &GH::BulletCount_1, &InvHelper::Bullet_1, "Bullet_1", &GH::Bullet_Text_1,
     &GH::BulletEffect_1, &GH::FireBallSprite, &B::Ball_1, 0, &B::Ball_1_Damage},
    {&GH::Bool_Bullet_2, &GH::BulletCount_2, &InvHelper::Bullet_2, "Bullet_2", &GH::Bullet_Text_2,
     &GH::BulletEffect_2, &GH::BombSprite, &B::Ball_2, 0, &B::Ball_2_Damage},
    {&GH::Bool_Bullet_3, &GH::BulletCount_3, &InvHelper::Bullet_3, "Bullet_3", &GH::Bullet_Text_3,
     &GH::BulletEffect_3, &GH::BulletDefaultSprite, nullptr, 2, &B::Default_Ball_Damage},
}};

}  // namespace

std::span<const ShotKind> ShotKinds() { return kShots; }

// If the armed picture itself is null, the pictures that do exist are all hidden.
void ShowArmedPicture(GameHelper& gh, const ShotKind& armed) {
  engine::GameObject* const on = gh.*armed.picture;
  // Two kinds share the ordinary ball's picture: compare pictures, not rows.
  for (const ShotKind& s : kShots)
    if (engine::GameObject* p = gh.*s.picture) p->SetActive(p == on);
}

}  // namespace game
