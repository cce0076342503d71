// The real game, headless, as a player would drive it:
//  - 200 balls in flight at once over a full tier-5 field (blocks that never break and a
//    frost wall that never melts keep them all in play): the cost of each frame with every
//    ball in flight (median and 99th percentile), next to raw Box2D replaying the same
//    bodies on the same Box2D build;
//  - a campaign volley: six balls into a tier-3 field of the opening rows and three more,
//    every frame from the shot until the last ball is back, against the same baseline;
//  - a whole battle played from a fixed list of shots, and the autoplay bot's campaign of
//    levels 1 to 20: simulated seconds per wall second.
// Frame times are taken one by one with a steady clock (manual time); what a run does
// between frames to watch the game is outside the timed part.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "battle/Ball.h"
#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Frost_Wall.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "counting_store.h"
#include "game/Autoplay.h"
#include "game/GameScenes.h"
#include "platform/app/app.h"
#include "platform/core/physics_body.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "progression/CampaignTier.h"
#include "progression/InvHelper.h"
#include "ui/SceneIds.h"

// Instruction profiles of the timed parts alone: build with -DBRICKSPELL_CALLGRIND_ZONES and
// run under `valgrind --tool=callgrind --collect-atstart=no`; each volley run writes one
// profile of its engine frames and one of the raw replay, each autoplay run one of its levels.
#ifdef BRICKSPELL_CALLGRIND_ZONES
#include <valgrind/callgrind.h>
#define ZONE_ON() CALLGRIND_TOGGLE_COLLECT
#define ZONE_OFF() CALLGRIND_TOGGLE_COLLECT
#define ZONE_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define ZONE_ON() static_cast<void>(0)
#define ZONE_OFF() static_cast<void>(0)
#define ZONE_DUMP(name) static_cast<void>(0)
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kSeed = 20260301;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

std::filesystem::path ScratchDir() {
  static int serial = 0;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("brickspell-volley-" + std::to_string(Clock::now().time_since_epoch().count()) + "-" +
                     std::to_string(++serial));
    if (std::filesystem::create_directory(p)) return p;
  }
}

// The application on a scratch data directory with a fixed seed and clock.
class Game {
 public:
  Game() : dir_(ScratchDir()) {
    engine::AppOptions o;
    o.headless = true;
    o.autoplay = true;  // a code player drives the frames: the log stays off the terminal
    o.dataDir = dir_.string();
    o.seed = kSeed;
    o.seedGiven = true;
    o.clock = "2026-03-01 12:00:00";
    app_ = std::make_unique<engine::App>(std::move(o), game::MakeGameHooks());
    ok_ = app_->Init(error_);
  }
  ~Game() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Ok() const { return ok_ && app_->FatalError().empty(); }
  const std::string& Error() const { return error_.empty() ? app_->FatalError() : error_; }
  engine::World& World() { return app_->world(); }
  engine::App& App() { return *app_; }

  void Frame() {
    app_->Frame(kFrame);
    app_->AdvanceClock(kFrame);
  }

  // A campaign battle of the given tier, the tutorial taken as done, as the level
  // selection leaves the inventory. `bullets` 0 keeps the inventory's own.
  void EnterBattle(int tier, int bullets) {
    engine::World& w = World();
    app_->hooks().ensurePersistent(w);
    game::InvHelper& inv = game::InvHelper::Ensure(w);
    inv.TrainingCount = 3;
    inv.Game_State = static_cast<float>((tier - 1) * 4 + 1);  // the tier's first level
    inv.Level_Layout = static_cast<float>(tier);
    if (bullets > 0) inv.BulletCount = static_cast<float>(bullets);
    w.LoadSceneNow(w.SceneIndexOf("battle"));
    Frame();
    gh = w.FindObjectOfType<game::GameHelper>();
    launcher = w.FindObjectOfType<game::Ballistic>();
    spawner = w.FindObjectOfType<game::BlockSpawner>();
  }

  // The launcher waits for the player: no volley, no step-down, standing at its spot.
  bool ReadyToAim() {
    engine::World& w = World();
    if (!gh->PlayGame || gh->PauseBool || gh->Level_End || w.CountWithTag("Ball") > 0 || spawner->Step_Game)
      return false;
    return (launcher->object().Position() - launcher->End_Position).SqrLength() < 1e-6f;
  }

