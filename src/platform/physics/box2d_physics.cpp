// PhysicsWorld on top of Box2D 2.4. Bodies live in a slot table (index + generation);
// each b2Body's user data is its slot index, each fixture's user data its collider index.
#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/physics/physics.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFrozenMass = 1e9f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Shapes are built in metres; beyond this Box2D's area and mass sums overflow and its
// own checks abort the program, so such a description is refused.
constexpr float kMaxExtent = 1e4f;
bool InReach(Vec2 v) { return Finite(v) && std::fabs(v.x) <= kMaxExtent && std::fabs(v.y) <= kMaxExtent; }
bool InReach(float f) { return std::isfinite(f) && std::fabs(f) <= kMaxExtent; }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

// Box2D welds points closer than half a linear slop and asserts on what is left; catch
// that here so a bad description is refused instead.
bool UsablePolygon(const std::vector<Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (!InReach(pts[i])) return false;
    for (std::size_t j = i + 1; j < pts.size(); ++j) {
      if (Vec2::Distance(pts[i], pts[j]) < b2_linearSlop) return false;
    }
  }
  float area2 = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2& p = pts[i];
    const Vec2& q = pts[(i + 1) % pts.size()];
    area2 += p.x * q.y - p.y * q.x;
  }
  return std::fabs(area2) > 2.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  struct Slot {
    b2Body* body = nullptr;
    uint32_t generation = 1;
    uint64_t user = 0;
    uint64_t serial = 0;  // creation order, for stable query results
    int layer = 0;
    int colliders = 0;
    float keepSpeed = 0.0f;
    bool frozen = false;
    b2Vec2 pinPos{0.0f, 0.0f};
    float pinAngle = 0.0f;
  };

  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  // The slots a step has to see to after Box2D's own step (a frozen pin, a kept speed), in
  // slot order as a walk over every slot would visit them: most bodies are static blocks.
  std::vector<uint32_t> tended;
  std::size_t alive = 0;
  uint64_t nextSerial = 0;
  uint32_t matrix[kLayerCount];
  bool stepping = false;
  std::vector<ContactEvent> events;    // published: the last step's
  std::vector<ContactEvent> deferred;  // made between steps, open the next step's list

  Impl() {
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Sleeping would let a static block teleported onto a resting body go unnoticed.
    world.SetAllowSleeping(false);
  }

  ~Impl() override {
    // The world destroys its bodies after us; no events are wanted from that.
    world.SetContactListener(nullptr);
  }

  // Lists or unlists a slot after its body, pin or kept speed changed.
  void Tend(uint32_t index) {
    const Slot& s = slots[index];
    const bool want = s.body && (s.frozen || s.keepSpeed > 0.0f);
    auto it = std::lower_bound(tended.begin(), tended.end(), index);
    const bool listed = it != tended.end() && *it == index;
    if (want && !listed) tended.insert(it, index);
    if (!want && listed) tended.erase(it);
  }

  Slot* Find(BodyId id) {
    if (!id.valid() || id.index >= slots.size()) return nullptr;
    Slot& s = slots[id.index];
    return (s.body && s.generation == id.generation) ? &s : nullptr;
  }
  const Slot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

  // Box2D 2.4 has no const accessor for user data.
  static uint32_t IndexOf(const b2Body* body) {
    return static_cast<uint32_t>(const_cast<b2Body*>(body)->GetUserData().pointer);
  }
  const Slot& SlotOf(const b2Body* body) const { return slots[IndexOf(body)]; }
  BodyId IdOf(const b2Body* body) const {
    uint32_t index = IndexOf(body);
    return {index, slots[index].generation};
  }

  bool LayerInMask(const b2Fixture* f, uint32_t mask) const {
    return (mask >> SlotOf(f->GetBody()).layer) & 1u;
  }

  static void Refilter(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    // Refilter alone pairs the proxies only at the end of the next step; re-placing the
    // body makes the next step look for new contacts first, as after a move.
    body->SetTransform(body->GetPosition(), body->GetAngle());
  }

  // A frozen dynamic body stays dynamic (its contacts are kept) but weighs so much that
  // whatever hits it bounces off as from a wall; the pin undoes what little it moves.
  static void ApplyFrozenMass(b2Body* body) {
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body->GetMassData(&md);
    md.mass = kFrozenMass;
    md.I = body->IsFixedRotation() ? 0.0f : kFrozenMass;
    body->SetMassData(&md);
  }

  // b2ContactFilter: the layer matrix is the whole rule. Each fixture carries its body's
  // layer in its filter's group (Box2D reads the filter only through this override), so a
  // new pair is judged from the fixtures at hand rather than from the slot table.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const int la = a->GetFilterData().groupIndex;
    const int lb = b->GetFilterData().groupIndex;
    return (matrix[la] >> lb) & 1u;
  }
  static b2Filter LayerFilter(int layer) {
    b2Filter f;
    f.groupIndex = static_cast<int16>(layer);
    return f;
  }

  ContactEvent MakeEvent(b2Contact* c, ContactEvent::Kind kind) const {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    ContactEvent e;
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = IdOf(fa->GetBody());
    e.b = IdOf(fb->GetBody());
    e.userA = SlotOf(fa->GetBody()).user;
    e.userB = SlotOf(fb->GetBody()).user;
    return e;
  }

  void Push(const ContactEvent& e) { (stepping ? events : deferred).push_back(e); }

  void BeginContact(b2Contact* c) override {
    ContactEvent e = MakeEvent(c, ContactEvent::Kind::Begin);
    if (e.trigger) {
      // Sensors get no manifold. Take the middle of the overlap along the line between
      // the closest points of the two cores, or the shared point when the cores overlap.
      const b2Shape* sa = c->GetFixtureA()->GetShape();
      const b2Shape* sb = c->GetFixtureB()->GetShape();
      b2DistanceInput in;
      in.proxyA.Set(sa, c->GetChildIndexA());
      in.proxyB.Set(sb, c->GetChildIndexB());
      in.transformA = c->GetFixtureA()->GetBody()->GetTransform();
      in.transformB = c->GetFixtureB()->GetBody()->GetTransform();
      in.useRadii = false;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance > b2_epsilon) {
        const b2Vec2 u = (1.0f / out.distance) * (out.pointB - out.pointA);
        const float ra = sa->GetType() == b2Shape::e_circle ? sa->m_radius : 0.0f;
        const float rb = sb->GetType() == b2Shape::e_circle ? sb->m_radius : 0.0f;
        e.point = FromB2(0.5f * ((out.pointA + ra * u) + (out.pointB - rb * u)));
      } else {
        e.point = FromB2(out.pointA);
      }
    } else {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      int n = c->GetManifold()->pointCount;
      b2Vec2 sum(0.0f, 0.0f);
      for (int i = 0; i < n; ++i) sum += wm.points[i];
      if (n > 0) e.point = FromB2((1.0f / static_cast<float>(n)) * sum);
      e.normal = FromB2(wm.normal);
    }
    Push(e);
  }

  void EndContact(b2Contact* c) override { Push(MakeEvent(c, ContactEvent::Kind::End)); }

  b2Fixture* MakeFixture(Slot& s, const b2Shape& shape, const ColliderDesc& d, int index) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = d.material.friction;
    fd.restitution = d.material.restitution;
    fd.restitutionThreshold = 0.0f;
    fd.density = d.material.density;
    fd.isSensor = d.trigger;
    fd.filter = LayerFilter(s.layer);
    fd.userData.pointer = static_cast<uintptr_t>(index);
    return s.body->CreateFixture(&fd);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& m = *impl_;
  assert(ValidLayer(desc.layer) && "layer out of range");
  assert(Finite(desc.position) && std::isfinite(desc.angleDeg));
  if (!ValidLayer(desc.layer) || !Finite(desc.position) || !std::isfinite(desc.angleDeg)) return {};

  uint32_t index;
  if (!m.freeSlots.empty()) {
    index = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(m.slots.size());
    m.slots.emplace_back();
  }
  Impl::Slot& s = m.slots[index];
  s.user = desc.user;
  s.serial = m.nextSerial++;
  s.layer = desc.layer;
  s.colliders = 0;
  s.keepSpeed = 0.0f;
  s.frozen = false;

  b2BodyDef bd;
  bd.type = ToB2(desc.type);
  bd.position = ToB2(desc.position);
  bd.angle = desc.angleDeg * kDeg2Rad;
  bd.bullet = desc.bullet;
  bd.fixedRotation = desc.fixedRotation;
  bd.gravityScale = desc.gravityScale;
  bd.linearDamping = desc.linearDamping;
  bd.enabled = desc.enabled;
  bd.allowSleep = false;
  bd.userData.pointer = index;
  s.body = m.world.CreateBody(&bd);
  ++m.alive;
  return {index, s.generation};
}

