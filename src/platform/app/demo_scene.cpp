/*
 * Builds a small scene of bouncing balls that also exercises adverts, analytics, sign-in and text
 * entry. BuildDemo creates one DemoController first, then the walls, the marker and the canvas,
 * and gives the controller pointers to the widgets it updates. Listeners on the widgets, the
 * pointer handling in Update and the inspector operations lead back to that controller. New balls
 * go through its AddBall, which checks the limit, instantiates a BallTemplate and counts it;
 * DemoBall then sets the ball moving when it wakes. The controller's own counter, not a search of
 * the world, decides whether another ball fits.
 */
#include "platform/app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/log.h"
#include "platform/core/physics_body.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/art.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_services.h"
#include "platform/time/wall_clock.h"

namespace engine {

namespace {

// The field inside the walls, in world units (the camera shows x -2.81..2.81, y -5..5;
// the interface keeps the bands above and below).
constexpr float kLeft = -2.6f, kRight = 2.6f, kBottom = -2.6f, kTop = 3.4f;
// Walls lie outside the field limits, so their inner faces sit exactly on them: the left wall
// covers x -2.8 to -2.6, just inside the camera's edge at -2.81.
constexpr float kWall = 0.2f;
constexpr float kBallRadius = 0.18f;
constexpr Vec2 kSpawn{0.0f, 0.2f};

// Multiplies channel by channel, alpha included, so a white opaque tint leaves the art's colours
// as they are and a tint alpha of 0.5 halves the opacity.
Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

void RegisterArt(ArtRegistry& art) {
  art.Register("demo.ball", [](Painter& p, Rect r, Color tint, float) {
    float radius = std::min(r.w, r.h) * 0.5f;
    p.FillCircle(r.Center(), radius, Tinted(Color::RGB(0xFFD54A), tint));
    p.FillCircle(r.Center() + Vec2{-radius * 0.3f, radius * 0.3f}, radius * 0.3f,
                 Tinted(Color::RGB(0xFFF6D0), tint));
  });
  // The ring pulses with time: its radius swings between 0.8 and 1.0 of half the shorter side, so
  // in a rect of 100 by 60 it runs from 24 to 30.
  art.Register("demo.marker", [](Painter& p, Rect r, Color tint, float time) {
    float radius = std::min(r.w, r.h) * 0.5f * (0.9f + 0.1f * std::sin(time * 6.0f));
    p.FillRing(r.Center(), radius, radius * 0.18f, Tinted(Color::RGB(0x7FE3FF), tint));
  });
  // The darker shape stays visible as a border 6 units wide around the inner one. In a rect of 440
  // by 120 the outer corners have radius 36 and the inner shape is 428 by 108 with radius 28.8, so
  // the corners stay roughly parallel.
  art.Register("demo.button", [](Painter& p, Rect r, Color tint, float) {
    float radius = std::min(r.w, r.h) * 0.3f;
    p.FillRoundRect(r, radius, Tinted(Color::RGB(0x1E3A5F), tint));
    Rect inner{r.x + 6.0f, r.y + 6.0f, r.w - 12.0f, r.h - 12.0f};
    p.FillRoundRect(inner, radius * 0.8f, Tinted(Color::RGB(0x3C78B4), tint));
  });
}

// ---------------------------------------------------------------- behaviours

class DemoBall : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(DemoBall)
  int bounces = 0;
  Vec2 launch{};  // set by the template before the ball wakes

