// A panel of the menu (or the boot scene): a full-screen object with its own interface
// layer, a dimmed backdrop that takes every touch and a card with the content.
//
// Open and closed: a panel is open while its object is active and its canvas switched on.
// Most panels open and close by their active flag (a `...Prov` flip, SetActive, Open);
// a "drawing only" panel (the achievements) keeps its object active and switches only its
// canvas, so its behaviours keep running while it is hidden.
//
// Transitions: opening (by any route, SetActive included) brings the panel above every
// other open panel, so only the top one takes the pointer, and plays a short fade with a
// pop of the card. Closing hides it at once (the flag is exact for whoever reads it) while
// the dimming fades out behind it (PanelStack's fade).
//
// Dismissing is closing by the player: a tap on the backdrop outside the card, the back
// key (PanelStack) or a close button. It runs `onDismiss` when one is set (a panel with a
// close operation of its own, such as the rating prompt's), else Close. `closeOnOutside` /
// `closeOnBack` off keep a panel up until its own buttons close it (the loading and
// language panels).
//
// Opened by itself (by a timer, a routine or a scene start rather than in the frame a tap
// was released): it waits until no finger is down before it shows, and then swallows
// presses for its first kGuardSeconds, so a tap aimed at what lay beneath never lands on it.
//
// Main thread only; transitions run in unscaled time, so a panel opened at time scale 0
// still animates.
#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class MenuPanel : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(MenuPanel)

  // Canvas order of the lowest panel; every panel opened later sits one above the top one.
  static constexpr int kBaseOrder = 20;
  static constexpr float kOpenSeconds = 0.18f;
  static constexpr float kGuardSeconds = 0.4f;

  bool closeOnOutside = true;
  bool closeOnBack = true;
  bool drawingOnly = false;
  engine::GameObject* card = nullptr;  // the pop of the opening plays on it
  std::function<void()> onDismiss;

  bool IsOpen() const;
  void Open();
  void Close();
  void Flip() { IsOpen() ? Close() : Open(); }
  void Dismiss();

  // The open panel on top (highest canvas order, the later made on a tie), or null.
  static MenuPanel* Top(const engine::World& w);

  void OnEnable() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void Opened(bool byItself);
  bool openView_ = false;
  bool waitingForRelease_ = false;  // opened by itself under a finger: hidden until it lifts
};

}  // namespace game
