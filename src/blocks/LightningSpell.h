// The lightning strike of the third spell: created at the centre of the field, it hits
// every block within `area` once with the controller's Lightning_Damage, shows a number
// over each, leaves its flash and removes itself, all in its first late start-up.
#pragma once

#include "blocks/AreaBlast.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace game {

class FieldMatch;

class LightningSpell : public engine::Behaviour, public AreaBlast {
 public:
  ENGINE_BEHAVIOUR(LightningSpell)

  void LightningTextSpawner(engine::Vec2 position);

  void Start() override;
  void Describe(engine::Inspector& in) override;

 protected:
  std::optional<Strike> BlastStrike() override;

 private:
  FieldMatch* _GameHelper = nullptr;
};

}  // namespace game
