/*
 * Owns the scene objects and drives them frame by frame: starts, fixed physics steps, input,
 * updates, routines, delayed calls, removal and scene changes, in that order. Behaviours are
 * reached through dispatch lists that Refresh derives from their flags, so a change of state must
 * be followed by a Refresh. Destroy marks an object and FlushDestroyed removes it later, which
 * keeps pointers usable while callbacks run. Building a scene or template holds back waking until
 * its objects and values are in place.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>

#include "platform/core/physics_body.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // guards waits against float drift of summed frames

// Behaviour::listed_ bits: the dispatch lists holding a behaviour; kRetired once its
// object is being removed (it never joins a list again).
enum : uint8_t { kInStarts = 1, kInFixed = 2, kInUpdates = 4, kInPointer = 8, kRetired = 0x80 };
}

World::World(Platform& platform) : platform_(&platform), physics_(std::make_unique<PhysicsWorld>()) {}

World::~World() {
  // Tear down without running game callbacks: the application has quit.
  routines_.clear();
  // Pending routines and calls go first, while the behaviours they refer to still exist.
  invokes_.clear();
  for (auto* o : order_)
    for (auto& b : o->behaviours_) b->OnDestroy();
  bodies_.clear();
  // Newest first, as the objects have always gone.
  std::vector<GameObject*> all = std::move(order_);
  order_.clear();
  // Objects are erased one by one so that the order is set here and not by the container.
  for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase((*it)->Id());
  objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::Create(std::string name, GameObject* parent) {
  // Ids rise with creation, and the dispatch walks use nextId_ as their bound. objects_ owns the
  // object, while order_ keeps plain pointers in creation order.
  auto obj = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
  GameObject& ref = *obj;
  objects_.emplace(ref.Id(), std::move(obj));
  order_.push_back(&ref);
  if (parent) ref.SetParent(parent, false);
  return ref;
}

GameObject& World::Instantiate(const Template& t, Vec2 position, Quat rotation, GameObject* parent) {
  // A counter and not a flag, since a build may instantiate further templates. The inner calls
  // then skip waking, and the outermost one wakes their objects too, because they lie behind its
  // own `first` in order_.
  ++building_;
  std::size_t first = order_.size();
  GameObject& root = Create(t.name, parent);
  root.SetPosition(position);
  root.SetRotation(rotation);
  if (t.build) t.build(root);
  if (valuesHook_) valuesHook_(*this, t.name, &root);
  --building_;
  // Copied out because an Awake may create objects and so reallocate order_.
  std::vector<GameObject*> created(order_.begin() + static_cast<std::ptrdiff_t>(first), order_.end());
  if (!Building()) AwakeAll(created);
  return root;
}

// A delayed request keeps the id, as the object may be gone by then. An immediate one marks the
// object and its children and leaves the removal to FlushDestroyed; the early return on a marked
// object makes repeated calls harmless.
void World::Destroy(GameObject* o, float delay) {
  if (!o) return;
  if (delay > 0.0f) {
    delayedDestroy_.push_back({o->Id(), time_.time + delay});
    return;
  }
  if (o->destroyed_) return;
  o->destroyed_ = true;
  NoteBodyState();
  for (auto* c : o->children_) Destroy(c);
  destroyPending_ = true;
}

// The object is moved to the top level because SwitchScene asks only the root of each tree whether
// it persists.
void World::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  if (o->Parent()) o->SetParent(nullptr, true);
  o->persistent_ = true;
}

// An object marked as destroyed is still found until it is flushed.
GameObject* World::FindById(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto* o : order_)
    if (!o->Destroyed() && o->Tag() == tag && o->ActiveInHierarchy()) out.push_back(o);
  return out;
}

std::size_t World::CountWithTag(std::string_view tag) const { return FindGameObjectsWithTag(tag).size(); }

GameObject* World::Find(std::string_view path) const {
  // A plain name: the first object of that name; a path: walk down from a root.
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto* o : order_)
      if (!o->Destroyed() && o->Name() == path) return o;
    return nullptr;
  }
  std::string_view head = path.substr(0, slash);
  // The first name may match an object at any depth. When the rest of the path fails below one
  // match, the next object of that name is tried.
  for (auto* o : order_) {
    if (o->Destroyed() || o->Name() != head) continue;
    GameObject* cur = o;
    std::string_view rest = path.substr(slash + 1);
    while (cur && !rest.empty()) {
      auto s = rest.find('/');
      cur = cur->Child(rest.substr(0, s));
      rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
    }
    if (cur) return cur;
  }
  return nullptr;
}

void World::OnAttached(GameObject& o, Behaviour& b) {
  b.object_ = &o;
  if (BehaviourCast<Widget>(&b)) b.hooks_ |= kHookPointer;
  // Called before the wake-up for the pointer list, which does not ask whether Awake has run. The
  // second call below adds the behaviour to the lists that do.
  Refresh(b);
  if (Building()) return;  // woken when the build is complete
  if (o.ActiveInHierarchy()) {
    b.awoken_ = true;
    b.Awake();
    // Asked again because Awake may have switched the object off or destroyed it.
    if (o.ActiveInHierarchy() && !o.Destroyed()) b.OnEnable();
    Refresh(b);
  }
}

// Works out afresh which lists the behaviour belongs in and edits only those that differ, so
// calling it too often costs little and changes nothing. The key of object id and slot keeps the
// walks in creation order.
void World::Refresh(Behaviour& b) {
  if (b.listed_ & kRetired) return;
  const GameObject& o = *b.object_;
  const bool active = o.ActiveInHierarchy();
  const bool on = active && b.enabled_;
  const DispatchList::Key key{o.Id(), b.slot_};
  auto place = [&](DispatchList& list, uint8_t bit, bool want) {
    if (want == ((b.listed_ & bit) != 0)) return;
    if (want) {
      list.Insert(key, &b);
      b.listed_ = static_cast<uint8_t>(b.listed_ | bit);
    } else {
      list.Erase(key);
      b.listed_ = static_cast<uint8_t>(b.listed_ & ~bit);
    }
  };
  // Once started_ is set, the behaviour leaves this list and becomes eligible for updates.
  place(starts_, kInStarts, on && b.awoken_ && !b.started_);
  place(fixedUpdates_, kInFixed, on && b.awoken_ && (b.hooks_ & kHookFixedUpdate));
  place(updates_, kInUpdates, on && b.started_ && !b.updatesPaused_ && (b.hooks_ & kHookUpdate));
  place(pointerTargets_, kInPointer, on && (b.hooks_ & kHookPointer));
}

void World::RefreshTree(GameObject& o) {
  for (auto& b : o.behaviours_) Refresh(*b);
  for (auto* c : o.children_) RefreshTree(*c);
}

void World::OnActivated(GameObject& o) {
  if (Building()) return;
  AwakeTree(o);
}

// Awake runs once in a behaviour's life, OnEnable at each activation. An inactive object ends the
// descent, so what lies below it wakes when it is activated.
void World::AwakeTree(GameObject& o) {
  if (!o.ActiveInHierarchy()) return;
  // Index loops: a behaviour may add behaviours or children while it wakes.
  for (std::size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour* b = o.behaviours_[i].get();
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    if (o.ActiveInHierarchy()) b->OnEnable();
    Refresh(*b);
  }
  // A copy, since a child's wake-up may change the list of children.
  auto children = o.children_;
  for (auto* c : children) AwakeTree(*c);
}

void World::AwakeAll(const std::vector<GameObject*>& objs) {
  // Every early start-up first, then every switched-on callback, in creation order.
  for (auto* o : objs) {
    if (!o->ActiveInHierarchy()) continue;
    for (std::size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour* b = o->behaviours_[i].get();
      if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
      }
    }
  }
  for (auto* o : objs) {
    // An Awake in the first pass may have switched off or destroyed any of these objects.
    if (!o->ActiveInHierarchy() || o->Destroyed()) continue;
    for (std::size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour* b = o->behaviours_[i].get();
      if (b->awoken_) b->OnEnable();
    }
  }
  for (auto* o : objs)
    for (auto& b : o->behaviours_) Refresh(*b);
}

void World::RegisterBody(PhysicsBody* b) {
  NoteBodyState();
  bodies_.push_back(b);
  // The type is read at registration; movingBodies_ is the subset that SyncBodiesOut copies back
  // after a step.
  if (b->desc.type == BodyType::Dynamic) movingBodies_.push_back(b);
}
std::size_t World::MovingBodies() const {
  return static_cast<std::size_t>(
      std::count_if(movingBodies_.begin(), movingBodies_.end(), [](const PhysicsBody* b) {
        return b->object().ActiveInHierarchy();
      }));
}
void World::UnregisterBody(PhysicsBody* b) {
  NoteBodyState();
  std::erase(bodies_, b);
  std::erase(movingBodies_, b);
}

// ---------------------------------------------------------------- routines and calls

void World::StartRoutine(Behaviour* owner, Routine r) {
  if (!owner || !r.Valid()) return;
  // Entries are held by pointer so that one being resumed stays put when the routines it starts
  // make the vector grow.
  auto e = std::make_unique<RoutineEntry>(RoutineEntry{owner, std::move(r)});
  e->routine.Resume();  // runs up to its first wait at once
  if (e->routine.Done()) return;
  StampWait(*e);
  routines_.push_back(std::move(e));
}

void World::StopRoutines(Behaviour* owner) {
  // The routine is reset but its entry stays, because erasing here would shift the indexes under a
  // phase that is walking the list.
  for (auto& e : routines_)
    if (e && e->owner == owner) e->routine.Reset();
}

void World::StampWait(RoutineEntry& e) {
  WaitState& w = e.routine.Wait();
  e.stampFrame = time_.frame;
  e.stampStep = time_.fixedSteps;
  if (w.kind == WaitKind::Scaled) w.until = time_.time + w.seconds;
  if (w.kind == WaitKind::Real) w.until = time_.unscaledTime + w.seconds;
}

// Fixed waits are answered only in the phase after a physics step, the other kinds only in the
// frame phase. Frame and timed waits need a later frame than the stamped one, so even a wait of
// zero seconds lasts until the next frame; a predicate has no such condition.
bool World::WaitDue(RoutineEntry& e, WaitKind phase) const {
  const WaitState& w = e.routine.Wait();
  if (phase == WaitKind::Fixed) return w.kind == WaitKind::Fixed && time_.fixedSteps > e.stampStep;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return time_.frame > e.stampFrame;
    case WaitKind::Scaled: return time_.frame > e.stampFrame && time_.time + kTimeEpsilon >= w.until;
    case WaitKind::Real: return time_.frame > e.stampFrame && time_.unscaledTime + kTimeEpsilon >= w.until;
    case WaitKind::Until: return w.predicate ? w.predicate() : true;
    case WaitKind::Fixed: return false;
  }
  return false;
}

void World::RoutinePhase() {
  // Routines started during this phase are appended and wait for a later frame.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (!e || e->routine.Done()) continue;
    GameObject& o = e->owner->object();
    if (!o.ActiveInHierarchy()) {  // switched off: its routines end, as they would on a phone
      e->routine.Reset();
      continue;
    }
    if (!WaitDue(*e, WaitKind::Frame)) continue;
    e->routine.Resume();
    if (!e->routine.Done()) StampWait(*e);
  }
  // Finished entries are removed after the walk, when no index depends on their places.
  std::erase_if(routines_, [](const auto& e) { return !e || e->routine.Done(); });
}

// The delay counts in scaled time, so it stands still while the time scale is 0. A negative delay
// is treated as zero.
void World::Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn) {
  invokes_.push_back({owner, std::move(name), time_.time + std::max(0.0f, delay), invokeSeq_++, std::move(fn)});
}

void World::CancelInvoke(Behaviour* owner, std::string_view name) {
  // An empty name cancels all calls of the owner.
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner == owner && (name.empty() || e.name == name); });
}

bool World::IsInvoking(const Behaviour* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.owner == owner && e.name == name; });
}

void World::InvokePhase() {
  // Due calls are moved out before any of them runs, since a call may add or cancel others. One
  // added meanwhile waits for the next frame, even with no delay.
  std::vector<InvokeEntry> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (time_.time + kTimeEpsilon >= it->due) {
      due.push_back(std::move(*it));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
    // Earlier deadlines go first and ties follow the order of asking: (1.0, seq 5), (1.0, seq 3)
    // and (0.9, seq 7) run as 7, 3, 5.
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& e : due)
    if (e.fn) e.fn();
}

// ---------------------------------------------------------------- the frame

void World::RunStarts() {
  // Objects created by a Start wait for the next pass, as they would in a walk over a
  // copy of the object list.
  starts_.ForEach(nextId_, [this](Behaviour& b) {
    GameObject& o = *b.object_;
    if (o.Destroyed() || !o.ActiveInHierarchy()) return;
    if (b.awoken_ && !b.started_ && b.enabled_) {
      // Set before Start runs, so that a Refresh caused by Start cannot list the behaviour for a
      // second one.
      b.started_ = true;
      Refresh(b);
      b.Start();
    }
  });
}

void World::SyncBodiesIn() {
  if (bodiesSynced_ == Mark()) return;  // no body's object has changed since: each SyncIn would return at once
  for (auto* b : bodies_) b->SyncIn();
  bodiesSynced_ = Mark();
}

void World::SyncBodiesOut() {
  // Copying the moving bodies back moves their objects, which leaves every body in step
  // unless a moved object carries others (a child's world transform moves with it).
  const bool synced = bodiesSynced_ == Mark();
  bool carriesOthers = false;
  for (auto* b : movingBodies_) {
    b->SyncOut();
    carriesOthers = carriesOthers || !b->object().Children().empty();
  }
  // Otherwise the old mark stays, and the next SyncBodiesIn goes through the bodies again.
  if (synced && !carriesOthers) bodiesSynced_ = Mark();
}

void World::DispatchContacts() {
  // Taken out first: handlers may create bodies, which can touch the event list of later
  // steps. The buffer is kept for the next step's events.
  std::vector<ContactEvent> events = std::move(contactBuffer_);
  physics_->TakeEvents(events);
  for (const auto& ev : events) {
    if (ev.kind != ContactEvent::Kind::Begin) continue;
    // Events carry ids, so an object that has been removed is simply not found.
    GameObject* a = FindById(ev.userA);
    GameObject* b = FindById(ev.userB);
    if (!a || !b) continue;
    auto deliver = [&](GameObject* self, GameObject* other, Vec2 normal) {
      if (!self->ActiveInHierarchy()) return;
      // Walked by index because a handler may attach behaviours to this object.
      for (std::size_t i = 0; i < self->behaviours_.size(); ++i) {
        Behaviour* bh = self->behaviours_[i].get();
        if (!bh->enabled_ || !bh->awoken_) continue;
        if (ev.trigger)
          bh->OnTriggerEnter(*other);
        else
          bh->OnCollisionEnter(*other, Contact{ev.point, normal});
      }
    };
    // The event's normal points from a to b; each side sees it pointing at itself.
    deliver(a, b, -ev.normal);
    // With a normal of (0, 1), a receives (0, -1) and b receives (0, 1).
    deliver(b, a, ev.normal);
  }
  events.clear();
  contactBuffer_ = std::move(events);
}

void World::FixedStep() {
  time_.inFixedStep = true;
  // Code run within the step reads the fixed step as its deltaTime; the frame's own value is put
  // back at the end.
  float savedDelta = time_.deltaTime;
  time_.deltaTime = kFixedStep;
  fixedUpdates_.ForEach(nextId_, [](Behaviour& b) {
    if (b.enabled_ && b.awoken_ && b.object_->ActiveInHierarchy()) b.FixedUpdate();
  });
  SyncBodiesIn();
  physics_->Step(kFixedStep);
  SyncBodiesOut();
  time_.fixedTime += kFixedStep;
  // Must advance before the routines below are asked: one stamped at step 7 is due once the count
  // is 8.
  time_.fixedSteps++;
  DispatchContacts();
  // Routines waiting for the physics step.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (!e || e->routine.Done() || !e->owner->object().ActiveInHierarchy()) continue;
    if (!WaitDue(*e, WaitKind::Fixed)) continue;
    e->routine.Resume();
    if (!e->routine.Done()) StampWait(*e);
  }
  time_.deltaTime = savedDelta;
  time_.inFixedStep = false;
}

// The callback returns true to end the walk. Widgets come in creation order, so with `anyOne` the
// first match is enough, while otherwise the walk has to finish to find the topmost.
GameObject* World::HitWidget(Vec2 ui, bool anyOne) const {
  // Topmost: the highest canvas sorting order, then the latest in creation order.
  GameObject* best = nullptr;
  int bestOrder = 0;
  pointerTargets_.ForEach(nextId_, [&](Behaviour& b) {
    GameObject* o = b.object_;
    auto& w = static_cast<Widget&>(b);
    if (o->Destroyed() || !w.raycastTarget || !w.Enabled() || !o->ActiveInHierarchy() || !w.ScreenRect().Contains(ui))
      return false;
    if (UnderHiddenCanvas(*o) || ClippedByScrollView(*o, ui)) return false;
    if (anyOne) {
      best = o;
      return true;  // any widget will do: the rest need not be looked at
    }
    int order = 0;
    for (GameObject* p = o; p; p = p->Parent())
      if (auto* c = p->Get<Canvas>()) {
        order = c->sortingOrder;
        break;
      }
    // Equal orders replace the earlier find: hits with canvas orders 0, 5 and 5 give the third.
    if (!best || order >= bestOrder) {
      best = o;
      bestOrder = order;
    }
    return false;
  });
  return best;
}

// A slider follows the finger that pressed it, wherever the finger goes meanwhile.
void World::DragSlider(GameObject* pressed, Vec2 ui) {
  // The widget was remembered at the press and may have been destroyed or switched off since.
  if (!pressed || pressed->Destroyed() || !pressed->ActiveInHierarchy()) return;
  if (auto* sl = pressed->Get<Slider>(); sl && sl->interactable && sl->Enabled()) sl->SetValue(sl->ValueAt(ui));
}

void World::InputPhase() {
  Input& in = input_;
  // These three flags last one frame, while held_ carries over until the release.
  in.pressed_ = in.released_ = in.back_ = false;
  // The queue is emptied first, so events added by a listener wait for the next frame.
  auto events = std::move(in.queue_);
  in.queue_.clear();
  for (const auto& ev : events) {
    if (ev.kind == Input::Ev::Back) {
      in.back_ = true;
      continue;
    }
    in.pos_ = ev.pos;
    in.worldOnly_ = ev.world;
    // An event meant for the world skips the widgets altogether.
    GameObject* hit = ev.world ? nullptr : HitWidget(ev.pos);
    if (ev.kind == Input::Ev::Down) {
      in.held_ = true;
      in.pressed_ = true;
      if (hit)
        if (const Canvas* c = CanvasOf(*hit); c && c->ignorePressUntil > time_.unscaledTime) hit = nullptr;
      pressedWidget_ = hit;
      in.selected_ = hit;  // a press on the field deselects, as touch interfaces do
      if (hit)
        if (auto* btn = hit->Get<Button>()) btn->pressed_ = btn->interactable;
      DragSlider(hit, ev.pos);
    } else if (ev.kind == Input::Ev::Move) {
      if (in.held_ && !ev.world) DragSlider(pressedWidget_, ev.pos);
    } else if (ev.kind == Input::Ev::Up) {
      in.held_ = false;
      in.released_ = true;
      GameObject* pressed = pressedWidget_;
      // Forgotten before any listener runs, so the press is over by the time a click is handled.
      pressedWidget_ = nullptr;
      if (!ev.world) DragSlider(pressed, ev.pos);
      if (pressed) {
        if (auto* btn = pressed->Get<Button>()) btn->pressed_ = false;
      }
      // A click needs press and release on the same widget. The slider's listeners have just run
      // and may have switched it off, hence the second test.
      if (pressed && pressed == hit && hit->ActiveInHierarchy()) {
        if (auto* btn = hit->Get<Button>()) {
          if (btn->interactable) btn->Click();
          else if (btn->onRefused) btn->onRefused();
        } else if (auto* tg = hit->Get<Toggle>()) {
          tg->Click();
        } else if (auto* field = hit->Get<InputField>()) {
          if (field->interactable) field->Focus();
        }
      }
    }
  }
  in.overUI_ = !in.worldOnly_ && HitWidget(in.pos_, true) != nullptr;
}

void World::Frame(float unscaledDelta) {
  unscaledDelta = std::clamp(unscaledDelta, 0.0f, 0.25f);  // a stalled frame never runs away
  time_.frame++;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // Runs at real speed whenever the game is not paused: at a time scale of 0.5, a 0.02 second
  // frame adds 0.02 here and 0.01 to the game time.
  if (time_.timeScale > 0.0f) time_.pictureTime += unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;

  if (loading_ && !loading_->done) {
    ++loadingFrames_;
    // Progress reads 0.3, 0.6 and 0.9 over three frames; the third also requests the switch, which
    // happens at the end of that frame.
    loading_->progress = std::min(0.9f, 0.3f * static_cast<float>(loadingFrames_));
    if (loadingFrames_ >= 3) pendingScene_ = loading_->scene;
  }

  RunStarts();

  fixedAccumulator_ += static_cast<double>(time_.deltaTime);
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep && steps < kMaxFixedSteps) {
    fixedAccumulator_ -= kFixedStep;
    FixedStep();
    ++steps;
  }
  if (steps == kMaxFixedSteps) fixedAccumulator_ = 0.0;  // drop owed steps rather than spiral
  // The epsilon can let a step run a hair early, which leaves a tiny negative remainder.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

  InputPhase();

  // A second pass, so that behaviours created by the steps or the input get their Start before
  // this frame's updates.
  RunStarts();
  // The list holds exactly the started, enabled behaviours of active objects (Refresh
  // follows every change of the three at once), so the walk calls without asking again.
  updates_.ForEach(nextId_, [](Behaviour& b) {
    assert(b.enabled_ && b.started_ && b.object_->ActiveInHierarchy());
    b.Update();
  });

  RoutinePhase();
  InvokePhase();

  // Delayed destruction, measured in scaled time.
  for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
    if (time_.time + kTimeEpsilon >= it->due) {
      // An object already gone is found as null, which Destroy ignores.
      Destroy(FindById(it->id));
      it = delayedDestroy_.erase(it);
    } else {
      ++it;
    }
  }

  FlushDestroyed();

  if (pendingScene_ >= 0) {
    int next = pendingScene_;
    // Cleared before the switch, so a request made while switching is kept for the next frame.
    pendingScene_ = -1;
    SwitchScene(next);
    if (loading_) {
      loading_->progress = 1.0f;
      loading_->done = true;
      loading_.reset();
    }
  }
  CommitStore();
}

void World::CommitStore() {
  if (platform_->store) platform_->store->Commit();
}

void World::FlushDestroyed() {
  if (!destroyPending_) return;
  destroyPending_ = false;
  std::vector<GameObject*> dead;
  for (auto* o : order_)
    if (o->destroyed_) dead.push_back(o);
  // Retired before any OnDestroy runs, so that a Refresh from such a callback cannot put a dying
  // behaviour back on a list.
  for (auto* o : dead)
    for (auto& b : o->behaviours_) b->listed_ |= kRetired;
  auto retired = [](const Behaviour* b) { return (b->listed_ & kRetired) != 0; };
  starts_.EraseIf(retired);
  fixedUpdates_.EraseIf(retired);
  updates_.EraseIf(retired);
  pointerTargets_.EraseIf(retired);
  for (auto* o : dead)
    for (auto& b : o->behaviours_) {
      StopRoutines(b.get());
      CancelInvoke(b.get(), {});
      b->OnDestroy();
    }
  for (auto* o : dead) {
    // Only a surviving parent needs its list of children mended; a dying one goes with it.
    if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
    if (pressedWidget_ == o) pressedWidget_ = nullptr;
    if (input_.selected_ == o) input_.selected_ = nullptr;
  }
  std::erase_if(order_, [](GameObject* o) { return o->destroyed_; });
  // The entries point at their owners, so they are dropped before the objects are freed.
  std::erase_if(routines_, [](const auto& e) { return !e || e->routine.Done(); });
  for (auto* o : dead) objects_.erase(o->Id());
  // OnDestroy may have asked for more destruction.
  if (destroyPending_) FlushDestroyed();
}

void World::RunQuitCallbacks() {
  // Copied because a quit callback may create objects.
  std::vector<GameObject*> snapshot = order_;
  for (auto* o : snapshot)
    for (std::size_t i = 0; i < o->behaviours_.size(); ++i) o->behaviours_[i]->OnApplicationQuit();
}

void World::Suspend() {
  RunQuitCallbacks();
  CommitStore();
}

void World::Quit() {
  RunQuitCallbacks();
  // Comes after the callbacks, so whatever they have just saved is erased as well.
  if (eraseStoreOnQuit_ && platform_->store) {
    platform_->store->DeleteAll();
    CommitStore();
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, std::string name, SceneBuilder build) {
  scenes_[index] = SceneEntry{std::move(name), std::move(build)};
}

int World::SceneIndexOf(std::string_view name) const {
  for (const auto& [i, s] : scenes_)
    if (s.name == name) return i;
  return -1;
}

const std::string& World::SceneName(int index) const {
  static const std::string none;
  auto it = scenes_.find(index);
  return it == scenes_.end() ? none : it->second.name;
}

std::shared_ptr<SceneLoading> World::LoadSceneAsync(int index) {
  // The caller gets the handle of the load under way, and the index it asked for is not used.
  if (loading_) return loading_;  // one load at a time, as the loaders expect
  loading_ = std::make_shared<SceneLoading>();
  loading_->scene = index;
  loadingFrames_ = 0;
  return loading_;
}

void World::LoadSceneNow(int index, const std::function<void()>& between) {
  FlushDestroyed();
  SwitchScene(index, between);
  loading_.reset();
  CommitStore();
}

void World::SwitchScene(int index, const std::function<void()>& between) {
  auto it = scenes_.find(index);
  // An unknown index leaves the current scene untouched.
  if (it == scenes_.end()) return;
  // Everything but the surviving objects goes, with its callbacks.
  for (auto* o : order_) {
    // The root decides for its whole tree, so the children of a persistent object stay with it.
    GameObject* root = o;
    while (root->parent_) root = root->parent_;
    if (!root->persistent_) o->destroyed_ = true;
  }
  NoteBodyState();
  destroyPending_ = true;
  FlushDestroyed();
  // Delayed calls and delayed destruction are dropped for the surviving objects too.
  invokes_.clear();
  delayedDestroy_.clear();
  pressedWidget_ = nullptr;
  input_.selected_ = nullptr;
  input_.held_ = false;
  time_.sceneFrame = time_.frame;
  // The time scale carries over: the scenes set it themselves when they start.
  if (between) between();

  activeScene_ = index;
  // With four objects already present `first` is 4, so only what the build adds is woken and the
  // survivors are not enabled a second time.
  std::size_t first = order_.size();
  ++building_;
  it->second.build(*this);
  // The values go in while waking is still held back, so an Awake already reads them.
  if (valuesHook_) valuesHook_(*this, it->second.name, nullptr);
  --building_;
  std::vector<GameObject*> created(order_.begin() + static_cast<std::ptrdiff_t>(first), order_.end());
  AwakeAll(created);
}

}  // namespace engine
