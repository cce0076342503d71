// What the life and mana pick-ups share: a trigger in the field that a ball or the fire
// ball collects by passing through it. Collecting gives one point back up to the
// inventory's maximum (nothing when full), sets the stall timer to 30 s and removes the
// pick-up. A pick-up that sinks below its bottom line vanishes uncollected. Pick-ups are
// not blocks: they are never counted in the field's block count.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class FieldMatch;
class InvHelper;

class FieldBonus : public engine::Behaviour {
 public:
  static constexpr float kStallTime = 30;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void Describe(engine::Inspector& in) override;

  bool Taken() const { return taken_; }

 protected:
  // The match value this pick-up refills and the inventory's maximum of it.
  virtual float* Current(FieldMatch& match) const = 0;
  virtual float Maximum(const InvHelper& inventory) const = 0;

  FieldMatch* _GameHelper = nullptr;
  InvHelper* _InvHelper = nullptr;
  float MinimumYPosition = -2.8f;  // set in the scene

 private:
  void Collect();
  bool taken_ = false;  // two balls in the same step collect it once
};

}  // namespace game
