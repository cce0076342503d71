// The lightning strike of the third spell: created at the centre of the field, it hits
// every block within `area` once with the controller's Lightning_Damage, shows a number
// over each, leaves its flash and removes itself, all in its first late start-up.
#pragma once

#include "platform/behaviour.h"
#include "platform/world.h"

namespace game {

class FieldMatch;

class LightningSpell : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LightningSpell)

  engine::Template Destroy_Bomb_Effect;
  float area = 1;
  int _LayerMask = 0;
  int TNT_LayerMask = 0;

  void Exposion_Damage();
  void TNT_Exposion_Damage();
  void LightningTextSpawner(engine::Vec2 position);

  void Start() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Burst(int layerMask, bool updatePicture);

  FieldMatch* _GameHelper = nullptr;
};

}  // namespace game
