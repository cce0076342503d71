// A floating life-loss or mana number beside its indicator: rises, fades and removes
// itself. Works in the world (TextMesh) or on the interface (Text widget).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class ManaLifeText : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(ManaLifeText)

  float TextSpeed = 0.3f;                 // world units per second
  engine::TextMesh* ThisText = nullptr;   // the number shown (same object), or
  engine::Text* ThisUiText = nullptr;     // ... its interface form

  void TextDamage(float DamageIndicator);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float LifeTimeText = 2.0f;  // seconds of scaled time
  float age_ = 0.0f;
};

}  // namespace game
