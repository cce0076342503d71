// The four spells, spell 1 first (the frost wall, explosive blocks, the lightning strike,
// the longer aim preview): the inventory's mana cost, the controller's button, marker,
// cost text, padlock and control, the operation bound to the button, the magic sound and
// the art. What a spell does in the field is the controller's (GameHelper::CastSpell);
// everything that lists the spells walks these rows. Constant data; any thread.
#pragma once

#include <cstddef>
#include <span>

#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game {

class GameHelper;
class InvHelper;

inline constexpr std::size_t kSpellCount = 4;

struct SpellKind {
  float InvHelper::*cost;                      // Skill_k, the mana it takes
  engine::Button* GameHelper::*button;         // SpellButton_k
  void (GameHelper::*cast)();                  // Skill_Active_k, bound to the button
  engine::GameObject* GameHelper::*marker;     // SpellActive_k, shown until the turn end
  engine::Text* GameHelper::*costText;         // Skill_Text_k
  engine::GameObject* GameHelper::*lock;       // its padlock (null: never locked)
  engine::GameObject* GameHelper::*control;    // ObjSkill_k, hidden while locked (null: never locked)
  int magicSound;                              // MusicGameHelper::MagicSound index
  const char* art;                             // the button's picture
  const char* nameKey;                         // the button's name in the battle's texts
};

// Row k - 1 is spell k.
std::span<const SpellKind> SpellKinds();
// Spell k (1-based), or null outside the table.
const SpellKind* Spell(int k);
// The level that opens spell k: spell 1 is open from the start, spell k at level k.
inline int OpensAtLevel(int k) { return k; }

}  // namespace game
