/*
 * Holds the constant spell table as member pointers, to be applied to whichever controller and
 * inventory the caller has.
 */
#include "battle/SpellKinds.h"

#include <array>

#include "battle/GameHelper.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

using GH = GameHelper;
using I = InvHelper;

// Padlock numbers run one behind the spells: spell 2 uses LockSkill_1. Spell 1 has neither lock
// nor control, so code walking the rows must test both for null.
const std::array<SpellKind, kSpellCount> kSpells{{
    {&I::Skill_1, &GH::SpellButton_1, &GH::Skill_Active_1, &GH::SpellActive_1, &GH::Skill_Text_1, nullptr, nullptr,
     0, "spell_frost", "Battle.Spell1"},
    {&I::Skill_2, &GH::SpellButton_2, &GH::Skill_Active_2, &GH::SpellActive_2, &GH::Skill_Text_2, &GH::LockSkill_1,
     &GH::ObjSkill_2, 0, "spell_tnt", "Battle.Spell2"},
    {&I::Skill_3, &GH::SpellButton_3, &GH::Skill_Active_3, &GH::SpellActive_3, &GH::Skill_Text_3, &GH::LockSkill_2,
     &GH::ObjSkill_3, 1, "spell_lightning", "Battle.Spell3"},
    {&I::Skill_4, &GH::SpellButton_4, &GH::Skill_Active_4, &GH::SpellActive_4, &GH::Skill_Text_4, &GH::LockSkill_3,
     &GH::ObjSkill_4, 0, "spell_aim", "Battle.Spell4"},
}};

}  // namespace

std::span<const SpellKind> SpellKinds() { return kSpells; }

// Unlike SpecialShot, no row is set aside at 0: spell 1 is row 0 and spell 4 row 3, while 0 and 5
// give null.
const SpellKind* Spell(int k) {
  return k >= 1 && k <= static_cast<int>(kSpells.size()) ? &kSpells[static_cast<std::size_t>(k - 1)] : nullptr;
}

}  // namespace game
