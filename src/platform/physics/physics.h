// 2D rigid-body physics in world units (metres, seconds, degrees), independent of the
// game's object model.
//
// Ownership: PhysicsWorld owns every body and collider it creates. Callers hold BodyId
// handles only; a handle goes stale when its body is destroyed (or the world is), and a
// stale handle is ignored by every call (getters return zero values). Each body carries
// an opaque `user` value that the world never interprets (the engine keeps its object id
// there) and that is copied into every event and query result, so a result stays
// meaningful after its body is gone.
//
// Clock: the world has no clock of its own. Step(dt) advances exactly dt; the engine calls
// it with its fixed step. Never pass a longer step to fast-forward: call Step more often
// (the solver limits how far a body may travel in one step).
//
// When calls may be made: any call, any time, from the main thread. Nothing of the
// caller's runs inside Step: contacts are queued as events while stepping and read after
// it, so handlers may freely create, destroy, move or re-layer bodies while iterating
// Events(). Events produced by such calls (End events of a destroyed or disabled body)
// are held back and open the next step's list, so Events() never changes under an
// iterating handler.
//
// Not thread-safe.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a body
  constexpr bool valid() const { return generation != 0; }
  constexpr auto operator<=>(const BodyId&) const = default;
};

struct Material {
  float friction = 0.0f;
  float restitution = 0.0f;
  float density = 1.0f;  // mass only matters between two dynamic bodies
};

struct ColliderDesc {
  enum class Shape { Circle, Box, Polygon, Edge };
  Shape shape = Shape::Box;
  float radius = 0.5f;          // Circle
  Vec2 halfSize{0.5f, 0.5f};    // Box
  std::vector<Vec2> points;     // Polygon: 3..8 points, convex (the hull is used);
                                // Edge: a polyline of 2+ points, solid from both sides
  bool loop = false;            // Edge: also join the last point to the first
  Vec2 offset{};                // added to the centre / every point, body space
  float angleDeg = 0.0f;        // Box: rotation in body space
  bool trigger = false;         // overlaps are reported, nothing is pushed
  Material material{};
};

struct BodyDesc {
  BodyType type = BodyType::Static;
  Vec2 position{};
  float angleDeg = 0.0f;
  int layer = 0;                // 0..31
  bool bullet = false;          // continuous collision against other dynamic bodies too
                                // (always on against static and kinematic ones)
  bool fixedRotation = true;
  float gravityScale = 1.0f;    // world gravity is zero unless SetGravity is called
  float linearDamping = 0.0f;
  bool enabled = true;
  uint64_t user = 0;
};

struct ContactEvent {
  enum class Kind { Begin, End };
  Kind kind = Kind::Begin;
  bool trigger = false;         // at least one of the two colliders is a trigger
  BodyId a, b;                  // in no particular order; may be stale when read
  uint64_t userA = 0, userB = 0;
  // Begin only (zero on End). Solid contacts: mean of the contact points and the contact
  // normal pointing from a to b. Triggers: a point inside both shapes, normal zero.
  Vec2 point{};
  Vec2 normal{};
};

struct RayHit {
  BodyId body;
  uint64_t user = 0;
  Vec2 point{};
  Vec2 normal{};                // unit, facing the ray
  float fraction = 0.0f;        // of maxDistance
  float distance = 0.0f;
};

struct ShapeHit {
  BodyId body;
  uint64_t user = 0;
  int collider = 0;             // index returned by AddCollider
};

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec2 g);

  BodyId CreateBody(const BodyDesc& desc);
  // Returns the collider's index on its body (0, 1, ...), or -1 for a stale body or a
  // malformed description. Every collider gets a restitution threshold of 0, so a grazing
  // hit bounces instead of sliding along the surface.
  int AddCollider(BodyId body, const ColliderDesc& desc);
  // Ends the body's touching contacts (End events, held for the next step) and frees it.
  void DestroyBody(BodyId body);
  bool IsAlive(BodyId body) const;
  std::size_t BodyCount() const;

  // Moving a static body between steps is how blocks move: its contacts are updated by
  // the next step.
  void SetTransform(BodyId body, Vec2 position, float angleDeg);
  Vec2 Position(BodyId body) const;
  float AngleDeg(BodyId body) const;
  void SetVelocity(BodyId body, Vec2 velocity);
  Vec2 Velocity(BodyId body) const;
  uint64_t User(BodyId body) const;

  // A disabled body takes part in nothing: no contacts, no queries; its touching
  // contacts end.
  void SetEnabled(BodyId body, bool enabled);
  bool IsEnabled(BodyId body) const;
  // A frozen body keeps its place and a zero velocity, ignoring gravity and hits: what
  // strikes it bounces off as from a wall, and its contacts carry on without new events.
  // SetVelocity is ignored while frozen, SetTransform moves it. Unfreezing leaves it at rest.
  void SetFrozen(BodyId body, bool frozen);
  // Moves the body to another layer; existing contacts are filtered again next step.
  void SetLayer(BodyId body, int layer);
  int Layer(BodyId body) const;
  // After every step the body's speed is set back to `speed` (0 = off), direction kept;
  // a body at rest stays at rest. Balls need it: a ball squeezed into a gap narrower than
  // its diameter plus 2 cm (the collision skins) gains speed from the position solver.
  void SetKeepSpeed(BodyId body, float speed);

  // Symmetric 32x32 matrix, everything collides by default. Applies to solid and trigger
  // contacts, not to queries (those take a layer mask).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // One fixed step (8 velocity, 3 position iterations). Events() is reset to the held-back
  // events, then this step's contacts are appended in the solver's (deterministic) order.
  void Step(float dt);
  const std::vector<ContactEvent>& Events() const;
  void ClearEvents();
  // Moves the events into `out` (its contents are dropped) and leaves the list empty,
  // keeping `out`'s old storage for the next step: Events() then ClearEvents() without a copy.
  void TakeEvents(std::vector<ContactEvent>& out);

  // Closest collider hit by the segment origin + direction * [0, maxDistance], among
  // bodies whose layer bit is in layerMask. A ray that starts inside a shape does not hit
  // that shape. Triggers are seen only with hitTriggers.
  std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

  // Replaces `out` with every collider whose shape (not centre) overlaps or touches the
  // circle, among bodies whose layer bit is in layerMask; one entry per collider, ordered
  // by body creation, then collider index. The test is exact (no collision skin).
  void OverlapCircle(Vec2 centre, float radius, uint32_t layerMask, std::vector<ShapeHit>& out,
                     bool includeTriggers = false) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
