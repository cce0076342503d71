// The world's guarantees that games lean on: frame order, start-up order, time scale,
// delayed calls, destruction, routines, contacts and scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/animator.h"
#include "platform/base/log.h"
#include "platform/core/animator.h"
#include "platform/core/physics_body.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Records its callbacks as "Object.Callback"; hooks let a test act inside them.
class Probe : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Probe)
  explicit Probe(Trace* t) : trace(t) {}

  Trace* trace;
  bool traceFixed = false;
  int fixedSteps = 0;
  float fixedDelta = 0.0f;
  std::function<void(Probe&)> onAwake, onStart, onUpdate;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = world().time().deltaTime;
    if (traceFixed) Note("FixedUpdate");
  }
  void OnCollisionEnter(GameObject& other, const Contact& c) override {
    Note("Collision:" + other.Name());
    normal = c.normal;
  }
  void OnTriggerEnter(GameObject& other) override { Note("Trigger:" + other.Name()); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) {
    if (trace) trace->push_back(object().Name() + "." + what);
  }
  Vec2 normal{};
};

// Keeps itself alone: a second copy removes itself, the first survives scene changes.
class Keeper : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(Keeper)
  void Awake() override {
    for (Keeper* k : world().FindObjectsOfType<Keeper>(true))
      if (k != this && !k->object().Destroyed()) {
        world().Destroy(&object());
        return;
      }
    world().DontDestroyOnLoad(&object());
  }
};

Routine Ticker(int* count, std::shared_ptr<int> /*alive while the routine's frame is*/) {
  for (;;) {
    co_await NextFrame{};
    ++*count;
  }
}

Routine WaitThenMark(bool* done, bool real, float seconds) {
  if (real)
    co_await RealSeconds{seconds};
  else
    co_await Seconds{seconds};
  *done = true;
}

Routine EachFrame(Trace* t, std::string name) {
  for (;;) {
    co_await NextFrame{};
    t->push_back(name);
  }
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    platform.store = &store;
    platform.clock = &clock;
    platform.random = &random;
    platform.log = &log;
    platform.audio = audio.get();
    world = std::make_unique<World>(platform);
  }

  // Registers a scene built by `build` and loads it now.
  void Load(int index, std::function<void(World&)> build) {
    world->RegisterScene(index, "scene" + std::to_string(index), std::move(build));
    world->LoadSceneNow(index);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
  }
  Probe& AddProbe(const std::string& name, GameObject* parent = nullptr) {
    return world->Create(name, parent).Add<Probe>(&trace);
  }
  // The trace from `from` on.
  Trace Since(std::size_t from) const { return Trace(trace.begin() + static_cast<std::ptrdiff_t>(from), trace.end()); }

  Trace trace;  // before the world: its teardown still reports OnDestroy
  Log log{false};
  MemoryStore store;
  ManualClock clock{DateTime::FromCivil(2026, 1, 1, 12)};
  Random random{1};
  std::unique_ptr<AudioDevice> audio = CreateNullAudioDevice();
  Platform platform;
  std::unique_ptr<World> world;
};

TEST_F(WorldTest, FrameRunsItsStepsInOrder) {
  Probe* a = nullptr;
  Load(0, [&](World& w) {
    a = &AddProbe("A");
    a->onStart = [](Probe& p) { p.StartRoutine(EachFrame(p.trace, "A.routine")); };
    AddProbe("Doomed");
    GameObject& canvas = w.Create("Canvas");
    canvas.Add<Canvas>();
    GameObject& button = w.Create("Button", &canvas);
    button.SetPosition({540, 960});
    button.Add<Button>().AddListener([this] {
      trace.push_back("click");
      AddProbe("Late");  // created during input: started before this frame's updates
    });
  });
  Frames(1);
  a->traceFixed = true;
  a->onUpdate = [](Probe& p) {
    if (p.world().time().frame != 2) return;
    p.Invoke("later", 0.0f, [&p] { p.trace->push_back("invoke"); });
    p.world().Destroy(p.world().Find("Doomed"));
  };
  world->input().FeedDown({540, 960});
  world->input().FeedUp({540, 960});
  std::size_t from = trace.size();
  Frames(1);
  EXPECT_EQ(Since(from), (Trace{"A.FixedUpdate", "A.FixedUpdate", "click", "Late.Awake", "Late.OnEnable",
                                "Late.Start", "A.Update", "Doomed.Update", "Late.Update", "A.routine", "invoke",
                                "Doomed.OnDestroy"}));
}

