/*
 * Places, nests and switches scene objects, and tells the world what changed. Transforms are
 * stored relative to the parent, so world values are worked out on demand along the parent chain,
 * while the effective active flag is cached and pushed down to the children. Local transform
 * setters go through Assign, which stamps the object only on a real change. Attach ties a
 * behaviour to its object, and through that link the behaviour forwards its routines, timed calls
 * and enabling to the world.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cstring>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
  world_->NoteBodyState();
}

// Only this object is stamped: children notice because TransformStamp takes the newest number
// along their parent chain.
void GameObject::TransformChanged() { transformVersion_ = world_->NextTransformVersion(); }

// A transform set to the value it holds is no change: followers and labels put in place
// every frame would otherwise make the next physics step sync every body. Compared bit for
// bit, so a -0 is still written over a 0.
template <class V>
void GameObject::Assign(V& held, V value) {
  if (std::memcmp(&held, &value, sizeof(V)) == 0) return;
  held = value;
  TransformChanged();
}

void GameObject::SetLocalPosition(Vec2 p) { Assign(localPos_, p); }
void GameObject::SetLocalEulerZ(float deg) { Assign(localAngle_, deg); }
void GameObject::SetLocalScale(Vec2 s) { Assign(localScale_, s); }

void GameObject::UpdateActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // so is everything under it
  // Stored before the recursion, because each child reads its parent's cached flag.
  activeInHierarchy_ = now;
  world_->NoteBodyState();
  for (auto* c : children_) c->UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
  if (on == active_) return;
  bool wasActive = ActiveInHierarchy();
  active_ = on;
  UpdateActiveInHierarchy();
  if (on && !wasActive && ActiveInHierarchy()) world_->OnActivated(*this);
  // Read afresh, since start-up code run by OnActivated may have switched the object off again;
  // that nested call has then already refreshed the tree.
  if (wasActive != ActiveInHierarchy()) world_->RefreshTree(*this);
}

Vec2 GameObject::LossyScale() const {
  Vec2 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Quat::FromDegrees(localAngle_).Rotate(p) + localPos_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis scaled to zero cannot be
// undone and gives 0 instead of a division by zero.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quat::FromDegrees(-localAngle_).Rotate(p - localPos_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec2 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPos_) : localPos_; }

void GameObject::SetPosition(Vec2 p) { Assign(localPos_, parent_ ? parent_->InverseTransformPoint(p) : p); }

float GameObject::EulerZ() const {
  float a = localAngle_;
  for (const GameObject* p = parent_; p; p = p->parent_) a += p->localAngle_;
  // fmod keeps the sign, so a sum of -450 becomes -90 here and 270 after the correction below.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

void GameObject::SetEulerZ(float deg) {
  float parentAngle = parent_ ? parent_->EulerZ() : 0.0f;
  Assign(localAngle_, deg - parentAngle);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // The world pose and active state must be read before relinking, as all three depend on the old
  // parent.
  Vec2 pos = Position();
  float angle = EulerZ();
  const bool wasActive = ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Stamped even if the local values stay the same, because a new parent alone can move the object
  // in the world.
  TransformChanged();
  UpdateActiveInHierarchy();
  // Position and angle are restored, but the local scale is not adjusted, so a parent of another
  // scale changes the object's size.
  if (keepWorld) {
    SetPosition(pos);
    SetEulerZ(angle);
  }
  if (wasActive != ActiveInHierarchy()) world_->RefreshTree(*this);
}

GameObject* GameObject::Child(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name && !c->destroyed_) return c;
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> b, uint8_t hooks) {
  Behaviour& ref = *b;
  ref.object_ = this;
  ref.hooks_ = hooks;
  // Taken before the push, so the first behaviour gets slot 0. The links are set before
  // OnAttached, which may already use them.
  ref.slot_ = static_cast<uint32_t>(behaviours_.size());
  behaviours_.push_back(std::move(b));
  world_->OnAttached(*this, ref);
}

ObjectRef::ObjectRef(GameObject* o) : world_(o ? &o->world() : nullptr), id_(o ? o->Id() : 0) {}

GameObject* ObjectRef::Get() const {
  if (!world_) return nullptr;
  GameObject* o = world_->FindById(id_);
  return o && !o->Destroyed() ? o : nullptr;
}

// ---------------------------------------------------------------- Behaviour

World& Behaviour::world() const { return object_->world(); }
void Behaviour::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // Before Attach there is no object and so no world to tell; the flag is just kept.
  if (object_) world().Refresh(*this);
}
void Behaviour::PauseUpdates(bool paused) {
  if (paused == updatesPaused_) return;
  updatesPaused_ = paused;
  if (object_) world().Refresh(*this);
}
void Behaviour::StartRoutine(Routine r) { world().StartRoutine(this, std::move(r)); }
void Behaviour::StopAllRoutines() { world().StopRoutines(this); }
void Behaviour::Invoke(std::string name, float delay, std::function<void()> fn) {
  world().Invoke(this, std::move(name), delay, std::move(fn));
}
void Behaviour::CancelInvoke(std::string_view name) { world().CancelInvoke(this, name); }
bool Behaviour::IsInvoking(std::string_view name) const { return world().IsInvoking(this, name); }

}  // namespace engine
