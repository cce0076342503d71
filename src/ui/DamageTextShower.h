// A floating damage number over a block: half of them stay put, half drift left, and
// each fades out and removes itself after a short life.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class DamageTextShower : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(DamageTextShower)

  engine::TextMesh* ThisText = nullptr;  // the number shown (same object)

  void TextDamage(float DamageIndicator);
  // Kept by a pool (FloatingNumbers): at the end of its life it switches itself off
  // instead of going, and Restart() gives it a new life.
  bool pooled = false;
  void Restart();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  float TextSpeed = 0.3f;     // world units per second
  float LifeTimeText = 0.8f;  // seconds of scaled time
  engine::Vec2 RandomVector{};
  float age_ = 0.0f;
  float baseAlpha_ = 1.0f;
  void Draw();
};

}  // namespace game