  void Awake() override {
    // The direction AddBall passes in has length 1 before it is scaled, so the speed to keep
    // equals the ballSpeed in force at launch, 5 by default.
    if (auto* body = object().Get<PhysicsBody>()) {
      body->SetVelocity(launch);
      body->SetKeepSpeed(launch.Length());
    }
  }
  void OnCollisionEnter(GameObject&, const Contact&) override { ++bounces; }
  void Describe(Inspector& in) override { in.Field("bounces", bounces); }
};

// The velocity is captured by value because the builder runs after this function has returned.
// Every ball gets the same name and tag; ClearBalls finds them by their DemoBall component
// instead, so a ball without it would stay behind.
Template BallTemplate(Vec2 velocity) {
  // Template names share one list in the scene-values file with the game's: keep ours apart.
  return Template{"demo.Ball", [velocity](GameObject& root) {
                    root.SetName("Ball");
                    root.SetTag("Ball");
                    auto& sr = root.Add<SpriteRenderer>();
                    sr.sprite = {"demo.ball"};
                    sr.size = {kBallRadius * 2.0f, kBallRadius * 2.0f};
                    sr.sortingOrder = 2;
                    auto& body = root.Add<PhysicsBody>(BodyType::Dynamic);
                    body.desc.bullet = true;
                    ColliderDesc c;
                    c.shape = ColliderDesc::Shape::Circle;
                    // Half the sprite's size, so the picture and the collider have the same
                    // outline. AddBall uses this radius too when it keeps new balls off the walls.
                    c.radius = kBallRadius;
                    c.material = {0.0f, 1.0f, 1.0f};
                    body.colliders.push_back(c);
                    root.Add<DemoBall>().launch = velocity;
                  }};
}

class DemoController : public Behaviour {
 public:
  ENGINE_BEHAVIOUR(DemoController)
  int balls = 0;
  // Read at each launch, so a change affects later balls and leaves those already flying at their
  // old speed.
  float ballSpeed = 5.0f;
  int maxBalls = 50;
  float elapsed = 0.0f;  // scaled seconds since the scene was built

  // BuildDemo fills these pointers after the controller has been added. Each use tests for null
  // first, so the methods may run before the widgets exist.
  Text* countText = nullptr;
  Text* clockText = nullptr;
  Text* statusText = nullptr;
  Text* title = nullptr;
  GameObject* marker = nullptr;
  GameObject* infoPanel = nullptr;

  void Describe(Inspector& in) override {
    in.Field("balls", balls);
    in.Field("ballSpeed", ballSpeed);
    in.Field("maxBalls", maxBalls);
    in.Field("elapsed", elapsed);
    in.Op("AddBall", Operation([this](OpArgs args) {
            if (args.empty()) {
              AddBall(kSpawn);
              return;
            }
            char* ex = nullptr;
            char* ey = nullptr;
            float x = args.size() == 2 ? std::strtof(args[0].c_str(), &ex) : 0.0f;
            float y = args.size() == 2 ? std::strtof(args[1].c_str(), &ey) : 0.0f;
            // The count is tested first because ex and ey are still null unless exactly two
            // arguments came. An end pointer that is not at the terminator means trailing text:
            // "1.5x" stops at the x and is refused.
            if (args.size() != 2 || *ex || *ey) {
              Say("AddBall takes no arguments or X Y");
              return;
            }
            AddBall({x, y});
          }));
    in.Op("ClearBalls", [this] { ClearBalls(); });
  }

  void Awake() override {
    Platform& p = world().platform();
    world().SetTimeScale(1.0f);  // scenes set their own time scale; a pause may linger
    if (p.analytics) p.analytics->SetCollectionEnabled(true);
    if (p.adverts) {
      // The service belongs to the application and outlives the scene, so a second visit finds it
      // initialized and only creates its own advert.
      if (!p.adverts->Initialized()) p.adverts->Initialize();
      advert_ = p.adverts->Create("demo-reward");
      // The callbacks are set before the first Load, so even an answer that came at once would
      // find them in place.
      p.adverts->OnRewardEarned(advert_, [this] {
        AddBall(kSpawn);
        Status("Reward: a ball");
        Event("demo_advert_reward");
      });
      p.adverts->OnClosed(advert_, [this] {
        Say("advert closed");
        world().platform().adverts->Load(advert_);
      });
      // Only reports the failure. The next try comes from ShowAdvert, which asks for a load
      // whenever it has nothing to show.
      p.adverts->OnLoadFailed(advert_, [this] {
        Status("Advert failed to load");
        Say("advert failed to load");
      });
      p.adverts->Load(advert_);
    }
    if (p.gameServices && !p.gameServices->Initialized()) {
      p.gameServices->Configure(false);
      p.gameServices->Initialize();
      p.gameServices->Activate();
    }
    UpdateCount();
    // World time may already be running when the scene opens, so elapsed counts from this moment.
    // The start is kept as a double and the subtraction is done in double; only the small
    // difference is narrowed to float.
    startTime_ = world().time().time;
    ShowClock();
  }

