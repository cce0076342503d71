#include "ui/ManaLifeText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "platform/text/number_format.h"

namespace game {

void ManaLifeText::Awake() {
  if (!ThisText) ThisText = object().Get<engine::TextMesh>();
  if (!ThisUiText) ThisUiText = object().Get<engine::Text>();
}

void ManaLifeText::Start() { world().Destroy(&object(), LifeTimeText); }

void ManaLifeText::Update() {
  float dt = world().time().deltaTime;
  // An interface text lives in design units: rise at the same speed on screen.
  float speed = ThisUiText && !ThisText ? TextSpeed * world().camera().Scale() : TextSpeed;
  object().SetPosition(object().Position() + engine::Vec2{0.0f, speed * dt});
  age_ += dt;
  float k = LifeTimeText > 0.0f ? std::clamp((age_ / LifeTimeText - 0.6f) / 0.4f, 0.0f, 1.0f) : 0.0f;
  // While time stands still (pause, mana offer) the number waits unseen instead of
  // hanging over the panel.
  float alpha = world().TimeScale() > 0.0f ? 1.0f - k : 0.0f;
  if (ThisText) ThisText->color.a = alpha;
  if (ThisUiText) ThisUiText->color.a = alpha;
}

void ManaLifeText::TextDamage(float DamageIndicator) {
  std::string s = engine::FormatNumber(DamageIndicator, "- #");
  if (ThisText) ThisText->text = s;
  if (ThisUiText) ThisUiText->text = s;
}

void ManaLifeText::Describe(engine::Inspector& in) {
  in.Field("TextSpeed", TextSpeed);
  in.Op("TextDamage", engine::Operation([this](engine::OpArgs a) {
          if (!a.empty()) TextDamage(std::strtof(std::string(a[0]).c_str(), nullptr));
        }));
}

}  // namespace game