  // A finger on the field at `degrees` from straight up, held while the launcher's
  // cool-down runs out (it only counts down while aiming), then lifted: the real input
  // path, on the field (never over the interface). Leaves the release queued for the
  // caller's next frame.
  void PressAndHold(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    const engine::Vec2 at = launcher->object().Position() + engine::Vec2{std::sin(r), std::cos(r)} * 2.0f;
    const engine::Vec2 ui = World().camera().WorldToUi(at);
    engine::Input& in = World().input();
    in.FeedDown(ui, true);
    Frame();
    for (int held = 0; launcher->timeShot > 0 && held < 120; ++held) Frame();
    in.FeedUp(ui, true);
  }

  bool Won() const { return gh->Level_End; }
  bool Lost() const { return gh->Energy_Lose_Bool && gh->PlayerLife <= 0; }

  game::GameHelper* gh = nullptr;
  game::Ballistic* launcher = nullptr;
  game::BlockSpawner* spawner = nullptr;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::App> app_;
  std::string error_;
  bool ok_ = false;
};

// ---------------------------------------------------------------- the raw baseline

// What the engine's physics world held, frame by frame, to be replayed on a bare b2World:
// the static bodies when the volley left, then per frame the balls that appeared and
// the bodies that went.
struct BodyCopy {
  engine::ObjectId id = 0;
  engine::BodyType type = engine::BodyType::Static;
  engine::Vec2 position{};
  float angleDeg = 0.0f;
  int layer = 0;
  bool bullet = false;
  engine::Vec2 velocity{};
  float keepSpeed = 0.0f;
  std::vector<engine::ColliderDesc> colliders;
};

struct FrameChanges {
  std::vector<engine::ObjectId> gone;
  std::vector<BodyCopy> added;
};

struct Trace {
  std::vector<BodyCopy> start;
  std::vector<FrameChanges> frames;  // applied before the frame of the same index
  bool collide[engine::PhysicsWorld::kLayerCount][engine::PhysicsWorld::kLayerCount] = {};
};

BodyCopy Copy(const engine::PhysicsBody& b) {
  const engine::GameObject& o = b.object();
  BodyCopy c;
  c.id = o.Id();
  c.type = b.desc.type;
  c.position = o.Position();
  c.angleDeg = o.EulerZ();
  c.layer = o.Layer();
  c.bullet = b.desc.bullet;
  c.colliders = b.colliders;
  return c;
}

// Watches the bodies between frames and writes down what changed.
class Recorder {
 public:
  explicit Recorder(Game& g) : g_(g) {
    const engine::PhysicsWorld& pw = g.World().physics();
    for (int a = 0; a < engine::PhysicsWorld::kLayerCount; ++a)
      for (int b = 0; b < engine::PhysicsWorld::kLayerCount; ++b) trace.collide[a][b] = pw.LayersCollide(a, b);
    for (auto* b : Bodies()) {
      if (b->desc.type == engine::BodyType::Dynamic) continue;  // no ball is out yet
      trace.start.push_back(Copy(*b));
      alive_.insert(b->object().Id());
    }
    trace.frames.emplace_back();  // nothing changes before the first frame
  }

  // After each frame: the changes that the replay applies before the next one.
  void AfterFrame() {
    FrameChanges ch;
    std::set<engine::ObjectId> now;
    for (auto* b : Bodies()) {
      const engine::GameObject& o = b->object();
      const bool ball = o.Tag() == "Ball";
      if (b->desc.type == engine::BodyType::Dynamic && !ball) {
        others_.insert(o.Id());  // anything that shoots back: counted, not replayed
        continue;
      }
      now.insert(o.Id());
      if (alive_.count(o.Id())) continue;
      BodyCopy c = Copy(*b);
      if (ball) {
        // Its start-up (next frame, before the steps) sends it along its up direction.
        const auto* behaviour = o.Get<game::Ball>();
        c.keepSpeed = g_.launcher->ProjectileSpeed * (behaviour ? behaviour->Speed_KF : 1.0f);
        c.velocity = o.Up() * c.keepSpeed;
        ++balls_;
      }
      ch.added.push_back(std::move(c));
    }
    for (engine::ObjectId id : alive_)
      if (!now.count(id)) ch.gone.push_back(id);
    alive_ = std::move(now);
    trace.frames.push_back(std::move(ch));
  }