int PhysicsWorld::AddCollider(BodyId id, const ColliderDesc& d) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return -1;
  const int index = s->colliders;
  bool ok = InReach(d.offset) && d.material.density >= 0.0f;
  switch (d.shape) {
    case ColliderDesc::Shape::Circle: {
      ok = ok && d.radius > 0.0f && InReach(d.radius);
      assert(ok && "bad circle collider");
      if (!ok) return -1;
      b2CircleShape c;
      c.m_p = ToB2(d.offset);
      c.m_radius = d.radius;
      m.MakeFixture(*s, c, d, index);
      break;
    }
    case ColliderDesc::Shape::Box: {
      ok = ok && d.halfSize.x >= b2_linearSlop && d.halfSize.y >= b2_linearSlop && InReach(d.halfSize) &&
           std::isfinite(d.angleDeg);
      assert(ok && "bad box collider");
      if (!ok) return -1;
      b2PolygonShape p;
      p.SetAsBox(d.halfSize.x, d.halfSize.y, ToB2(d.offset), d.angleDeg * kDeg2Rad);
      m.MakeFixture(*s, p, d, index);
      break;
    }
    case ColliderDesc::Shape::Polygon: {
      std::vector<Vec2> pts = d.points;
      for (Vec2& p : pts) p += d.offset;
      ok = ok && UsablePolygon(pts);
      assert(ok && "bad polygon collider");
      if (!ok) return -1;
      b2Vec2 v[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
      b2PolygonShape p;
      p.Set(v, static_cast<int32>(pts.size()));
      m.MakeFixture(*s, p, d, index);
      break;
    }
    case ColliderDesc::Shape::Edge: {
      // One two-sided edge per segment: a wall stops balls whichever way it was wound.
      const std::size_t n = d.points.size();
      ok = ok && n >= (d.loop ? 3u : 2u);
      for (std::size_t i = 0; ok && i < n; ++i) {
        ok = InReach(d.points[i]) && (i + 1 == n || Vec2::Distance(d.points[i], d.points[i + 1]) >= b2_linearSlop);
      }
      ok = ok && (!d.loop || Vec2::Distance(d.points.front(), d.points.back()) >= b2_linearSlop);
      assert(ok && "bad edge collider");
      if (!ok) return -1;
      const std::size_t segments = d.loop ? n : n - 1;
      for (std::size_t i = 0; i < segments; ++i) {
        b2EdgeShape e;
        e.SetTwoSided(ToB2(d.points[i] + d.offset), ToB2(d.points[(i + 1) % n] + d.offset));
        m.MakeFixture(*s, e, d, index);
      }
      break;
    }
  }
  if (s->frozen) Impl::ApplyFrozenMass(s->body);  // adding a fixture recomputed the mass
  ++s->colliders;
  return index;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return;
  m.world.DestroyBody(s->body);  // End events of touching contacts are raised here
  s->body = nullptr;
  m.Tend(id.index);
  if (++s->generation == 0) s->generation = 1;
  m.freeSlots.push_back(id.index);
  --m.alive;
}

