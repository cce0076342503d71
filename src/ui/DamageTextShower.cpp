#include "ui/DamageTextShower.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/number_format.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/world.h"

namespace game {

void DamageTextShower::Awake() {
  if (!ThisText) ThisText = object().Get<engine::TextMesh>();
  if (ThisText) baseAlpha_ = ThisText->color.a;
}

void DamageTextShower::Start() {
  engine::Random& rng = *world().platform().random;
  // Integer ranges with the upper end excluded: x from {-1, 0}, y always 0.
  RandomVector = {static_cast<float>(rng.Range(-1, 1)), static_cast<float>(rng.Range(0, 1))};
  world().Destroy(&object(), LifeTimeText);
}

void DamageTextShower::Update() {
  float dt = world().time().deltaTime;
  object().SetPosition(object().Position() + RandomVector * (TextSpeed * dt));
  age_ += dt;
  // Hold full strength for the first half, then fade out by the end of the life.
  if (ThisText && LifeTimeText > 0.0f) {
    float k = std::clamp((age_ / LifeTimeText - 0.5f) * 2.0f, 0.0f, 1.0f);
    ThisText->color.a = baseAlpha_ * (1.0f - k);
  }
}

void DamageTextShower::TextDamage(float DamageIndicator) {
  if (ThisText) ThisText->text = engine::FormatNumber(DamageIndicator, "#");
}

void DamageTextShower::Describe(engine::Inspector& in) {
  in.Op("TextDamage", engine::Operation([this](engine::OpArgs a) {
          if (!a.empty()) TextDamage(std::strtof(std::string(a[0]).c_str(), nullptr));
        }));
}

}  // namespace game
