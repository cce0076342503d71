// Scene objects: a name, a tag, a physics layer, an active flag and a 2D transform,
// carrying behaviours.
//
// Objects are owned by their World and are only ever handled by pointer or reference;
// a pointer stays valid until the end of the frame in which the object is destroyed
// (World::Destroy). Code that keeps a pointer across frames to an object that may die
// first (a ball, a block) holds an ObjectRef and resolves it when it needs it.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour_cast.h"

namespace engine {

class World;
class Behaviour;
using ObjectId = uint64_t;
template <class T>
constexpr uint8_t BehaviourHooksOf();  // behaviour.h

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  ObjectId Id() const { return id_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // "Parent/Child" path from the root, for the driver's names and log lines.
  std::string Path() const;
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // The own flag, and the effective one through the parents.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Switching on runs the early start-up of behaviours that have not had it yet and the
  // switched-on callback of every behaviour.
  void SetActive(bool on);
  // Destruction has been asked for; the object still exists until the end of the frame.
  bool Destroyed() const { return destroyed_; }

  // Transform. World space unless the name says local; rotation is about the screen normal.
  Vec2 Position() const;
  void SetPosition(Vec2 p);
  Vec2 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec2 p);
  Quat Rotation() const { return Quat::FromDegrees(EulerZ()); }
  void SetRotation(Quat q) { SetEulerZ(q.EulerZ()); }
  float EulerZ() const;  // degrees, [0, 360)
  void SetEulerZ(float deg);
  float LocalEulerZ() const { return localAngle_; }
  void SetLocalEulerZ(float deg);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  // Changes whenever this object's world transform may have changed (its own local
  // values, a parent's, or its parent): a cheap test before recomputing a world position.
  // Every change takes a fresh number from the world, so the newest along the chain
  // tells.
  uint64_t TransformStamp() const {
    uint64_t newest = 0;
    for (const GameObject* o = this; o; o = o->parent_) newest = std::max(newest, o->transformVersion_);
    return newest;
  }
  Vec2 LossyScale() const;
  Vec2 Up() const { return Rotation().Rotate({0.0f, 1.0f}); }
  // Converts between world space and this object's local space.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject* Parent() const { return parent_; }
  // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
  void SetParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* Child(std::string_view name) const;

  // Behaviours. Add runs the behaviour's early start-up at once when the object is live
  // and active (during a scene or template build, after the build's values are applied).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    Attach(std::move(b), BehaviourHooksOf<T>());
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& b : behaviours_)
      if (auto* t = BehaviourCast<T>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInChildren() const {
    if (auto* t = Get<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

  // Creation order, for stable iteration and the driver's NAME[i].
  uint64_t Serial() const { return id_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Behaviour> b, uint8_t hooks);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  void UpdateActiveInHierarchy();  // this object and everything under it
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ here and in every parent
  bool destroyed_ = false;
  bool persistent_ = false;  // survives scene changes
  Vec2 localPos_{};
  float localAngle_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  void TransformChanged();
  template <class V>
  void Assign(V& held, V value);  // sets a local transform value; a change only if it differs
  uint64_t transformVersion_ = 0;  // the world's count at the last change of the local values or parent
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// A weak reference to an object: Get() is null once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* o);  // NOLINT: implicit on purpose
  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  GameObject* operator->() const { return Get(); }
  ObjectId Id() const { return id_; }

 private:
  World* world_ = nullptr;
  ObjectId id_ = 0;
};

}  // namespace engine