  int BallsSeen() const { return balls_; }
  std::size_t OtherDynamic() const { return others_.size(); }

  Trace trace;

 private:
  std::vector<engine::PhysicsBody*> Bodies() {
    std::vector<engine::PhysicsBody*> out;
    for (auto* b : g_.World().FindObjectsOfType<engine::PhysicsBody>())
      if (!b->object().Destroyed()) out.push_back(b);
    return out;
  }

  Game& g_;
  std::set<engine::ObjectId> alive_;
  std::set<engine::ObjectId> others_;
  int balls_ = 0;
};

// The trace on a b2World of its own: the engine's body and fixture settings, its layer
// matrix as filter bits, no contact listener, the same two 1/120 s steps a frame and the
// same speed renormalisation of balls after each step.
class RawReplay {
 public:
  explicit RawReplay(const Trace& t) : t_(t) {
    MakeFilters();
    for (const BodyCopy& c : t.start) Add(c);
  }

  // Runs frame `i` of the trace and returns its wall time.
  double Frame(std::size_t i) {
    const auto t0 = Clock::now();
    const FrameChanges& ch = t_.frames[i];
    for (engine::ObjectId id : ch.gone) {
      auto it = bodies_.find(id);
      if (it == bodies_.end()) continue;
      world_.DestroyBody(it->second.body);
      bodies_.erase(it);
    }
    for (const BodyCopy& c : ch.added) Add(c);
    for (int s = 0; s < 2; ++s) {
      world_.Step(engine::kFixedStep, 8, 3);
      for (auto& [id, e] : bodies_) {
        if (e.keepSpeed <= 0.0f) continue;
        const b2Vec2 v = e.body->GetLinearVelocity();
        const float len = v.Length();
        if (len > 1e-6f) e.body->SetLinearVelocity((e.keepSpeed / len) * v);
      }
    }
    return Seconds(Clock::now() - t0);
  }

 private:
  struct Entry {
    b2Body* body;
    float keepSpeed;
  };

  // b2Filter has 16 category bits; the game uses fewer layers than that, so each layer in
  // use gets a bit of its own and the engine's matrix becomes the masks.
  void MakeFilters() {
    std::set<int> layers;
    for (const BodyCopy& c : t_.start) layers.insert(c.layer);
    for (const FrameChanges& ch : t_.frames)
      for (const BodyCopy& c : ch.added) layers.insert(c.layer);
    std::map<int, uint16_t> bit;
    for (int l : layers) bit[l] = static_cast<uint16_t>(1u << bit.size());
    for (int l : layers) {
      b2Filter& f = filters_[l];
      f.categoryBits = bit[l];
      f.maskBits = 0;
      for (int other : layers)
        if (t_.collide[l][other]) f.maskBits = static_cast<uint16_t>(f.maskBits | bit[other]);
    }
  }

