// The world: every object of the loaded scene (plus the surviving ones), game time, the
// physics world, routines, delayed calls, and the frame loop that drives them.
//
// Frame order (World::Frame), each step over a snapshot of the objects so that objects
// created or destroyed during a step never disturb the iteration:
//   1. late start-ups (Start) of behaviours that have not started yet;
//   2. fixed steps: as many as the scaled time owes, at most kMaxFixedSteps; each runs
//      every FixedUpdate, syncs moved bodies into the physics world, steps it, copies
//      moving bodies back, delivers that step's contact and trigger callbacks, and then
//      resumes routines waiting for the step. Time scale 0 runs none; time scale 2 runs
//      twice as many, never a longer step;
//   3. input: queued pointer and key events are latched; buttons, toggles and fields
//      react (their click listeners run here);
//   4. late start-ups of behaviours created since step 1, then every Update;
//   5. routines due this frame;
//   6. delayed calls due this frame (in scaled time);
//   7. rendering (by the backend, after Frame returns);
//   8. end of frame: destruction takes effect (OnDestroy, bodies removed), then a
//      requested scene switch happens, between this frame and the next;
//   9. the store commits the frame's writes (store.h), also after LoadSceneNow.
// The fixed step is kFixedStep = 1/120 s of scaled time. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/dispatch.h"
#include "platform/core/input.h"
#include "platform/core/object.h"

namespace engine {

class PhysicsWorld;
struct ContactEvent;
class PhysicsBody;
struct Platform;

constexpr float kFixedStep = 1.0f / 120.0f;
constexpr int kMaxFixedSteps = 24;

struct GameTime {
  float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;
  // Unscaled seconds that stand still while the game is paused (time scale 0): pictures
  // shimmer by it, so a paused screen paints the same frame and costs no drawing.
  double pictureTime = 0.0;
  double fixedTime = 0.0;
  float timeScale = 1.0f;
  uint64_t frame = 0;
  uint64_t sceneFrame = 0;  // the frame after which the current scene was switched in
  uint64_t fixedSteps = 0;
  bool inFixedStep = false;
};

// How a template or a scene is put together: code that creates objects, adds behaviours
// and wires their references. Tuning values come afterwards from the scene-values file.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void(World&)>;

// Progress of an asynchronous scene load, shared with whoever started it.
struct SceneLoading {
  int scene = -1;
  float progress = 0.0f;  // 0 .. 0.9 while loading, 1 when done
  bool done = false;
};

class World {
 public:
  explicit World(Platform& platform);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Platform& platform() const { return *platform_; }
  PhysicsWorld& physics() const { return *physics_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  const GameTime& time() const { return time_; }
  float TimeScale() const { return time_.timeScale; }
  void SetTimeScale(float s) { time_.timeScale = s < 0.0f ? 0.0f : s; }
  Vec2 PointerWorld() const { return camera_.UiToWorld(input_.PointerScreen()); }

  // ---- objects ----
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Builds a template at a world position and rotation; its early start-ups run at once.
  GameObject& Instantiate(const Template& t, Vec2 position, Quat rotation = {}, GameObject* parent = nullptr);
  // Destruction takes effect at the end of the frame (or after `delay` seconds of scaled
  // time); the object and its children get OnDestroy and are removed.
  void Destroy(GameObject* o, float delay = 0.0f);
  // The object (a root) survives scene changes.
  void DontDestroyOnLoad(GameObject* o);
  GameObject* FindById(ObjectId id) const;

  // Lookups see active objects only, in creation order, as the game's finds do.
  template <class T>
  T* FindObjectOfType() const {
    for (auto* o : order_)
      if (!o->Destroyed() && o->ActiveInHierarchy())
        if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* o : order_)
      if (includeInactive || o->ActiveInHierarchy())
        for (const auto& b : o->Behaviours())
          if (auto* t = BehaviourCast<T>(b.get())) out.push_back(t);
    return out;
  }
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::size_t CountWithTag(std::string_view tag) const;
  // The dynamic bodies of active objects (a window's frame log counts a volley with it).
  std::size_t MovingBodies() const;
  // By name or "Parent/Child" path, inactive objects included (the driver's names).
  GameObject* Find(std::string_view nameOrPath) const;
  const std::vector<GameObject*>& Objects() const { return order_; }
  // The interface element a pointer at `ui` would hit (what input uses), or null.
  GameObject* WidgetAt(Vec2 ui) const { return HitWidget(ui); }

  // ---- scenes ----
  void RegisterScene(int index, std::string name, SceneBuilder build);
  int SceneIndexOf(std::string_view name) const;
  const std::string& SceneName(int index) const;
  int ActiveScene() const { return activeScene_; }
  // Starts loading; the switch happens between frames once loading is done.
  std::shared_ptr<SceneLoading> LoadSceneAsync(int index);
  // Replaces the scene now (between frames only: the driver and start-up use it).
  // `between` runs once the old scene is gone and before the new one is built.
  void LoadSceneNow(int index, const std::function<void()>& between = nullptr);

