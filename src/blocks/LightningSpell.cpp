#include "blocks/LightningSpell.h"

#include "blocks/FieldMatch.h"

namespace game {

void LightningSpell::Start() {
  _GameHelper = world().FindObjectOfType<FieldMatch>();
  Exposion_Damage();
  TNT_Exposion_Damage();
  // The flash is drawn for a reach of 1: scaled, it shows the reach the scene gave.
  if (Destroy_Bomb_Effect) world().Instantiate(Destroy_Bomb_Effect, object().Position()).SetLocalScale({area, area});
  world().Destroy(&object());
}

std::optional<AreaBlast::Strike> LightningSpell::BlastStrike() {
  if (!_GameHelper) return std::nullopt;
  return Strike{&world(), object().Position(), _GameHelper->Lightning_Damage, &_GameHelper->LightningTextObj};
}

void LightningSpell::LightningTextSpawner(engine::Vec2 position) { SpawnBlastText(position); }

void LightningSpell::Describe(engine::Inspector& in) { DescribeBlast(in); }

}  // namespace game