// The frame visits only behaviours with work, kept in lists; whatever changes during a
// phase must come out as a walk over every object in creation order would have it.
TEST_F(WorldTest, UpdatesKeepCreationOrderWhateverChangesDuringThePhase) {
  Probe *a = nullptr, *c = nullptr, *d = nullptr;
  GameObject* hidden = nullptr;
  Load(0, [&](World& w) {
    a = &AddProbe("A");
    AddProbe("B");
    c = &AddProbe("C");
    d = &AddProbe("D");
    hidden = &w.Create("Hidden");
    hidden->SetActive(false);
  });
  Frames(1);
  a->object().Add<Probe>(&trace);  // a later behaviour of an older object runs in its place
  d->SetEnabled(false);
  Frames(1);
  trace.clear();
  a->onUpdate = [&](Probe& p) {
    c->SetEnabled(false);  // ahead of the walk: skipped at once
    d->SetEnabled(true);   // joins ahead of the walk: runs this frame
    p.world().Find("B")->SetParent(hidden);  // under a switched-off parent: no updates
    AddProbe("E");  // made during the phase: wakes now, starts and updates next frame
    p.onUpdate = nullptr;
  };
  Frames(1);
  EXPECT_EQ(trace, (Trace{"A.Update", "E.Awake", "E.OnEnable", "A.Update", "D.Update"}));
  trace.clear();
  world->Find("Hidden/B")->SetParent(nullptr);
  c->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(trace, (Trace{"E.Start", "A.Update", "A.Update", "B.Update", "C.Update", "D.Update", "E.Update"}));
}

// An animator with nothing running sleeps out of the update list; woken, it must tick as
// if it had been called all along: in this frame when woken ahead of it in the walk, from
// the next one when woken behind it or after the updates.
TEST_F(WorldTest, AnIdleAnimatorWokenDuringTheFrameTicksAsIfItNeverSlept) {
  Probe *before = nullptr, *after = nullptr;
  Animator* anim = nullptr;
  Load(0, [&](World& w) {
    before = &AddProbe("Before");
    anim = &w.Create("Anim").Add<Animator>();
    after = &AddProbe("After");
  });
  Frames(3);  // started, ticked once with nothing to do, asleep
  std::vector<uint64_t> ends;
  auto play = [&](Probe&) {
    Tween t;
    t.kind = TweenKind::Punch;
    t.duration = 1.5f / 60.0f;  // ends on its second tick
    t.onEnd = [&] { ends.push_back(world->time().frame); };
    anim->Play(t);
  };
  struct Case {
    Probe** who;
    uint64_t ticksLate;  // frames after the waking one until the tween has ticked twice
  };
  for (const Case& c : {Case{&before, 1}, Case{&after, 2}}) {
    ends.clear();
    (*c.who)->onUpdate = [&](Probe& p) {
      play(p);
      p.onUpdate = nullptr;
    };
    const uint64_t woken = world->time().frame + 1;
    Frames(4);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], woken + c.ticksLate) << (*c.who)->object().Name();
    EXPECT_EQ(anim->Visual().scale, 1.0f);  // over: nothing of it is left drawn
  }
  // Woken between frames (a trigger from a contact, a button): ticks in the next frame.
  ends.clear();
  play(*before);
  const uint64_t next = world->time().frame + 1;
  Frames(3);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], next + 1);
}

TEST_F(WorldTest, AnObjectMadeInAFixedStepStepsFromTheNextStepOn) {
  Probe* a = nullptr;
  Load(0, [&](World&) { a = &AddProbe("A"); });
  Frames(1);
  Probe* made = nullptr;
  a->traceFixed = true;
  struct Spawner : Behaviour {
    ENGINE_BEHAVIOUR(Spawner)
    std::function<void()> fn;
    void FixedUpdate() override {
      if (fn) fn();
      fn = nullptr;
    }
  };
  a->object().Add<Spawner>().fn = [&] {
    made = &AddProbe("M");
    made->traceFixed = true;
  };
  trace.clear();
  Frames(1);  // two steps
  EXPECT_EQ(trace, (Trace{"A.FixedUpdate", "M.Awake", "M.OnEnable", "A.FixedUpdate", "M.FixedUpdate", "M.Start",
                          "A.Update", "M.Update"}));
}

