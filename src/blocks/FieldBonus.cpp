/*
 * Gives one point to the match when a ball touches the pick-up; the subclass chooses which value
 * grows and which maximum limits it.
 */
#include "blocks/FieldBonus.h"

#include "blocks/FieldMatch.h"
#include "platform/core/world.h"
#include "progression/InvHelper.h"

namespace game {

void FieldBonus::Awake() {
  _GameHelper = world().FindObjectOfType<FieldMatch>();
  _InvHelper = world().FindObjectOfType<InvHelper>();
}

void FieldBonus::Update() {
  if (object().LocalPosition().y < MinimumYPosition) world().Destroy(&object());
}

void FieldBonus::OnTriggerEnter(engine::GameObject& other) {
  if (other.Tag() == "Ball" || other.Tag() == "Fire_Ball") Collect();
}

void FieldBonus::Collect() {
  if (taken_) return;
  taken_ = true;
  if (_GameHelper) {
    float* value = Current(*_GameHelper);
    // Without an inventory there is no maximum to test, so nothing is added, yet the stall timer
    // is set and the pick-up goes.
    if (_InvHelper && *value < Maximum(*_InvHelper)) *value += 1;
    _GameHelper->DeleteTime = kStallTime;
  }
  world().Destroy(&object());
}

void FieldBonus::Describe(engine::Inspector& in) { in.Field("MinimumYPosition", MinimumYPosition); }

}  // namespace game
