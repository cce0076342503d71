// Pointer and key input for one frame.
//
// Backends (the SDL window, the headless driver) feed events at any time between frames;
// World::Frame latches them at the start of its input phase, so during a frame the game
// sees one consistent state. Positions are in interface units: the 1080 x 1920 portrait
// design space, origin at the lower left, y up (see camera.h for world coordinates).
// Main thread only.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace engine {

class GameObject;

class Input {
 public:
  // Feeding (backend side). `world`: the event comes from a driver command that asks
  // for a touch on the field, never over an interface element.
  void FeedDown(Vec2 ui, bool world = false) { queue_.push_back({Ev::Down, ui, world}); }
  void FeedMove(Vec2 ui, bool world = false) { queue_.push_back({Ev::Move, ui, world}); }
  void FeedUp(Vec2 ui, bool world = false) { queue_.push_back({Ev::Up, ui, world}); }
  void FeedBack() { queue_.push_back({Ev::Back, {}, false}); }

  // A player's action that arrives without a pointer event (the driver's `call` of an
  // operation bound to a button): what it opens was asked for, not shown by itself.
  void BeginAction() { ++acting_; }
  void EndAction() { --acting_; }

  // Reading (game side).
  Vec2 PointerScreen() const { return pos_; }
  bool Held() const { return held_; }
  bool PressedThisFrame() const { return pressed_; }
  bool ReleasedThisFrame() const { return released_; }
  bool BackPressed() const { return back_; }
  // Whether code running now answers the player: a tap released or the back key this
  // frame, or an action in progress (BeginAction).
  bool Answering() const { return released_ || back_ || acting_ > 0; }
  // Whether the pointer is over an interface element that takes pointer input.
  bool OverUI() const { return overUI_; }
  // The interface element last pressed (buttons, toggles, input fields); null if none.
  GameObject* Selected() const { return selected_; }

 private:
  friend class World;
  enum class Ev { Down, Move, Up, Back };
  struct Event {
    Ev kind;
    Vec2 pos;
    bool world;
  };
  std::vector<Event> queue_;
  Vec2 pos_{540.0f, 960.0f};
  bool held_ = false, pressed_ = false, released_ = false, back_ = false;
  bool overUI_ = false;
  bool worldOnly_ = false;
  int acting_ = 0;
  GameObject* selected_ = nullptr;
};

}  // namespace engine