  void Add(const BodyCopy& c) {
    b2BodyDef bd;
    bd.type = c.type == engine::BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position.Set(c.position.x, c.position.y);
    bd.angle = c.angleDeg * engine::kDeg2Rad;
    bd.bullet = c.bullet;
    bd.fixedRotation = true;
    bd.gravityScale = 0.0f;
    bd.allowSleep = false;
    bd.linearVelocity.Set(c.velocity.x, c.velocity.y);
    b2Body* body = world_.CreateBody(&bd);
    const b2Filter& filter = filters_.at(c.layer);
    for (const engine::ColliderDesc& d : c.colliders) {
      b2FixtureDef fd;
      fd.friction = d.material.friction;
      fd.restitution = d.material.restitution;
      fd.restitutionThreshold = 0.0f;
      fd.density = d.material.density;
      fd.isSensor = d.trigger;
      fd.filter = filter;
      const b2Vec2 off(d.offset.x, d.offset.y);
      switch (d.shape) {
        case engine::ColliderDesc::Shape::Circle: {
          b2CircleShape s;
          s.m_p = off;
          s.m_radius = d.radius;
          fd.shape = &s;
          body->CreateFixture(&fd);
          break;
        }
        case engine::ColliderDesc::Shape::Box: {
          b2PolygonShape s;
          s.SetAsBox(d.halfSize.x, d.halfSize.y, off, d.angleDeg * engine::kDeg2Rad);
          fd.shape = &s;
          body->CreateFixture(&fd);
          break;
        }
        case engine::ColliderDesc::Shape::Polygon: {
          b2Vec2 v[b2_maxPolygonVertices];
          const std::size_t n = std::min<std::size_t>(d.points.size(), b2_maxPolygonVertices);
          for (std::size_t i = 0; i < n; ++i) v[i].Set(d.points[i].x + off.x, d.points[i].y + off.y);
          b2PolygonShape s;
          s.Set(v, static_cast<int32>(n));
          fd.shape = &s;
          body->CreateFixture(&fd);
          break;
        }
        case engine::ColliderDesc::Shape::Edge: {
          const std::size_t n = d.points.size();
          const std::size_t segments = d.loop ? n : n - 1;
          for (std::size_t i = 0; i < segments; ++i) {
            const engine::Vec2 a = d.points[i] + d.offset, b = d.points[(i + 1) % n] + d.offset;
            b2EdgeShape s;
            s.SetTwoSided({a.x, a.y}, {b.x, b.y});
            fd.shape = &s;
            body->CreateFixture(&fd);
          }
          break;
        }
      }
    }
    bodies_[c.id] = {body, c.keepSpeed};
  }

  const Trace& t_;
  b2World world_{b2Vec2(0.0f, 0.0f)};
  std::map<engine::ObjectId, Entry> bodies_;
  std::map<int, b2Filter> filters_;
};

// ---------------------------------------------------------------- the volley

struct VolleyRun {
  std::vector<double> engine, raw;  // seconds per frame in flight
  std::vector<int> balls;           // balls in flight after each of those frames
  int blocks = 0;
  int rows = 0;
  int ballsFired = 0;
  float aim = 0.0f;                 // degrees from straight up
  int framesOffStep = 0;            // frames that did not run exactly two physics steps
  std::size_t otherDynamic = 0;
  int storeChangesMax = 0;          // changes in one frame: each was a commit before commits were per frame
  int storeCommitsMax = 0;          // commits in one frame
  bool ok = false;
  std::string error;
};

// The generator's own row pass, row after row, each stepped down as the game does, while
// the lowest row stays above the alert line after one more step.
int FillField(Game& g, int maxRows = std::numeric_limits<int>::max()) {
  game::BlockSpawner& sp = *g.spawner;
  float alert = -1.5f;
  if (auto* h = g.World().FindObjectOfType<game::Health_Block>()) alert = h->AlertCoordinate;
  auto lowest = [&sp] {
    float y = std::numeric_limits<float>::infinity();
    for (const auto& r : sp.Spawned())
      if (const engine::GameObject* o = r.Get(); o && !o->Destroyed()) y = std::min(y, o->Position().y);
    return y;
  };
  int rows = 0;
  while (rows < maxRows && lowest() - sp.RowPitch() >= alert) {
    sp.Level_Genegator_1();
    sp.Move_Down_Block();
    ++rows;
  }
  return rows;
}

// A full field leaves balls little room: most bounce off the lowest row straight back. A
// player aims through a gap instead, and so does this: of the angles the launcher can
// fire at, the one whose path (the ball's width, by three ray casts from the muzzle)
// reaches highest before it first touches anything.
float DeepestAim(Game& g) {
  const engine::PhysicsWorld& pw = g.World().physics();
  const engine::Vec2 pivot = g.launcher->object().Position();
  const float muzzle = (g.launcher->shotDir->Position() - pivot).Length();
  float best = 0.0f, bestY = -std::numeric_limits<float>::infinity();
  for (float deg = -75.0f; deg <= 75.0f; deg += 0.5f) {
    const float r = deg * engine::kDeg2Rad;
    const engine::Vec2 dir{std::sin(r), std::cos(r)};
    const engine::Vec2 side{-dir.y * 0.09f, dir.x * 0.09f};
    float reach = std::numeric_limits<float>::infinity();
    for (float k : {-1.0f, 0.0f, 1.0f}) {
      const engine::Vec2 from = pivot + dir * muzzle + side * k;
      if (auto hit = pw.RayCast(from, dir, 20.0f, game::kDefaultRayLayers)) reach = std::min(reach, hit->point.y);
    }
    if (reach > bestY) {
      bestY = reach;
      best = deg;
    }
  }
  return best;
}