  // A scene-values hook: called after a scene or template is built, before early start-ups.
  using ValuesHook = std::function<void(World&, std::string_view scope, GameObject* root)>;
  void SetValuesHook(ValuesHook h) { valuesHook_ = std::move(h); }

  // ---- the frame ----
  void Frame(float unscaledDelta);
  // Runs the application-quit callbacks of every behaviour; then, if EraseStoreOnQuit was
  // asked for, deletes every stored key again and commits, so nothing written after the
  // player's erase (a quit callback, the rest of that frame) outlives it.
  void Quit();
  void EraseStoreOnQuit() { eraseStoreOnQuit_ = true; }
  bool ErasesStoreOnQuit() const { return eraseStoreOnQuit_; }
  // A page hidden or closed may never come back: the quit callbacks run and the store is
  // committed, and the game goes on if it does come back (nothing is erased here).
  void Suspend();

  // Used by Behaviour and GameObject.
  void StartRoutine(Behaviour* owner, Routine r);
  void StopRoutines(Behaviour* owner);
  void Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn);
  void CancelInvoke(Behaviour* owner, std::string_view name);
  bool IsInvoking(const Behaviour* owner, std::string_view name) const;
  void OnAttached(GameObject& o, Behaviour& b);
  void OnActivated(GameObject& o);
  void RegisterBody(PhysicsBody* b);
  void UnregisterBody(PhysicsBody* b);
  bool Building() const { return building_ > 0; }
  // Brings the behaviour's place in the dispatch lists (dispatch.h) up to date with its
  // flags and its object's; RefreshTree does it for an object and everything under it.
  // Called by the engine whenever one of those changes.
  void Refresh(Behaviour& b);
  void RefreshTree(GameObject& o);
  // A fresh number for GameObject::TransformStamp.
  uint64_t NextTransformVersion() { return ++transformVersions_; }
  // Something a body's sync into the physics world reads, other than a transform, may
  // have changed: an effective active flag, a layer, a destruction, the set of bodies.
  void NoteBodyState() { ++bodyStates_; }

 private:
  struct RoutineEntry {
    Behaviour* owner;
    Routine routine;
    uint64_t stampFrame = 0;
    uint64_t stampStep = 0;
  };
  struct InvokeEntry {
    Behaviour* owner;
    std::string name;
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };

  void StampWait(RoutineEntry& e);
  bool WaitDue(RoutineEntry& e, WaitKind phase) const;
  void RunStarts();
  void FixedStep();
  void InputPhase();
  void DragSlider(GameObject* pressed, Vec2 ui);
  void RoutinePhase();
  void InvokePhase();
  void FlushDestroyed();
  void SwitchScene(int index, const std::function<void()>& between = nullptr);
  void CommitStore();
  void RunQuitCallbacks();
  void AwakeTree(GameObject& o);
  void AwakeAll(const std::vector<GameObject*>& objs);
  void DispatchContacts();
  void SyncBodiesIn();
  void SyncBodiesOut();
  // The topmost widget under `ui`; with `anyOne`, the first found (enough to tell whether
  // the pointer is over the interface at all).
  GameObject* HitWidget(Vec2 ui, bool anyOne = false) const;

  Platform* platform_;
  std::unique_ptr<PhysicsWorld> physics_;
  Input input_;
  Camera camera_;
  GameTime time_;
  double fixedAccumulator_ = 0.0;
  ObjectId nextId_ = 1;
  std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;  // by id, for ObjectRef
  std::vector<GameObject*> order_;  // creation order
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  uint64_t invokeSeq_ = 0;
  std::vector<DelayedDestroy> delayedDestroy_;
  bool destroyPending_ = false;
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsBody*> movingBodies_;  // dynamic ones: copied back after each step
  std::vector<ContactEvent> contactBuffer_;  // the step's events while they are delivered
  DispatchList starts_, fixedUpdates_, updates_, pointerTargets_;
  uint64_t transformVersions_ = 0;
  uint64_t bodyStates_ = 0;
  // Transform and body-state counts when every body was last known to match its object:
  // until either moves, syncing bodies in has nothing to do.
  struct SyncMark {
    uint64_t transforms = UINT64_MAX, states = UINT64_MAX;
    bool operator==(const SyncMark&) const = default;
  };
  SyncMark Mark() const { return {transformVersions_, bodyStates_}; }
  SyncMark bodiesSynced_;
  std::vector<GameObject*> pendingAwake_;
  int building_ = 0;
  bool eraseStoreOnQuit_ = false;
  ValuesHook valuesHook_;

  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::map<int, SceneEntry> scenes_;
  int activeScene_ = -1;
  std::shared_ptr<SceneLoading> loading_;
  int loadingFrames_ = 0;
  int pendingScene_ = -1;
  GameObject* pressedWidget_ = nullptr;
};

}  // namespace engine
