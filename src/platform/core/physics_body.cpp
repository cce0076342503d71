#include "platform/core/physics_body.h"

#include "platform/core/world.h"

namespace engine {

void PhysicsBody::Awake() {
  GameObject& o = object();
  BodyDesc d = desc;
  d.position = o.Position();
  d.angleDeg = o.EulerZ();
  d.layer = o.Layer();
  d.user = o.Id();
  d.enabled = o.ActiveInHierarchy();
  PhysicsWorld& pw = world().physics();
  id_ = pw.CreateBody(d);
  for (const auto& c : colliders) pw.AddCollider(id_, c);
  lastPos_ = d.position;
  lastAngle_ = d.angleDeg;
  lastStamp_ = o.TransformStamp();
  lastLayer_ = d.layer;
  lastEnabled_ = d.enabled;
  world().RegisterBody(this);
}

void PhysicsBody::OnDestroy() {
  world().UnregisterBody(this);
  world().physics().DestroyBody(id_);
  id_ = {};
}

void PhysicsBody::AddCollider(const ColliderDesc& c) {
  colliders.push_back(c);
  if (id_.valid()) world().physics().AddCollider(id_, c);
}

Vec2 PhysicsBody::Velocity() const { return id_.valid() ? world().physics().Velocity(id_) : Vec2{}; }
void PhysicsBody::SetVelocity(Vec2 v) {
  if (id_.valid()) world().physics().SetVelocity(id_, v);
}
void PhysicsBody::SetFrozen(bool frozen) {
  frozen_ = frozen;
  if (id_.valid()) world().physics().SetFrozen(id_, frozen);
}
void PhysicsBody::SetKeepSpeed(float speed) {
  if (id_.valid()) world().physics().SetKeepSpeed(id_, speed);
}

void PhysicsBody::SyncIn() {
  PhysicsWorld& pw = world().physics();
  GameObject& o = object();
  bool enabled = o.ActiveInHierarchy() && !o.Destroyed();
  if (enabled != lastEnabled_) {
    pw.SetEnabled(id_, enabled);
    lastEnabled_ = enabled;
  }
  if (o.Layer() != lastLayer_) {
    pw.SetLayer(id_, o.Layer());
    lastLayer_ = o.Layer();
  }
  // Most bodies stand still between steps: only a changed transform is worth computing.
  const uint64_t stamp = o.TransformStamp();
  if (stamp == lastStamp_) return;
  lastStamp_ = stamp;
  Vec2 p = o.Position();
  float a = o.EulerZ();
  if (p != lastPos_ || a != lastAngle_) {
    pw.SetTransform(id_, p, a);
    lastPos_ = p;
    lastAngle_ = a;
  }
}

void PhysicsBody::SyncOut() {
  if (desc.type != BodyType::Dynamic || !lastEnabled_) return;
  PhysicsWorld& pw = world().physics();
  Vec2 p = pw.Position(id_);
  GameObject& o = object();
  o.SetPosition(p);
  lastPos_ = o.Position();
  // The angle is left as it was: SyncIn of this step made lastAngle_ the object's, nothing
  // has turned it since, and bodies are copied back by position only.
  lastStamp_ = o.TransformStamp();
}

void PhysicsBody::Describe(Inspector& in) {
  // A snapshot kept in the behaviour, since lists of fields outlive this call; writing it
  // changes nothing.
  velocityView_ = Velocity();
  in.Field("velocity", velocityView_);
}

}  // namespace engine