  void OnDestroy() override {
    // The id is still kNone when there was no advert service at Awake, so this test also guards
    // the service pointer. The advert's callbacks capture this controller, so the advert must not
    // be left behind.
    if (advert_ != AdvertId::kNone) world().platform().adverts->Destroy(advert_);
  }

  void Update() override {
    elapsed = static_cast<float>(world().time().time - startTime_);
    ShowClock();
    Input& in = world().input();
    // Back closes the info panel, as a phone's back button closes the top panel.
    if (in.BackPressed()) {
      const bool open = infoPanel && infoPanel->ActiveSelf();
      if (open) infoPanel->SetActive(false);
      Say(open ? "back: info closed" : "back");
    }
    // Touching the field shows a marker under the finger; letting go drops a ball there.
    if (in.PressedThisFrame() && !in.OverUI()) dragging_ = true;
    if (!dragging_ || !marker) return;
    // Moved before it is shown, so the marker does not appear for a moment where the last drag
    // ended.
    marker->SetPosition(world().PointerWorld());
    marker->SetActive(in.Held());
    if (in.ReleasedThisFrame()) {
      dragging_ = false;
      marker->SetActive(false);
      AddBall(world().PointerWorld());
    }
  }

  // Checks the limit before changing anything: with maxBalls at 50 the fiftieth ball goes in and
  // the next is refused. A refusal uses up no launch angle.
  void AddBall(Vec2 at) {
    if (balls >= maxBalls) {
      Status("Too many balls");
      Say("ball refused: " + std::to_string(balls) + " already");
      return;
    }
    // Brings any point inside the field by one radius, so a release over a wall still gives a ball
    // in play: x = 3 becomes 2.42 and y = -5 becomes -2.42.
    at.x = std::clamp(at.x, kLeft + kBallRadius, kRight - kBallRadius);
    at.y = std::clamp(at.y, kBottom + kBallRadius, kTop - kBallRadius);
    // A new direction for each ball, so they spread out.
    float angle = (55.0f + 37.0f * static_cast<float>(launched_++)) * kDeg2Rad;
    world().Instantiate(BallTemplate(Vec2{std::cos(angle), std::sin(angle)} * ballSpeed), at);
    ++balls;
    UpdateCount();
    Say("ball " + std::to_string(balls) + " added");
  }

  // The counter is set back by hand because it does not follow the objects; code that destroys a
  // ball elsewhere must lower it too. The launch angles carry on from where they were.
  void ClearBalls() {
    for (DemoBall* b : world().FindObjectsOfType<DemoBall>(true)) world().Destroy(&b->object());
    balls = 0;
    UpdateCount();
    Say("balls cleared");
  }

  void Bounce() {
    AddBall(kSpawn);
    Event("demo_bounce");
  }

  // Show returns false when it cannot show the advert; the button press then serves as a request
  // to load one for the next try.
  void ShowAdvert() {
    AdvertService* ads = world().platform().adverts;
    if (!ads) return;
    if (ads->Show(advert_)) {
      Status("Advert showing");
      return;
    }
    Status("No advert yet");
    ads->Load(advert_);
  }

  void SignIn() {
    GameServicesClient* gs = world().platform().gameServices;
    if (!gs) return;
    // The callback keeps an ObjectRef instead of this and looks the controller up again when the
    // answer arrives.
    ObjectRef self(&object());
    gs->ManualAuthenticate([self](bool ok) {
      GameObject* o = self.Get();
      auto* c = o ? o->Get<DemoController>() : nullptr;
      if (!c) return;  // the scene went while the sign-in was on its way
      c->Status(ok ? "Signed in" : "Sign-in failed");
      c->Say(ok ? "signed in" : "sign-in failed");
    });
  }

