/*
 * Sends the back key to the top panel and steps the closing fade once a frame, the key first.
 */
#include "menu/PanelStack.h"

#include "menu/MenuPanel.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game {

void PanelStack::Back() {
  if (MenuPanel* top = MenuPanel::Top(world())) {
    if (top->closeOnBack) top->Dismiss();
    return;  // a panel that must be answered keeps the key
  }
  if (onBackAtRoot) onBackAtRoot();
}

void PanelStack::FadeOut(int order) {
  auto* img = fade ? fade->Get<engine::Image>() : nullptr;
  if (!img) return;
  if (auto* canvas = fade->Get<engine::Canvas>()) canvas->sortingOrder = order;
  // Only a fade starting from rest records the alpha; midway through one the image holds a lowered
  // value, which would then be restored as the full one.
  if (fadeLeft_ <= 0.0f) fadeAlpha_ = img->color.a;
  fadeLeft_ = kFadeSeconds;
  fade->SetActive(true);
}

void PanelStack::Update() {
  if (world().input().BackPressed()) Back();
  if (fadeLeft_ <= 0.0f || !fade) return;
  fadeLeft_ -= world().time().unscaledDeltaTime;
  auto* img = fade->Get<engine::Image>();
  if (fadeLeft_ <= 0.0f) {
    fadeLeft_ = 0.0f;
    if (img) img->color.a = fadeAlpha_;
    fade->SetActive(false);
  } else if (img) {
    // Linear: with 0.04 of the 0.16 seconds left, a quarter of the recorded alpha remains.
    img->color.a = fadeAlpha_ * fadeLeft_ / kFadeSeconds;
  }
}

void PanelStack::Describe(engine::Inspector& in) { in.Op("Back", [this] { Back(); }); }

}  // namespace game
