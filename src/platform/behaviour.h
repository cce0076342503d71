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

#include <functional>
#include <string>
#include <string_view>

#include "platform/describe.h"
#include "platform/object.h"
#include "platform/routine.h"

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
  void SetEnabled(bool e) { enabled_ = e; }
  bool Started() const { return started_; }

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  void StartRoutine(Routine r);
  void StopAllRoutines();
  // Calls fn after `delay` seconds of scaled game time, under `name` for CancelInvoke.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

// Declares TypeName() for a behaviour class.
#define ENGINE_BEHAVIOUR(Name) \
  const char* TypeName() const override { return #Name; }

}  // namespace engine