TEST_F(WorldTest, EveryAwakeOfABuiltSceneComesBeforeAnyStart) {
  world->SetValuesHook([this](World&, std::string_view scope, GameObject* root) {
    trace.push_back(std::string(root ? "template " : "values ") + std::string(scope));
  });
  Load(0, [this](World& w) {
    AddProbe("A");
    AddProbe("B");
    // Made while the scene builds: woken with the scene, not before.
    w.Instantiate(Template{"T", [this](GameObject& root) { root.Add<Probe>(&trace); }}, {});
    AddProbe("Off").object().SetActive(false);
    trace.push_back("built");
  });
  EXPECT_EQ(trace, (Trace{"template T", "built", "values scene0", "A.Awake", "B.Awake", "T.Awake", "A.OnEnable",
                          "B.OnEnable", "T.OnEnable"}));
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"A.Start", "B.Start", "T.Start", "A.Update", "B.Update", "T.Update"}));
  // A switched-off object wakes when first switched on.
  trace.clear();
  world->Find("Off")->SetActive(true);
  EXPECT_EQ(trace, (Trace{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(WorldTest, InstantiateWakesAtOnceAndStartsNextFrame) {
  Load(0, [](World&) {});
  Frames(1);
  std::vector<std::string> seen;
  world->SetValuesHook([&](World&, std::string_view scope, GameObject*) { seen.push_back(std::string(scope)); });
  float valueInAwake = -1.0f;
  Template t{"Shot", [&](GameObject& root) {
               auto& p = root.Add<Probe>(&trace);
               p.fixedDelta = 0.25f;  // a value set by the template, seen in Awake
               p.onAwake = [&valueInAwake](Probe& self) { valueInAwake = self.fixedDelta; };
               AddProbe("Child", &root);
             }};
  GameObject& shot = world->Instantiate(t, {1, 2});
  EXPECT_EQ(seen, (std::vector<std::string>{"Shot"}));
  EXPECT_EQ(trace, (Trace{"Shot.Awake", "Child.Awake", "Shot.OnEnable", "Child.OnEnable"}));
  EXPECT_EQ(valueInAwake, 0.25f);
  EXPECT_EQ(shot.Position(), (Vec2{1, 2}));
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"Shot.Start", "Child.Start", "Shot.Update", "Child.Update"}));
}

TEST_F(WorldTest, ScaledWaitsHoldAtTimeScaleZeroAndResume) {
  Probe* p = nullptr;
  Load(0, [&](World&) { p = &AddProbe("P"); });
  Frames(1);
  bool scaled = false, real = false;
  p->StartRoutine(WaitThenMark(&scaled, false, 0.5f));
  p->StartRoutine(WaitThenMark(&real, true, 0.5f));
  Frames(15);
  world->SetTimeScale(0.0f);
  Frames(60);
  EXPECT_TRUE(real);  // unscaled time went on
  EXPECT_FALSE(scaled);
  EXPECT_EQ(p->fixedSteps, 2 + 30);  // and no physics step ran while stopped
  world->SetTimeScale(1.0f);
  Frames(14);
  EXPECT_FALSE(scaled);
  Frames(1);
  EXPECT_TRUE(scaled);
}

// An effect fades out and is removed by a timer a little later: in between it stays out
// of sight, where it once came back at full strength for a frame, a flash of its own.
TEST_F(WorldTest, AFadeThatHasRunOutStaysOutOfSightUntilAFadeIsPlayedAgain) {
  Animator* anim = nullptr;
  Load(0, [&](World& w) { anim = &w.Create("Effect").Add<Animator>(); });
  anim->Play({TweenKind::Fade, 0.25f, 1.0f});
  Frames(10);
  EXPECT_GT(anim->Visual().alpha, 0.0f);
  Frames(10);
  EXPECT_EQ(anim->Visual().alpha, 0.0f);
  anim->Play({TweenKind::FadeIn, 0.25f, 0.0f});
  Frames(20);
  EXPECT_EQ(anim->Visual().alpha, 1.0f);
}

