#include "ui/DamageTextShower.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/time/random.h"

namespace game {

void DamageTextShower::Awake() {
  if (!ThisText) ThisText = object().Get<engine::TextMesh>();
  if (ThisText) baseAlpha_ = ThisText->color.a;
}

void DamageTextShower::Draw() {
  engine::Random& rng = *world().platform().random;
  // Integer ranges with the upper end excluded: x from {-1, 0}, y always 0.
  RandomVector = {static_cast<float>(rng.Range(-1, 1)), static_cast<float>(rng.Range(0, 1))};
}

void DamageTextShower::Start() {
  Draw();
  if (!pooled) world().Destroy(&object(), LifeTimeText);
}

void DamageTextShower::Restart() {
  if (age_ >= LifeTimeText || !object().ActiveSelf()) Draw();  // a new life, not a renewed one
  age_ = 0.0f;
  if (ThisText) ThisText->color.a = baseAlpha_;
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
  if (pooled && age_ >= LifeTimeText) object().SetActive(false);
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
