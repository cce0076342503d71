/*
 * Shows and hides one panel, with both ways of opening meeting in Opened. Activating the object
 * gets there through OnEnable, while a drawing-only panel whose object is already active gets
 * there straight from Open. A panel that appears by itself under a held finger is parked with its
 * canvas off until Update sees the finger lift. Canvas orders are shared knowledge: Opened picks
 * one above the open panels, Close passes the old one to PanelStack for the fade, and Top compares
 * them.
 */
#include "menu/MenuPanel.h"

#include <algorithm>

#include "menu/PanelStack.h"
#include "platform/core/animator.h"
#include "platform/core/world.h"

namespace game {

bool MenuPanel::IsOpen() const {
  // A panel without a canvas counts as open while it is active. One waiting for release has its
  // canvas off, so it reads as closed.
  if (!object().ActiveInHierarchy() || object().Destroyed()) return false;
  auto* canvas = object().Get<engine::Canvas>();
  return !canvas || canvas->Enabled();
}

void MenuPanel::Open() {
  if (drawingOnly) {
    auto* canvas = object().Get<engine::Canvas>();
    const bool was = IsOpen();
    // The canvas goes on before the object, because OnEnable returns early while IsOpen is false
    // and the opening would not play.
    if (canvas) canvas->SetEnabled(true);
    if (!object().ActiveSelf()) object().SetActive(true);  // OnEnable plays the opening
    else if (!was) Opened(false);
    return;
  }
  if (object().ActiveSelf()) return;
  object().SetActive(true);
}

void MenuPanel::Close() {
  // A plain panel waiting for release also ends here; switching its object off stops Update from
  // showing it later.
  if (!IsOpen()) {
    // A drawing-only panel stays as it is; a plain one may be active under a hidden parent.
    if (!drawingOnly) object().SetActive(false);
    return;
  }
  const int order = object().Get<engine::Canvas>() ? object().Get<engine::Canvas>()->sortingOrder : kBaseOrder;
  if (drawingOnly) {
    if (auto* canvas = object().Get<engine::Canvas>()) canvas->SetEnabled(false);
  } else {
    object().SetActive(false);
  }
  if (auto* stack = world().FindObjectOfType<PanelStack>()) stack->FadeOut(order);
}

void MenuPanel::Dismiss() {
  if (!IsOpen()) return;
  if (onDismiss) onDismiss();
  else Close();
}

void MenuPanel::OnEnable() {
  if (waitingForRelease_) {  // closed while it waited: it starts afresh
    waitingForRelease_ = false;
    if (auto* canvas = object().Get<engine::Canvas>()) canvas->SetEnabled(true);
  }
  if (!IsOpen()) return;
  // What a scene shows as it starts was never under the player's finger.
  const engine::GameTime& t = world().time();
  const engine::Input& in = world().input();
  // With sceneFrame 100, frames 100 and 101 belong to the scene start and 102 is the first that
  // can count as opening by itself.
  const bool byItself = !in.Answering() && t.frame > t.sceneFrame + 1;
  if (byItself && !drawingOnly && in.Held()) {
    if (auto* canvas = object().Get<engine::Canvas>()) {
      canvas->SetEnabled(false);
      waitingForRelease_ = true;
      return;
    }
  }
  Opened(byItself);
}

void MenuPanel::Update() {
  if (!waitingForRelease_ || world().input().Held()) return;
  waitingForRelease_ = false;
  if (auto* canvas = object().Get<engine::Canvas>()) canvas->SetEnabled(true);
  Opened(true);
}

void MenuPanel::Opened(bool byItself) {
  // Above every other open panel: the top one alone takes the pointer.
  int order = kBaseOrder;
  // Open panels at 20 and 21 give 22, and none gives 20. This panel is skipped so its own old
  // order does not push it higher.
  for (MenuPanel* p : world().FindObjectsOfType<MenuPanel>())
    if (p != this && p->IsOpen())
      if (auto* c = p->object().Get<engine::Canvas>()) order = std::max(order, c->sortingOrder + 1);
  if (auto* canvas = object().Get<engine::Canvas>()) {
    canvas->sortingOrder = order;
    // The 0.0 clears a guard left by an earlier opening.
    canvas->ignorePressUntil = byItself ? world().time().unscaledTime + kGuardSeconds : 0.0;
  }

  auto* fade = object().Get<engine::Animator>();
  if (!fade) {
    fade = &object().Add<engine::Animator>();
    fade->unscaled = true;
  }
  fade->Play({engine::TweenKind::FadeIn, kOpenSeconds, 0.0f});
  if (card) {
    auto* pop = card->Get<engine::Animator>();
    if (!pop) {
      pop = &card->Add<engine::Animator>();
      pop->unscaled = true;
    }
    pop->Play({engine::TweenKind::Grow, kOpenSeconds + 0.06f, 0.03f});
  }
}

MenuPanel* MenuPanel::Top(const engine::World& w) {
  MenuPanel* top = nullptr;
  int topOrder = 0;
  for (MenuPanel* p : w.FindObjectsOfType<MenuPanel>()) {
    if (!p->IsOpen()) continue;
    auto* c = p->object().Get<engine::Canvas>();
    const int order = c ? c->sortingOrder : 0;
    // On equal orders the one found later wins. Testing `top` first lets an order below 0 be
    // accepted too.
    if (!top || order >= topOrder) top = p, topOrder = order;
  }
  return top;
}

void MenuPanel::Describe(engine::Inspector& in) {
  openView_ = IsOpen();  // a snapshot: field lists outlive this call
  in.Field("isOpen", openView_);
  in.Field("closeOnOutside", closeOnOutside);
  in.Field("closeOnBack", closeOnBack);
  in.Op("Open", [this] { Open(); });
  in.Op("Close", [this] { Close(); });
  in.Op("Dismiss", [this] { Dismiss(); });
}

}  // namespace game