TEST_F(WorldTest, TimeScaleRunsMoreFixedStepsNeverLongerOnes) {
  Probe* p = nullptr;
  Load(0, [&](World&) { p = &AddProbe("P"); });
  struct Case {
    float scale;
    int stepsPerSecond;
  };
  for (Case c : {Case{1.0f, 120}, Case{2.0f, 240}, Case{0.5f, 60}, Case{0.0f, 0}}) {
    world->SetTimeScale(c.scale);
    Frames(1);  // settle a fractional step left over from the previous scale
    p->fixedSteps = 0;
    p->fixedDelta = 0.0f;
    Frames(60);
    EXPECT_EQ(p->fixedSteps, c.stepsPerSecond) << "time scale " << c.scale;
    if (c.stepsPerSecond > 0) {
      EXPECT_EQ(p->fixedDelta, kFixedStep) << "time scale " << c.scale;
    }
    EXPECT_EQ(world->time().deltaTime, c.scale / 60.0f);
  }
}

TEST_F(WorldTest, InvokeRunsDelayedCallsInDueOrderInScaledTime) {
  Probe* p = nullptr;
  Load(0, [&](World&) { p = &AddProbe("P"); });
  Frames(1);
  std::vector<std::string> calls;
  p->Invoke("a", 0.5f, [&] { calls.push_back("a"); });
  p->Invoke("b", 0.25f, [&] { calls.push_back("b"); });
  p->Invoke("c", 0.5f, [&] { calls.push_back("c"); });
  p->Invoke("gone", 0.1f, [&] { calls.push_back("gone"); });
  p->CancelInvoke("gone");
  EXPECT_TRUE(p->IsInvoking("a"));
  EXPECT_FALSE(p->IsInvoking("gone"));
  Frames(14);
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  world->SetTimeScale(0.0f);
  Frames(120);
  EXPECT_EQ(calls.size(), 1u);
  world->SetTimeScale(1.0f);
  Frames(15);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));  // equal times: in the order asked
  EXPECT_FALSE(p->IsInvoking("a"));
  // A pending call dies with its object.
  p->Invoke("never", 0.1f, [&] { calls.push_back("never"); });
  world->Destroy(&p->object());
  Frames(30);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(WorldTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  Probe* killer = nullptr;
  GameObject* victim = nullptr;
  Load(0, [&](World&) {
    killer = &AddProbe("Killer");
    victim = &AddProbe("Victim").object();
    AddProbe("Child", victim);
  });
  Frames(1);
  ObjectRef ref(victim);
  ObjectId id = victim->Id();
  bool seenDuringFrame = false;
  killer->onUpdate = [&](Probe& k) {
    k.world().Destroy(victim);
    // Still there for the rest of the frame, flagged as going.
    seenDuringFrame = k.world().FindById(id) == victim && victim->Destroyed() && !ref;
    k.onUpdate = nullptr;
  };
  trace.clear();
  Frames(1);
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_EQ(trace, (Trace{"Killer.Update", "Victim.Update", "Child.Update", "Victim.OnDestroy", "Child.OnDestroy"}));
  EXPECT_EQ(world->FindById(id), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world->Find("Child"), nullptr);
  // Destroying with a delay waits for scaled time.
  world->Destroy(&killer->object(), 0.5f);
  Frames(29);
  EXPECT_NE(world->Find("Killer"), nullptr);
  Frames(1);
  EXPECT_EQ(world->Find("Killer"), nullptr);
}

