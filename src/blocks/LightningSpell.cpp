#include "blocks/LightningSpell.h"

#include <cstdint>

#include "blocks/FieldMatch.h"
#include "blocks/BlockExplosion.h"

namespace game {

void LightningSpell::Start() {
  _GameHelper = world().FindObjectOfType<FieldMatch>();
  Exposion_Damage();
  TNT_Exposion_Damage();
  // The flash is drawn for a reach of 1: scaled, it shows the reach the scene gave.
  if (Destroy_Bomb_Effect) world().Instantiate(Destroy_Bomb_Effect, object().Position()).SetLocalScale({area, area});
  world().Destroy(&object());
}

void LightningSpell::Burst(int layerMask, bool updatePicture) {
  if (!_GameHelper) return;
  BlockExplosion::Burst(world(), {object().Position(), area, _GameHelper->Lightning_Damage,
                                  static_cast<uint32_t>(layerMask), updatePicture, &_GameHelper->LightningTextObj});
}

void LightningSpell::Exposion_Damage() { Burst(_LayerMask, true); }

void LightningSpell::TNT_Exposion_Damage() { Burst(TNT_LayerMask, false); }

void LightningSpell::LightningTextSpawner(engine::Vec2 position) {
  if (_GameHelper)
    BlockExplosion::SpawnText(world(), _GameHelper->LightningTextObj, position, _GameHelper->Lightning_Damage);
}

void LightningSpell::Describe(engine::Inspector& in) {
  in.Field("area", area, {0, 10});
  in.Field("_LayerMask", _LayerMask);
  in.Field("TNT_LayerMask", TNT_LayerMask);
  in.Op("Exposion_Damage", [this] { Exposion_Damage(); });
  in.Op("TNT_Exposion_Damage", [this] { TNT_Exposion_Damage(); });
}

}  // namespace game
