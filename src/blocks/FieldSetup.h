// How the battle scene gets its field: the level generator with its row templates, the
// floating-text and effect templates the match controller spawns, and the pictures of
// the blocks. Built by the field code, called by the battle scene builder.
#pragma once

#include "platform/core/world.h"

namespace engine {
class ArtRegistry;
}

namespace game {

// Templates the match controller and the launcher hold in their template fields.
struct EffectTemplates {
  engine::Template damageText;     // DamageTextObj
  engine::Template explosionText;  // ExplosionTextObj
  engine::Template lightningText;  // LightningTextObj
  engine::Template lifeText;       // LifeTextObj
  engine::Template manaText;       // ManaTextObj
  engine::Template ballPoof;       // BallPoofDelete: a ball removed by the stall timer
  engine::Template destroyEffect;  // a block breaking
  engine::Template explosion;      // an explosive block bursting
};

EffectTemplates MakeEffectTemplates();

// Creates the level generator object (named "BlockSpawner") in the battle scene being
// built, with every row template and the boss templates (the tutorial battle's own boss
// when `tutorial` and the values name one).
engine::GameObject& BuildBlockSpawner(engine::World& world, bool tutorial = false);

// Registers the pictures of blocks, the boss, the mage, shields, chests and effects.
void RegisterFieldArt(engine::ArtRegistry& art);

}  // namespace game