TEST_F(WorldTest, RoutinesDieWithTheirObjectAndStopWhenItIsSwitchedOff) {
  Probe *a = nullptr, *b = nullptr;
  Load(0, [&](World&) {
    a = &AddProbe("A");
    b = &AddProbe("B");
  });
  Frames(1);
  int countA = 0, countB = 0;
  auto tokenA = std::make_shared<int>(), tokenB = std::make_shared<int>();
  std::weak_ptr<int> aliveA = tokenA, aliveB = tokenB;
  a->StartRoutine(Ticker(&countA, std::move(tokenA)));
  b->StartRoutine(Ticker(&countB, std::move(tokenB)));
  Frames(3);
  EXPECT_EQ(countA, 3);
  EXPECT_EQ(countB, 3);

  world->Destroy(&a->object());
  Frames(1);  // the object lives out this frame, routines included
  EXPECT_EQ(countA, 4);
  EXPECT_TRUE(aliveA.expired());  // then the routine's frame goes with it
  Frames(2);
  EXPECT_EQ(countA, 4);

  b->object().SetActive(false);
  Frames(1);
  EXPECT_TRUE(aliveB.expired());
  EXPECT_EQ(countB, 6);
  b->object().SetActive(true);
  Frames(3);
  EXPECT_EQ(countB, 6);  // switching back on does not bring it back
}

// Bodies follow their objects between steps, also when only a parent moved or was
// switched off; a body nobody moved is not touched.
TEST_F(WorldTest, BodiesFollowTheirParentsMovesAndSwitches) {
  GameObject* row = nullptr;
  GameObject* block = nullptr;
  Load(0, [&](World& w) {
    row = &w.Create("Row");
    block = &w.Create("Block", row);
    block->SetLocalPosition({1.0f, 0.0f});
    block->Add<PhysicsBody>(BodyType::Static).colliders.push_back(ColliderDesc{});
  });
  auto found = [&](Vec2 at) {
    std::vector<ShapeHit> hits;
    world->physics().OverlapCircle(at, 0.05f, ~0u, hits);
    return hits.size();
  };
  Frames(1);
  EXPECT_EQ(found({1.0f, 0.0f}), 1u);
  row->SetPosition({0.0f, -2.0f});
  Frames(1);
  EXPECT_EQ(found({1.0f, 0.0f}), 0u);
  EXPECT_EQ(found({1.0f, -2.0f}), 1u);
  row->SetEulerZ(90.0f);  // turning the parent swings the child round it
  Frames(1);
  EXPECT_EQ(found({0.0f, -1.0f}), 1u);
  row->SetActive(false);
  Frames(1);
  EXPECT_FALSE(block->ActiveInHierarchy());
  EXPECT_EQ(found({0.0f, -1.0f}), 0u);
  block->SetParent(nullptr);  // out from under the switched-off parent: live again
  Frames(1);
  EXPECT_TRUE(block->ActiveInHierarchy());
  EXPECT_EQ(found({0.0f, -1.0f}), 1u);
}

TEST_F(WorldTest, ContactsAndTriggersReachBothObjects) {
  Probe *ball = nullptr, *wall = nullptr, *ghost = nullptr;
  auto body = [](GameObject& o, BodyType type, ColliderDesc c) {
    auto& b = o.Add<PhysicsBody>(type);
    b.colliders.push_back(c);
    return &b;
  };
  ColliderDesc circle;
  circle.shape = ColliderDesc::Shape::Circle;
  circle.radius = 0.2f;
  circle.material.restitution = 1.0f;
  ColliderDesc box;
  box.halfSize = {0.1f, 1.0f};
  ColliderDesc sensor = box;
  sensor.trigger = true;
  PhysicsBody *ballBody = nullptr, *ghostBody = nullptr;
  Load(0, [&](World& w) {
    ball = &AddProbe("Ball");
    ballBody = body(ball->object(), BodyType::Dynamic, circle);
    wall = &AddProbe("Wall");
    wall->object().SetPosition({1.0f, 0.0f});
    body(wall->object(), BodyType::Static, box);
    ghost = &AddProbe("Ghost");
    ghost->object().SetPosition({0.0f, 3.0f});
    ghostBody = body(ghost->object(), BodyType::Dynamic, circle);
    GameObject& zone = w.Create("Zone");
    zone.SetPosition({1.0f, 3.0f});
    zone.Add<Probe>(&trace);
    body(zone, BodyType::Static, sensor);
  });
  ballBody->SetVelocity({5.0f, 0.0f});
  ghostBody->SetVelocity({5.0f, 0.0f});
  trace.clear();
  Frames(30);
  Trace contacts;
  for (const auto& t : trace)
    if (t.find("Collision") != std::string::npos || t.find("Trigger") != std::string::npos) contacts.push_back(t);
  std::sort(contacts.begin(), contacts.end());
  EXPECT_EQ(contacts, (Trace{"Ball.Collision:Wall", "Ghost.Trigger:Zone", "Wall.Collision:Ball", "Zone.Trigger:Ghost"}));
  // Each side's normal points from the other towards itself.
  EXPECT_NEAR(ball->normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(wall->normal.x, 1.0f, 1e-4f);
  EXPECT_LT(ball->object().Position().x, 0.8f);   // bounced back
  EXPECT_GT(ghost->object().Position().x, 1.5f);  // went through
}

TEST_F(WorldTest, LoadSceneAsyncReportsProgressThenSwitchesBetweenFrames) {
  world->RegisterScene(1, "next", [this](World&) { AddProbe("New"); });
  Load(0, [this](World&) { AddProbe("Old"); });
  Frames(1);
  auto loading = world->LoadSceneAsync(1);
  EXPECT_EQ(world->LoadSceneAsync(1), loading);  // one load at a time
  std::vector<float> progress;
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    progress.push_back(loading->progress);
    EXPECT_FALSE(loading->done);
    EXPECT_EQ(world->ActiveScene(), 0);
  }
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.6f);
  trace.clear();
  Frames(1);
  EXPECT_TRUE(loading->done);
  EXPECT_EQ(loading->progress, 1.0f);
  EXPECT_EQ(world->ActiveScene(), 1);
  // The old scene ran its whole last frame; the new one woke after it and starts next frame.
  EXPECT_EQ(trace, (Trace{"Old.Update", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"New.Start", "New.Update"}));
}