  // A time scale of 0 also stops elapsed, which is measured in scaled time. The clock text keeps
  // following the platform's clock.
  void Pause(bool on) {
    world().SetTimeScale(on ? 0.0f : 1.0f);
    Status(on ? "Paused" : "Running");
    Say(on ? "paused" : "resumed");
  }

  void Greet(const std::string& name) {
    // An empty entry leaves the title alone, so clearing the field does not undo an earlier
    // greeting.
    if (name.empty() || !title) return;
    title->text = "Hello, " + name;
    Say("name " + EscapeControls(name));  // typed text may hold control bytes
  }

  void Status(const std::string& s) {
    if (statusText) statusText->text = s;
  }
  void Say(const std::string& s) {
    if (Log* log = world().platform().log) log->Write("demo: " + s);
  }
  void Event(const char* name) {
    if (AnalyticsService* a = world().platform().analytics) a->LogEvent(name);
  }
  void ShowClock() {
    if (clockText && world().platform().clock) clockText->text = FormatDateTime(world().platform().clock->Now());
  }
  void UpdateCount() {
    if (countText) countText->text = "Balls: " + std::to_string(balls);
  }

 private:
  AdvertId advert_ = AdvertId::kNone;
  bool dragging_ = false;
  int launched_ = 0;
  double startTime_ = 0.0;
};

// ---------------------------------------------------------------- building

Text& AddText(World& w, GameObject* parent, const char* name, Vec2 at, Vec2 size, std::string text, float fontSize) {
  GameObject& o = w.Create(name, parent);
  o.SetLocalPosition(at);
  auto& t = o.Add<Text>();
  t.size = size;
  t.text = std::move(text);
  t.fontSize = fontSize;
  return t;
}

// A button picture (an Image) with its label on top.
Button& AddButton(World& w, GameObject* parent, const char* name, Vec2 at, Vec2 size, const char* label) {
  GameObject& o = w.Create(name, parent);
  o.SetLocalPosition(at);
  auto& img = o.Add<Image>();
  img.sprite = {"demo.button"};
  img.size = size;
  AddText(w, &o, "Label", {}, size, label, 44.0f);
  auto& b = o.Add<Button>();
  b.size = size;
  return b;
}

// Takes a position in world units and the full size; the collider wants half of it, so a box of
// 0.9 by 0.35 gets 0.45 by 0.175 and matches its picture.
void AddStatic(World& w, GameObject* parent, const char* name, Vec2 at, Vec2 size, Color color) {
  GameObject& o = w.Create(name, parent);
  o.SetPosition(at);
  auto& sr = o.Add<SpriteRenderer>();
  sr.size = size;
  sr.color = color;
  auto& body = o.Add<PhysicsBody>(BodyType::Static);
  ColliderDesc c;
  c.shape = ColliderDesc::Shape::Box;
  c.halfSize = size * 0.5f;
  body.colliders.push_back(c);
}

void BuildDemo(World& w) {
  // Comes before the objects below, whose sprites refer to this art by name.
  if (ArtRegistry* art = w.platform().art) RegisterArt(*art);
  w.camera() = Camera{};

  GameObject& demo = w.Create("Demo");
  auto& ctl = demo.Add<DemoController>();

  GameObject& field = w.Create("Field");
  const Color wall = Color::RGB(0x55606E), box = Color::RGB(0xE07A3A);
  // Adding a wall's thickness at both ends closes the corners: height is 6.4 around y 0.4, and
  // width is 5.6.
  float midY = (kBottom + kTop) * 0.5f, height = kTop - kBottom + 2 * kWall, width = kRight - kLeft + 2 * kWall;
  AddStatic(w, &field, "WallLeft", {kLeft - kWall * 0.5f, midY}, {kWall, height}, wall);
  AddStatic(w, &field, "WallRight", {kRight + kWall * 0.5f, midY}, {kWall, height}, wall);
  AddStatic(w, &field, "WallTop", {0.0f, kTop + kWall * 0.5f}, {width, kWall}, wall);
  AddStatic(w, &field, "WallBottom", {0.0f, kBottom - kWall * 0.5f}, {width, kWall}, wall);
  AddStatic(w, &field, "Box1", {-1.3f, 1.8f}, {0.9f, 0.35f}, box);
  AddStatic(w, &field, "Box2", {1.2f, 0.9f}, {0.9f, 0.35f}, box);
  AddStatic(w, &field, "Box3", {0.0f, -1.4f}, {1.2f, 0.35f}, box);

  GameObject& marker = w.Create("Marker");
  auto& ring = marker.Add<SpriteRenderer>();
  ring.sprite = {"demo.marker"};
  ring.size = {0.6f, 0.6f};
  ring.sortingOrder = 3;
  marker.SetActive(false);
  ctl.marker = &marker;

  GameObject& canvas = w.Create("Canvas");
  canvas.Add<Canvas>();
  ctl.title = &AddText(w, &canvas, "Title", {540, 1845}, {1000, 100}, "Brickspell engine", 72.0f);
  ctl.countText = &AddText(w, &canvas, "CountText", {540, 1765}, {600, 70}, "Balls: 0", 54.0f);
  ctl.statusText = &AddText(w, &canvas, "StatusText", {540, 1705}, {900, 50}, "", 40.0f);
  ctl.clockText = &AddText(w, &canvas, "ClockText", {540, 1665}, {700, 36}, "", 34.0f);

  DemoController* c = &ctl;  // lives as long as the widgets: both go with the scene
  AddButton(w, &canvas, "BounceButton", {290, 340}, {440, 120}, "Bounce!").AddListener([c] { c->Bounce(); });
  AddText(w, &canvas, "PauseLabel", {660, 340}, {220, 100}, "Pause", 48.0f);
  GameObject& pause = w.Create("PauseToggle", &canvas);
  pause.SetLocalPosition({880, 340});
  auto& toggle = pause.Add<Toggle>();
  toggle.size = {190, 100};
  toggle.AddListener([c](bool on) { c->Pause(on); });
  AddButton(w, &canvas, "AdvertButton", {190, 190}, {330, 110}, "Advert").AddListener([c] { c->ShowAdvert(); });
  AddButton(w, &canvas, "SignInButton", {540, 190}, {330, 110}, "Sign in").AddListener([c] { c->SignIn(); });
  Button& info = AddButton(w, &canvas, "InfoButton", {890, 190}, {330, 110}, "Info");

  GameObject& nameObj = w.Create("NameField", &canvas);
  nameObj.SetLocalPosition({540, 65});
  auto& name = nameObj.Add<InputField>();
  name.size = {700, 90};
  name.placeholder = "Your name";
  name.maxLength = 20;
  name.AddEndEditListener([c](const std::string& t) { c->Greet(t); });

  // Last under the canvas, so it covers everything while it shows.
  GameObject& panel = w.Create("InfoPanel", &canvas);
  panel.SetLocalPosition({540, 960});
  auto& shade = panel.Add<Image>();
  shade.size = {kDesignWidth, kDesignHeight};
  shade.color = Color::RGB(0x101820, 0.88f);
  // Lets the shade take touches, so a tap beside the panel's button counts as over the interface
  // and drops no ball on the field behind.
  shade.raycastTarget = true;
  // Positions under the panel are offsets from it, so the close button at {0, -300} lands at {540,
  // 660} on the canvas.
  AddText(w, &panel, "InfoText", {0, 200}, {900, 200}, "Tap the field to drop a ball.", 48.0f);
  AddButton(w, &panel, "CloseButton", {0, -300}, {400, 120}, "Close").AddListener([&panel] {
    panel.SetActive(false);
  });
  panel.SetActive(false);
  GameObject* panelPtr = &panel;
  c->infoPanel = panelPtr;
  info.AddListener([panelPtr] { panelPtr->SetActive(true); });

  // Comes last, when countText is set, so the first ball already shows in the count.
  ctl.AddBall(kSpawn);
}

}  // namespace

// Only registers the builder; no object is made here. The name is the one that --scene looks up.
void RegisterDemoScene(World& world, int index) { world.RegisterScene(index, "demo", BuildDemo); }

}  // namespace engine
