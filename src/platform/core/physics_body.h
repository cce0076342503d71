// A rigid body with its colliders, as a behaviour: the link between a scene object and
// the physics world. The body is made when the behaviour wakes, at the object's world
// position and on its layer, and removed with the object. Between steps the world copies
// a moved object (static or kinematic: set by the game) into the physics world, and after
// each step copies dynamic bodies back to their objects. Switching the object off takes
// its body out of the simulation. Main thread only.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/physics.h"

namespace engine {

class PhysicsBody : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(PhysicsBody)
  explicit PhysicsBody(BodyType type = BodyType::Static) { desc.type = type; }

  BodyDesc desc;                       // read when the body is made
  std::vector<ColliderDesc> colliders; // ditto; AddCollider adds to a live body too

  void AddCollider(const ColliderDesc& c);
  BodyId Id() const { return id_; }
  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  void SetFrozen(bool frozen);
  void SetKeepSpeed(float speed);

  void Awake() override;
  void OnDestroy() override;
  void Describe(Inspector& in) override;

 private:
  friend class World;
  void SyncIn();
  void SyncOut();
  BodyId id_{};
  uint64_t lastStamp_ = 0;  // the object's transform stamp when last copied either way
  Vec2 lastPos_{};
  float lastAngle_ = 0.0f;
  int lastLayer_ = 0;
  bool lastEnabled_ = true;
  bool frozen_ = false;
  Vec2 velocityView_{};
};

}  // namespace engine