TEST_F(WorldTest, ASurvivingObjectStaysAndASecondCopyRemovesItself) {
  auto build = [](World& w) {
    w.Create("Inventory").Add<Keeper>();
    w.Create("Level");
  };
  Load(0, build);
  GameObject* first = world->Find("Inventory");
  ObjectRef firstRef(first);
  Frames(1);
  world->LoadSceneNow(0);
  Frames(1);
  auto keepers = world->FindObjectsOfType<Keeper>(true);
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(&keepers[0]->object(), first);
  EXPECT_TRUE(firstRef);
  std::size_t levels = 0;
  for (GameObject* o : world->Objects()) levels += o->Name() == "Level";
  EXPECT_EQ(levels, 1u);  // the old scene's objects went
}

// A scroll view draws only its own rectangle: what is scrolled out of it takes no touch,
// so a hidden row can never catch a tap meant for what lies around the list.
TEST_F(WorldTest, ContentScrolledOutOfItsViewTakesNoPointer) {
  GameObject& canvas = world->Create("Canvas");
  canvas.Add<Canvas>();
  GameObject& view = world->Create("View", &canvas);
  view.SetPosition({540, 960});
  auto& sv = view.Add<ScrollView>();
  sv.size = {800, 600};  // y 660 .. 1260
  GameObject& content = world->Create("Content", &view);
  sv.content = &content;
  GameObject& inside = world->Create("Inside", &content);
  inside.SetPosition({540, 900});
  inside.Add<Button>().size = {200, 150};
  GameObject& outside = world->Create("Outside", &content);
  outside.SetPosition({540, 1400});
  outside.Add<Button>().size = {200, 150};
  EXPECT_EQ(world->WidgetAt({540, 900}), &inside);
  EXPECT_EQ(world->WidgetAt({540, 1400}), nullptr);
  EXPECT_EQ(world->WidgetAt({540, 1250}), &view);  // the part of it still in view is the view's
}