// What a volley run sets up. `keepAll`: blocks that never break and a frost wall that
// never melts, so that every ball fired stays in flight; then `measured` frames with all
// of them in flight are timed. Otherwise every frame from the shot until the last ball is
// back is timed.
struct VolleySetup {
  int tier = 5;
  int balls = 200;
  int extraRows = std::numeric_limits<int>::max();  // rows added to the opening ones
  bool keepAll = true;
  int measured = 600;
  bool memoryStore = false;
};

VolleyRun RunVolley(const VolleySetup& setup) {
  VolleyRun run;
  // The achievements write through on every new best combo and every broken block; a
  // store in memory shows what the database's commits add to the frame. It outlives the
  // game that uses it.
  engine::MemoryStore memory;
  Game g;
  if (!g.Ok()) {
    run.error = g.Error();
    return run;
  }
  g.EnterBattle(setup.tier, setup.balls);
  if (!g.Ok() || !g.gh || !g.launcher || !g.spawner) {
    run.error = "the battle scene did not load: " + g.Error();
    return run;
  }
  run.rows = 3 + FillField(g, setup.extraRows);
  g.Frame();  // the new blocks start and their bodies settle into place
  const auto blocks = g.World().FindObjectsOfType<game::Health_Block>();
  run.blocks = static_cast<int>(blocks.size());
  // The game speeds a long volley up after a few seconds; held off so that every frame
  // runs the two steps the raw baseline runs.
  g.gh->SpeedBoostTimeConst = 1e9f;
  if (setup.keepAll) {
    for (auto* b : blocks) b->Hp_Block = 1e6f;
    g.gh->Mag_Shooting = false;  // nothing but the balls moves
    if (engine::GameObject* wall = g.gh->Frost_Wall_Obj) {
      wall->SetActive(true);
      if (auto* frost = wall->Get<game::Frost_Wall>()) frost->Life_Wall = 1e9f;
    }
    g.Frame();
  }
  if (!g.ReadyToAim()) {
    run.error = "the launcher is not ready to aim";
    return run;
  }
  engine::KeyValueStore* const disk = g.World().platform().store;
  bench::CountingStore counting(*disk);
  auto* sqlite = dynamic_cast<engine::SqliteStore*>(disk);
  g.World().platform().store = setup.memoryStore ? static_cast<engine::KeyValueStore*>(&memory) : &counting;
  struct Restore {  // the game outlives the counter: it gets its own store back first
    engine::Platform& platform;
    engine::KeyValueStore* store;
    ~Restore() { platform.store = store; }
  } restore{g.World().platform(), disk};
  run.aim = DeepestAim(g);
  g.PressAndHold(run.aim);

  Recorder rec(g);
  engine::World& w = g.World();
  std::vector<bool> timed;
  int timedCount = 0;
  for (int frame = 0; frame < 60 * 600; ++frame) {
    const uint64_t steps = w.time().fixedSteps;
    const uint64_t commits = sqlite ? sqlite->Commits() : 0;
    counting.changes = 0;
    const auto t0 = Clock::now();
    ZONE_ON();
    g.Frame();
    ZONE_OFF();
    run.engine.push_back(Seconds(Clock::now() - t0));
    run.storeChangesMax = std::max(run.storeChangesMax, counting.changes);
    if (sqlite) run.storeCommitsMax = std::max(run.storeCommitsMax, static_cast<int>(sqlite->Commits() - commits));
    if (w.time().fixedSteps - steps != 2) ++run.framesOffStep;
    rec.AfterFrame();
    const int inFlight = static_cast<int>(w.CountWithTag("Ball"));
    run.balls.push_back(inFlight);
    const bool measure = setup.keepAll ? inFlight == setup.balls : true;
    timed.push_back(measure);
    timedCount += measure ? 1 : 0;
    if (setup.keepAll ? timedCount >= setup.measured : rec.BallsSeen() >= setup.balls && inFlight == 0) break;
  }
  run.ballsFired = rec.BallsSeen();
  run.otherDynamic = rec.OtherDynamic();
  if (run.ballsFired < setup.balls || (setup.keepAll && timedCount < setup.measured)) {
    run.error = "the volley fired " + std::to_string(run.ballsFired) + " balls, " + std::to_string(timedCount) +
                " frames with all in flight";
    return run;
  }

  ZONE_DUMP("engine");
  RawReplay raw(rec.trace);
  for (std::size_t i = 0; i < run.engine.size(); ++i) {
    ZONE_ON();
    run.raw.push_back(raw.Frame(i));
    ZONE_OFF();
  }
  ZONE_DUMP("raw");
  // Only the measured frames count, for both sides.
  std::vector<double> e, r;
  std::vector<int> b;
  for (std::size_t i = 0; i < timed.size(); ++i)
    if (timed[i]) e.push_back(run.engine[i]), r.push_back(run.raw[i]), b.push_back(run.balls[i]);
  run.engine = std::move(e);
  run.raw = std::move(r);
  run.balls = std::move(b);
  run.ok = true;
  return run;
}