bool PhysicsWorld::IsAlive(BodyId id) const { return impl_->Find(id) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->alive; }

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDeg) {
  Impl::Slot* s = impl_->Find(id);
  assert(Finite(position) && std::isfinite(angleDeg));
  if (!s || !Finite(position) || !std::isfinite(angleDeg)) return;
  s->body->SetTransform(ToB2(position), angleDeg * kDeg2Rad);
  s->pinPos = s->body->GetPosition();
  s->pinAngle = s->body->GetAngle();
}

Vec2 PhysicsWorld::Position(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? FromB2(s->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::AngleDeg(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? s->body->GetAngle() * kRad2Deg : 0.0f;
}

void PhysicsWorld::SetVelocity(BodyId id, Vec2 v) {
  Impl::Slot* s = impl_->Find(id);
  assert(Finite(v));
  if (!s || s->frozen || !Finite(v)) return;
  s->body->SetLinearVelocity(ToB2(v));
}

Vec2 PhysicsWorld::Velocity(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? FromB2(s->body->GetLinearVelocity()) : Vec2{};
}

uint64_t PhysicsWorld::User(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? s->user : 0;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Impl::Slot* s = impl_->Find(id);
  if (s) s->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->body->IsEnabled();
}

void PhysicsWorld::SetFrozen(BodyId id, bool frozen) {
  Impl::Slot* s = impl_->Find(id);
  if (!s) return;
  if (s->frozen == frozen) return;
  s->frozen = frozen;
  impl_->Tend(id.index);
  if (frozen) {
    Impl::ApplyFrozenMass(s->body);
  } else {
    s->body->ResetMassData();
  }
  s->pinPos = s->body->GetPosition();
  s->pinAngle = s->body->GetAngle();
  s->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  s->body->SetAngularVelocity(0.0f);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Impl::Slot* s = impl_->Find(id);
  assert(ValidLayer(layer) && "layer out of range");
  if (!s || !ValidLayer(layer) || s->layer == layer) return;
  s->layer = layer;
  for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(Impl::LayerFilter(layer));
  Impl::Refilter(s->body);
}

int PhysicsWorld::Layer(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? s->layer : 0;
}

void PhysicsWorld::SetKeepSpeed(BodyId id, float speed) {
  Impl::Slot* s = impl_->Find(id);
  assert(speed >= 0.0f && std::isfinite(speed));
  if (!s || !(speed >= 0.0f) || !std::isfinite(speed)) return;
  s->keepSpeed = speed;
  impl_->Tend(id.index);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  Impl& m = *impl_;
  assert(ValidLayer(a) && ValidLayer(b) && "layer out of range");
  if (!ValidLayer(a) || !ValidLayer(b) || LayersCollide(a, b) == collide) return;
  if (collide) {
    m.matrix[a] |= 1u << b;
    m.matrix[b] |= 1u << a;
  } else {
    m.matrix[a] &= ~(1u << b);
    m.matrix[b] &= ~(1u << a);
  }
  for (b2Body* body = m.world.GetBodyList(); body; body = body->GetNext()) {
    int layer = m.SlotOf(body).layer;
    if (layer == a || layer == b) Impl::Refilter(body);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  assert(ValidLayer(a) && ValidLayer(b) && "layer out of range");
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  assert(dt > 0.0f && std::isfinite(dt));
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;

  m.events.clear();
  m.events.swap(m.deferred);

  for (uint32_t i : m.tended) {
    Impl::Slot& s = m.slots[i];
    if (s.frozen) {
      s.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      s.body->SetAngularVelocity(0.0f);
    }
  }

  m.stepping = true;
  m.world.Step(dt, kVelocityIterations, kPositionIterations);
  m.stepping = false;

  for (uint32_t i : m.tended) {
    Impl::Slot& s = m.slots[i];
    if (s.frozen) {
      // Whatever pushed it during the step is undone: it stays put and at rest.
      if (s.body->GetPosition() != s.pinPos || s.body->GetAngle() != s.pinAngle) {
        s.body->SetTransform(s.pinPos, s.pinAngle);
      }
      s.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      s.body->SetAngularVelocity(0.0f);
    } else if (s.keepSpeed > 0.0f) {
      b2Vec2 v = s.body->GetLinearVelocity();
      float len = v.Length();
      if (len > 1e-6f) s.body->SetLinearVelocity((s.keepSpeed / len) * v);
    }
  }
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }
void PhysicsWorld::ClearEvents() { impl_->events.clear(); }
void PhysicsWorld::TakeEvents(std::vector<ContactEvent>& out) {
  out.clear();
  out.swap(impl_->events);
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
  const Impl& m = *impl_;
  Vec2 dir = direction.Normalized();
  assert(Finite(origin) && Finite(direction) && std::isfinite(maxDistance));
  if (dir == Vec2{} || !(maxDistance > 0.0f) || !Finite(origin) || !std::isfinite(maxDistance)) {
    return std::nullopt;
  }

  // The broad phase's own walk, with the layer and sensor test before the shape's ray
  // test: the field's many fixtures outside the mask cost no shape test at all. It visits
  // and tests in the order b2World::RayCast does, so the same hit comes out.
  struct Closest {
    const Impl& m;
    uint32_t mask;
    bool triggers;
    const b2BroadPhase& broadPhase;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f}, normal{0.0f, 0.0f};
    float fraction = 1.0f;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      if ((f->IsSensor() && !triggers) || !m.LayerInMask(f, mask)) return input.maxFraction;  // pass through
      b2RayCastOutput out;
      if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
      fixture = f;
      fraction = out.fraction;
      point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
      normal = out.normal;
      return out.fraction;  // only closer hits from now on
    }
  } cb{m, layerMask, hitTriggers, m.world.GetContactManager().m_broadPhase};

  // Box2D asserts on a ray of no length; a distance too small to move the end point is one.
  const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * maxDistance);
  if (!((to - from).LengthSquared() > 0.0f)) return std::nullopt;
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  input.maxFraction = 1.0f;
  cb.broadPhase.RayCast(&cb, input);
  if (!cb.fixture) return std::nullopt;
  RayHit hit;
  hit.body = m.IdOf(cb.fixture->GetBody());
  hit.user = m.SlotOf(cb.fixture->GetBody()).user;
  hit.point = FromB2(cb.point);
  hit.normal = FromB2(cb.normal);
  hit.fraction = cb.fraction;
  hit.distance = cb.fraction * maxDistance;
  return hit;
}

void PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask, std::vector<ShapeHit>& out,
                                 bool includeTriggers) const {
  const Impl& m = *impl_;
  out.clear();
  assert(Finite(centre) && radius >= 0.0f && std::isfinite(radius));
  if (!Finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) return;

  struct Query final : b2QueryCallback {
    const Impl& m;
    uint32_t mask;
    bool triggers;
    b2DistanceProxy circle;
    b2Transform identity;
    float radius;
    std::vector<std::pair<uint64_t, ShapeHit>>& found;
    Query(const Impl& impl, uint32_t layerMask, bool withTriggers, const b2CircleShape& c,
          std::vector<std::pair<uint64_t, ShapeHit>>& f)
        : m(impl), mask(layerMask), triggers(withTriggers), radius(c.m_radius), found(f) {
      circle.Set(&c, 0);
      identity.SetIdentity();
    }
    bool ReportFixture(b2Fixture* f) override {
      if ((f->IsSensor() && !triggers) || !m.LayerInMask(f, mask)) return true;
      const b2Shape* shape = f->GetShape();
      // Polygons and edges carry a collision skin in m_radius; leave it out so the test
      // matches the shape as described.
      const float reach = radius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2DistanceInput in;
        in.proxyA = circle;
        in.proxyB.Set(shape, child);
        in.transformA = identity;
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput res;
        b2Distance(&res, &cache, &in);
        if (res.distance <= reach) {
          const b2Body* body = f->GetBody();
          ShapeHit hit{m.IdOf(body), m.SlotOf(body).user, static_cast<int>(f->GetUserData().pointer)};
          found.emplace_back(m.SlotOf(body).serial, hit);
          break;
        }
      }
      return true;
    }
  };

  std::vector<std::pair<uint64_t, ShapeHit>> found;
  b2CircleShape c;
  c.m_p = ToB2(centre);
  c.m_radius = radius;
  Query q(m, layerMask, includeTriggers, c, found);
  b2AABB box;
  box.lowerBound = ToB2(centre - Vec2{radius, radius});
  box.upperBound = ToB2(centre + Vec2{radius, radius});
  m.world.QueryAABB(&q, box);

  auto key = [](const std::pair<uint64_t, ShapeHit>& h) { return std::pair(h.first, h.second.collider); };
  std::sort(found.begin(), found.end(), [&](const auto& x, const auto& y) { return key(x) < key(y); });
  // An edge collider is several fixtures: report it once.
  found.erase(std::unique(found.begin(), found.end(), [&](const auto& x, const auto& y) { return key(x) == key(y); }),
              found.end());
  out.reserve(found.size());
  for (const auto& h : found) out.push_back(h.second);
}

}  // namespace engine