TEST_F(WorldTest, ATransformSetToWhatItHoldsIsNoChange) {
  GameObject& parent = world->Create("Parent");
  parent.SetPosition({1.5f, -2.0f});  // exact in floats, so the world position round-trips
  GameObject& o = world->Create("Child", &parent);
  o.SetPosition({0.25f, 0.75f});
  for (const auto& [what, set] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"world position", [&] { o.SetPosition(o.Position()); }},
           {"local position", [&] { o.SetLocalPosition(o.LocalPosition()); }},
           {"local angle", [&] { o.SetLocalEulerZ(o.LocalEulerZ()); }},
           {"local scale", [&] { o.SetLocalScale(o.LocalScale()); }}}) {
    const uint64_t stamp = o.TransformStamp();
    set();
    EXPECT_EQ(o.TransformStamp(), stamp) << what;
  }
  const uint64_t stamp = o.TransformStamp();
  o.SetLocalPosition({0.25f, 0.76f});
  EXPECT_NE(o.TransformStamp(), stamp) << "a real move";
  GameObject& zero = world->Create("Zero");
  const uint64_t before = zero.TransformStamp();
  zero.SetLocalPosition({-0.0f, 0.0f});
  EXPECT_NE(zero.TransformStamp(), before) << "-0 over 0 is written, bit for bit";
  EXPECT_TRUE(std::signbit(zero.LocalPosition().x));
}

// Typed text (a key's, a pasted text, a page's input element) goes through the same filter
// and limit as the end of the edit.
TEST_F(WorldTest, TypedTextDropsLineBreaksAndStopsAtTheLimitOnACharacter) {
  auto& field = world->Create("Field").Add<InputField>();
  field.maxLength = 5;
  for (const auto& [start, typed, kept] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"", "AB\nC\r\tD", "ABCD"},
           {"AB", "CDEFG", "ABCDE"},
           {"AB", "\u041a\u043b", "AB\u041a"},  // the second letter would pass the limit
           {"ABCD", "\u20ac", "ABCD"},          // three bytes never fit into one
           {"", "\xd0\xd0\xd0\xd0\xd0\xd0", "\xd0\xd0\xd0\xd0\xd0"},
           {"ABCDE", "F", "ABCDE"}}) {
    field.text = start;
    field.Append(typed);
    EXPECT_EQ(field.text, kept) << start << " + " << typed;
  }
  field.text = "OLD";
  field.Replace("NEW\nER");
  EXPECT_EQ(field.text, "NEWER");
}

// A hidden page may never come back: the quit callbacks run and the store is committed, yet
// the world goes on, and an erase asked for is left to the real quit.
TEST(WorldSuspend, RunsTheQuitCallbacksAndCommitsWithoutErasing) {
  MemoryStore store;
  struct OnQuit : Behaviour {
    ENGINE_BEHAVIOUR(OnQuit)
    int calls = 0;
    void OnApplicationQuit() override {
      ++calls;
      world().platform().store->SetInt("QuitMark", calls);
    }
  };
  Log log{false};
  ManualClock clock{DateTime::FromCivil(2026, 1, 1, 12)};
  Random random{1};
  Platform platform;
  platform.store = &store;
  platform.clock = &clock;
  platform.random = &random;
  platform.log = &log;
  World world(platform);
  auto& q = world.Create("Quitter").Add<OnQuit>();
  store.SetInt("Kept", 7);
  world.EraseStoreOnQuit();
  world.Suspend();
  EXPECT_EQ(q.calls, 1);
  EXPECT_EQ(store.GetInt("QuitMark"), 1);
  EXPECT_EQ(store.GetInt("Kept"), 7) << "nothing erased";
  world.Frame(1.0f / 60.0f);
  world.Suspend();
  EXPECT_EQ(q.calls, 2) << "every hide runs them again";
}

TEST_F(WorldTest, AnInputFieldCutAtItsLimitNeverHalvesACharacter) {
  auto& field = world->Create("Field").Add<InputField>();
  field.maxLength = 5;
  std::string seen;
  field.AddEndEditListener([&](const std::string& t) { seen = t; });
  for (const auto& [typed, kept] : std::vector<std::pair<std::string, std::string>>{
           {"ABCDEFG", "ABCDE"},
           {"AB\u041a\u043b", "AB\u041a"},     // the second Cyrillic letter would be cut in half
           {"A\u20ac\u20ac", "A\u20ac"},        // a three-byte sign at bytes 4..6
           {"\xd0\xd0\xd0\xd0\xd0\xd0", "\xd0\xd0\xd0\xd0\xd0"},  // stray lead bytes stay bytes
           {"ABCDE", "ABCDE"}}) {
    field.text = typed;
    field.EndEdit();
    EXPECT_EQ(seen, kept) << typed;
  }
}

}  // namespace
}  // namespace engine