// Each iteration plays the same volley (same seed, same aim), so frame i is the same work
// in every run: a frame's cost is its best over the runs, which keeps other processes on
// the machine out of the figures.
void BestOf(std::vector<double>& best, const std::vector<double>& run) {
  if (best.empty()) best = run;
  for (std::size_t i = 0; i < best.size() && i < run.size(); ++i) best[i] = std::min(best[i], run[i]);
}

void ReportVolley(benchmark::State& state, const VolleySetup& setup) {
  std::vector<double> engine, raw;
  VolleyRun first;
  for (auto _ : state) {
    VolleyRun run = RunVolley(setup);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    if (!first.ok) first = run;
    if (run.engine.size() != first.engine.size() || run.balls != first.balls) {
      state.SkipWithError("two runs of the same volley differ");
      return;
    }
    double sum = 0;
    for (double t : run.engine) sum += t;
    state.SetIterationTime(sum / static_cast<double>(run.engine.size()));  // mean frame
    BestOf(engine, run.engine);
    BestOf(raw, run.raw);
  }
  auto us = [](double s) { return s * 1e6; };
  double ballSum = 0;
  for (int b : first.balls) ballSum += b;
  const double engMed = Quantile(engine, 0.5), rawMed = Quantile(raw, 0.5);
  const double engP99 = Quantile(engine, 0.99), rawP99 = Quantile(raw, 0.99);
  state.counters["engine_median_us"] = us(engMed);
  state.counters["engine_p99_us"] = us(engP99);
  state.counters["raw_median_us"] = us(rawMed);
  state.counters["raw_p99_us"] = us(rawP99);
  state.counters["engine_median_per_step_us"] = us(engMed) / 2.0;  // every measured frame runs two steps
  state.counters["ratio_median"] = engMed / rawMed;
  state.counters["ratio_p99"] = engP99 / rawP99;
  state.counters["frames"] = static_cast<double>(first.engine.size());
  state.counters["balls_in_flight_mean"] = ballSum / static_cast<double>(first.balls.size());
  state.counters["balls_in_flight_min"] = *std::min_element(first.balls.begin(), first.balls.end());
  state.counters["balls_in_flight_max"] = *std::max_element(first.balls.begin(), first.balls.end());
  state.counters["blocks"] = first.blocks;
  state.counters["rows"] = first.rows;
  state.counters["aim_deg"] = first.aim;
  state.counters["frames_off_step"] = first.framesOffStep;
  state.counters["other_dynamic"] = static_cast<double>(first.otherDynamic);
  if (!setup.memoryStore) {
    state.counters["store_changes_max"] = first.storeChangesMax;
    state.counters["store_commits_max"] = first.storeCommitsMax;
  }
  state.SetLabel(setup.memoryStore ? "store in memory" : "store on disk");
}

void BM_Volley200InFlightFullTier5(benchmark::State& state) {
  VolleySetup setup;
  setup.memoryStore = state.range(0) != 0;
  ReportVolley(state, setup);
}
BENCHMARK(BM_Volley200InFlightFullTier5)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

