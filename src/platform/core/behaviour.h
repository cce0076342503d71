// Behaviours: the game's classes, attached to scene objects.
//
// Call order the world guarantees for one behaviour:
//   Awake      early start-up: when the object is created and active (for a freshly built
//              scene, every object's Awake runs before any Start), or when it is first
//              switched on;
//   OnEnable   after Awake and every time the object becomes active;
//   Start      late start-up: once, before the behaviour's first Update;
//   FixedUpdate / Update every fixed step / frame while active;
//   OnCollisionEnter / OnTriggerEnter after the physics step that made the contact;
//   OnDestroy  when the object is removed at the end of a frame (or with its scene);
//   OnApplicationQuit when the application quits.
// Routines and delayed calls belong to the behaviour and die with it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/describe.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class World;

struct Contact {
  Vec2 point;
  Vec2 normal;  // pointing from the other object towards this one
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  // The class name as the driver and the scene-values file spell it.
  virtual const char* TypeName() const = 0;
  // Public value fields and operations (see describe.h).
  virtual void Describe(Inspector&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter(GameObject& /*other*/, const Contact& /*contact*/) {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  GameObject& object() const { return *object_; }
  World& world() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Started() const { return started_; }

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  void StartRoutine(Routine r);
  void StopAllRoutines();
  // Calls fn after `delay` seconds of scaled game time, under `name` for CancelInvoke.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 protected:
  // A behaviour with nothing to do in Update until something wakes it (an animator with no
  // tween running) leaves the frame's update list meanwhile, and rejoins it in its place.
  // Paused, it is not called at all; the world's other phases are unaffected.
  void PauseUpdates(bool paused);

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updatesPaused_ = false;
  uint8_t hooks_ = 0;   // BehaviourHook bits: which callbacks the class has
  uint8_t listed_ = 0;  // which of the world's dispatch lists hold it
  uint32_t slot_ = 0;   // index on its object
};

// Which per-frame callbacks a class overrides, so the world lists only behaviours that
// have work in a phase (dispatch.h).
enum BehaviourHook : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookPointer = 4 /* a widget */ };

template <class T>
constexpr uint8_t BehaviourHooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) h |= kHookFixedUpdate;
  return h;
}

// Declares TypeName() for a behaviour class.
#define ENGINE_BEHAVIOUR(Name) \
  const char* TypeName() const override { return #Name; }

}  // namespace engine
