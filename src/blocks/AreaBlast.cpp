/*
 * Both bursts and the blast's number ask the owner for its Strike at the moment they run, so place
 * and damage are current, and an owner that answers nothing turns the call into a no-op.
 * BlockExplosion then does the actual damage.
 */
#include "blocks/AreaBlast.h"

#include <cstdint>

#include "blocks/BlockExplosion.h"

namespace game {

void AreaBlast::Burst(int layerMask, bool updatePicture) {
  const std::optional<Strike> s = BlastStrike();
  if (!s) return;
  BlockExplosion::Burst(*s->world,
                        {s->centre, area, s->damage, static_cast<uint32_t>(layerMask), updatePicture, s->text});
}

void AreaBlast::SpawnBlastText(engine::Vec2 position) {
  if (const std::optional<Strike> s = BlastStrike()) BlockExplosion::SpawnText(*s->world, *s->text, position, s->damage);
}

void AreaBlast::DescribeBlast(engine::Inspector& in, engine::ValueRange areaRange) {
  in.Field("area", area, areaRange);
  in.Field("_LayerMask", _LayerMask);
  in.Field("TNT_LayerMask", TNT_LayerMask);
  in.Op("Exposion_Damage", [this] { Exposion_Damage(); });
  in.Op("TNT_Exposion_Damage", [this] { TNT_Exposion_Damage(); });
}

}  // namespace game
