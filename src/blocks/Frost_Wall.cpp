/*
 * Counts ball contacts down and switches the wall off shortly after the count reaches zero;
 * enabling the wall or calling FullStrength restores the count.
 */
#include "blocks/Frost_Wall.h"

#include "platform/core/world.h"
#include "platform/text/number_format.h"

namespace game {

void Frost_Wall::OnEnable() { FullStrength(); }

void Frost_Wall::FullStrength() {
  // A switch-off may still be pending from the last contact; left in place, it would turn the
  // restored wall off within 0.1 s.
  CancelInvoke("gameObjFalse");
  Life_Wall = Full_Strength;
  ShowLife();
}

void Frost_Wall::ShowLife() {
  if (LifeWallText) LifeWallText->text = engine::FormatNumber(Life_Wall, "#");
}

void Frost_Wall::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  if (other.Tag() != "Ball") return;
  Life_Wall -= 1;
  ShowLife();
  if (Life_Wall <= 0) {
    ShowLife();
    // Contacts in the last 0.1 s count further down without other effect.
    if (!IsInvoking("gameObjFalse")) Invoke("gameObjFalse", kOffDelay, [this] { gameObjFalse(); });
  }
}

void Frost_Wall::gameObjFalse() { object().SetActive(false); }

void Frost_Wall::Describe(engine::Inspector& in) {
  in.Field("Life_Wall", Life_Wall);
  in.Field("Full_Strength", Full_Strength, {1, 1e9});
  in.Op("gameObjFalse", [this] { gameObjFalse(); });
  in.Op("FullStrength", [this] { FullStrength(); });
}

}  // namespace game