// Twice the balls (the store in memory): what a headless frame, and each of its two steps,
// costs with 400 in flight at once.
void BM_Volley400InFlightFullTier5(benchmark::State& state) {
  VolleySetup setup;
  setup.balls = 400;
  setup.memoryStore = true;
  ReportVolley(state, setup);
}
BENCHMARK(BM_Volley400InFlightFullTier5)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_VolleyCampaignTier3(benchmark::State& state) {
  VolleySetup setup;
  setup.tier = 3;
  setup.balls = 6;  // a player with a few upgrades
  setup.extraRows = 3;
  setup.keepAll = false;
  setup.memoryStore = state.range(0) != 0;
  ReportVolley(state, setup);
}
BENCHMARK(BM_VolleyCampaignTier3)->Arg(0)->Arg(1)->UseManualTime()->Iterations(9)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- a whole battle

// Aim angles (degrees from straight up), used in turn.
constexpr float kShots[] = {-62.0f, 18.0f, -8.0f, 47.0f, -33.0f, 71.0f, 3.0f, -51.0f, 29.0f, -19.0f, 58.0f, -70.0f};

void BM_BattleSimSpeed(benchmark::State& state) {
  const int tier = static_cast<int>(state.range(0));
  double sim = 0, wall = 0, frames = 0;
  int turns = 0, outcome = 0;
  for (auto _ : state) {
    Game g;
    if (!g.Ok()) {
      state.SkipWithError(g.Error().c_str());
      return;
    }
    // A fresh application has run no frame: its clocks start with the battle.
    const auto t0 = Clock::now();
    g.EnterBattle(tier, 0);
    if (!g.Ok() || !g.gh || !g.launcher || !g.spawner) {
      state.SkipWithError(("the battle scene did not load: " + g.Error()).c_str());
      return;
    }
    engine::World& w = g.World();
    turns = 0;
    outcome = 0;
    while (w.time().frame < 60ull * 60 * 20 && g.Ok()) {  // a cap of 20 minutes
      if (g.Won() || g.Lost()) {
        outcome = g.Won() ? 1 : -1;
        break;
      }
      if (g.ReadyToAim()) g.PressAndHold(kShots[turns++ % std::size(kShots)]);
      g.Frame();
    }
    const double elapsed = Seconds(Clock::now() - t0);
    state.SetIterationTime(elapsed);
    wall += elapsed;
    sim += w.time().time;  // scaled: the game's own speed-ups count
    frames += static_cast<double>(w.time().frame);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sim_s"] = sim / n;
  state.counters["sim_per_wall"] = sim / wall;
  state.counters["unscaled_per_wall"] = frames / 60.0 / wall;
  state.counters["turns"] = turns;
  state.counters["outcome"] = outcome;  // 1 won, -1 lost, 0 the cap
}
BENCHMARK(BM_BattleSimSpeed)->Arg(1)->Arg(3)->Arg(5)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The autoplay bot's campaign, levels 1 to 20 on the start inventory, as
// `--autoplay --levels 1-20 --seed 1` plays it (store in memory): simulated seconds (frames
// played / 60, the autoplay's own "sim") per wall second.
void BM_Autoplay20Levels(benchmark::State& state) {
  double sim = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    engine::MemoryStore memory;
    Game g;
    if (!g.Ok()) {
      state.SkipWithError(g.Error().c_str());
      return;
    }
    engine::KeyValueStore* own = g.World().platform().store;
    g.World().platform().store = &memory;
    game::InvHelper& inv = game::InvHelper::Ensure(g.World());
    won = 0;
    double played = 0;
    const auto t0 = Clock::now();
    ZONE_ON();
    for (int level = 1; level <= 20; ++level) {
      const game::AutoplayLevel r = game::PlayAutoplayLevel(g.App(), inv, level, game::TierOfLevel(level, 4), 1);
      played += r.seconds;
      won += r.outcome == game::AutoplayBot::Outcome::Won ? 1 : 0;
    }
    ZONE_OFF();
    ZONE_DUMP("autoplay");
    const double elapsed = Seconds(Clock::now() - t0);
    g.World().LoadSceneNow(game::kMenuScene);  // the battle goes while the memory store is still there
    g.World().platform().store = own;
    state.SetIterationTime(elapsed);
    sim += played;
    wall += elapsed;
  }
  state.counters["sim_per_wall"] = sim / wall;
  state.counters["sim_s"] = sim / static_cast<double>(state.iterations());
  state.counters["won"] = won;
}
BENCHMARK(BM_Autoplay20Levels)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
