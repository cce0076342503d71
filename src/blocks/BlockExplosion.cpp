/*
 * Finds the blocks whose shapes overlap a circle and takes the blast's damage from each, with an
 * optional number over it. Nothing is removed here; a block only has its hit points lowered.
 */
#include "blocks/BlockExplosion.h"

#include <vector>

#include "blocks/Health_Block.h"
#include "platform/core/platform.h"
#include "platform/physics/physics.h"
#include "platform/time/random.h"
#include "ui/FloatingNumbers.h"

namespace game {

void BlockExplosion::SpawnText(engine::World& world, const engine::Template& text, engine::Vec2 p, float amount) {
  if (!text) return;
  float u = world.platform().random->Range(-0.1f, 0.1f);
  FloatingNumbers::Show(world, text, p, {p.x + u, p.y + 0.3f}, amount);
}

int BlockExplosion::Burst(engine::World& world, const Blast& blast) {
  std::vector<engine::ShapeHit> hits;
  world.physics().OverlapCircle(blast.centre, blast.radius, blast.layerMask, hits);
  int count = 0;
  for (const auto& h : hits) {
    engine::GameObject* o = world.FindById(h.user);
    // Only blocks belong on the masked layers; anything else is left alone.
    Health_Block* hb = o ? o->Get<Health_Block>() : nullptr;
    if (!hb) continue;
    if (blast.text) SpawnText(world, *blast.text, o->Position(), blast.damage);
    // Hit points may fall below 0, as 3 less a damage of 5 leaves -2. The subtraction comes first
    // so that Health_Block_Check runs on the new value.
    hb->Hp_Block -= blast.damage;
    if (blast.updatePicture) hb->Health_Block_Check();
    ++count;
  }
  return count;
}

}  // namespace game
