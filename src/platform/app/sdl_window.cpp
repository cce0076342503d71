#include "platform/app/sdl_window.h"

#include "platform/app/sdl_rumble.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/web_bridge.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/frame_recorder.h"
#include "platform/draw/layer_cache.h"
#include "platform/draw/picture_file.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "platform/services/system_links.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// The page's benchmark reads where a frame's time goes: the game's own work, and drawing.
EM_JS(void, PageFrameSplit, (double gameMs, double drawMs), {
  Module.brickspellGameMs = (Module.brickspellGameMs || 0) + gameMs;
  Module.brickspellDrawMs = (Module.brickspellDrawMs || 0) + drawMs;
});
#endif

constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr float kMaxFrameTime = 0.1f;  // a stall (a dragged window) never runs the game away
// A screen where only the interface moves by itself (the menu's turning rays, a pulsing
// button, a timer) a while after the player last touched anything is drawn every third
// frame: 20 pictures a second for ambient motion, a third of the battery; left alone longer,
// every fifth (12 a second: the rays turn less than a degree between pictures). A touch, a
// key or anything moving in the world brings back every frame at once.
struct CalmStep {
  double after;  // seconds without input
  int every;     // frames per picture
};
constexpr CalmStep kCalm[] = {{1.0, 3}, {5.0, 5}};

// Only the interface differs from the frame on screen: the same layers, none of the
// world's (nor the frame's first, which clears the screen) changed.
bool InterfaceOnly(const FrameRecorder& now, const FrameRecorder& shown) {
  if (now.Layers() != shown.Layers()) return false;
  for (std::size_t i = 0; i < now.Layers(); ++i)
    if (!now.LayerSameAs(i, shown, i) && (i == 0 || (now.LayerKey(i) & SceneRenderer::kWorldLayerKey) != 0))
      return false;
  return true;
}

void Note(App& app, const std::string& line) {
  if (app.platform().log) app.platform().log->Write(line);
  else std::fprintf(stderr, "brickspell: %s\n", line.c_str());
}

bool SavePicture(App& app, SdlPainter& painter, const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> px = painter.ReadPixels(w, h);
  std::string error;
  if (px.empty()) {
    std::fprintf(stderr, "brickspell: cannot read the picture back: %s\n", SDL_GetError());
    return false;
  }
  if (!WritePicture(path, px, w, h, error)) {
    std::fprintf(stderr, "brickspell: %s\n", error.c_str());
    return false;
  }
  Note(app, "screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

// Lifecycle events arrive on another thread on phones: the watch only raises flags.
struct LifeFlags {
  std::atomic<bool> terminating{false};
  std::atomic<bool> background{false};
  std::atomic<bool> lowMemory{false};
};

int WatchLife(void* user, SDL_Event* e) {
  auto* f = static_cast<LifeFlags*>(user);
  switch (e->type) {
    case SDL_APP_TERMINATING: f->terminating = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: f->background = true; break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: f->background = false; break;
    case SDL_APP_LOWMEMORY: f->lowMemory = true; break;
    default: break;
  }
  return 1;
}

class Front {
 public:
  explicit Front(App& app) : app_(app), world_(app.world()) {}
  ~Front() {
    SDL_DelEventWatch(WatchLife, &life_);
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    layers_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoOwned_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "brickspell: cannot start video: %s\n", SDL_GetError());
      return false;
    }
    videoOwned_ = true;
    SDL_AddEventWatch(WatchLife, &life_);

    int w = kWindowWidth, h = kWindowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200 && usable.h < h + 40) {
      h = usable.h - 40;  // keep the whole portrait on a small screen
      w = h * 9 / 16;
    }
    // SDL's own software renderer, when asked for, gets a window without OpenGL: else the
    // GL driver is loaded all the same (about 90 MB and 30 threads under Mesa) and SDL
    // would test it for the window's framebuffer too.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Brickspell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               flags | (software ? 0u : static_cast<Uint32>(SDL_WINDOW_OPENGL)));
    if (!window_)  // drivers without OpenGL (dummy) still get a window for the software renderer
      window_ = SDL_CreateWindow("Brickspell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      std::fprintf(stderr, "brickspell: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "brickspell: cannot create a renderer: %s\n", SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Note(app_, std::string("renderer ") + info.name);
    painter_ = std::make_unique<SdlPainter>(renderer_);
    layers_ = std::make_unique<LayerCache>(renderer_, *painter_);
    if (!painter_->FontsLoaded()) Note(app_, std::string("fonts missing in ") + SdlPainter::kFontDir);
    SDL_StopTextInput();  // desktop SDL starts with text input on; only fields want it
#ifndef __EMSCRIPTEN__
    rumble_.Open();  // the browser vibrates the phone instead
#endif
    return true;
  }

  // Runs frames until the window closes or the game quits (desktop), or hands the frame to
  // the browser's frame callback and returns at once (web: a blocking loop would freeze the
  // page). Returns the exit code.
  int Run() {
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = next_ = lastInput_ = lastFrameLog_ = started_ = Seconds();
#ifdef __EMSCRIPTEN__
    // The browser paces frames (requestAnimationFrame); the front end lives as long as the page.
    WebBridgeAttach(app_);
    emscripten_set_main_loop_arg([](void* self) { static_cast<Front*>(self)->BrowserFrame(); }, this, 0, 0);
    return 0;
#else
    while (Step()) {
      // The frame limiter: software rendering and some drivers ignore vsync.
      next_ += kFramePeriod;
      const double now = Seconds();
      if (next_ < now - kFramePeriod) next_ = now;  // fell behind: start afresh, never catch up
      if (next_ > now) SDL_Delay(SaturatingCast<Uint32>((next_ - now) * 1000.0));
    }
    world_.Quit();
    Note(app_, "frames " + std::to_string(frames_) + ", drawn " + std::to_string(drawn_) + ", layers built " +
                   std::to_string(layers_->Built()) + ", reused " + std::to_string(layers_->Reused()));
    return rc_;
#endif
  }

 private:
  double Seconds() const { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }

  // One frame: events, the game's frame, drawing. False once the game is over.
  bool Step() {
    PollEvents();
    if (life_.terminating) quit_ = true;
    if (quit_) return false;
    if (life_.lowMemory.exchange(false)) {
      painter_->DropTextCache();
      layers_->Drop();
    }
    if (life_.background) {
      ReleasePointer();
      // Nothing runs behind the home screen; come back without a long frame.
#ifndef __EMSCRIPTEN__
      SDL_WaitEventTimeout(nullptr, 100);
#endif
      last_ = next_ = Seconds();
      redraw_ = true;
      return true;
    }

#ifdef __EMSCRIPTEN__
    const double frameFrom = emscripten_get_now();
#endif
    const double now = Seconds();
    float dt = std::clamp(static_cast<float>(now - last_), 0.0f, kMaxFrameTime);
    if (frames_ == 0) dt = static_cast<float>(kFramePeriod);
    last_ = now;
    scene_.Update(world_, dt);
    app_.Frame(dt);
    if (!app_.FatalError().empty()) return false;
    SyncTextInput();
#ifdef __EMSCRIPTEN__
    const double drawFrom = emscripten_get_now();
#endif

    // The scene is recorded every frame and drawn only when it differs from the frame on
    // screen: an unchanged menu or a paused battle costs no drawing at all.
    ++frames_;
    const std::string& shot = app_.options().screenshot;
    const bool shotDue = !shot.empty() && frames_ >= app_.options().screenshotFrames;
    painter_->BeginFrame();
    FrameRecorder& frame = recorded_[fresh_];
    frame.Begin(*painter_);
    scene_.Render(frame, world_);
    const FrameRecorder& shown = recorded_[1 - fresh_];
    if (mouseDown_ || fingerDown_) lastInput_ = now;
    int every = 1;
    for (const CalmStep& c : kCalm)
      if (now - lastInput_ > c.after) every = c.every;
    sinceDrawn_ = std::min(sinceDrawn_ + 1, every);
    const bool calm = sinceDrawn_ < every;
    if (redraw_ || shotDue || (!frame.SameAs(shown) && !(calm && InterfaceOnly(frame, shown)))) {
      sinceDrawn_ = 0;
      if (shotDue) {  // the picture exactly as painting it directly gives
        painter_->BeginFrame();
        frame.Replay(*painter_);
        painter_->Flush();
      } else {
        // Layers that stand as on screen come from their textures.
        layers_->Draw(frame, drawn_ > 0 ? &shown : nullptr);
      }
      fresh_ = 1 - fresh_;  // what is on screen now
      redraw_ = false;
      ++drawn_;
      if (shotDue) {
        rc_ = SavePicture(app_, *painter_, shot) ? 0 : 1;
        quit_ = true;
      }
      SDL_RenderPresent(renderer_);
    }
    if (app_.platform().links && app_.platform().links->QuitRequested()) quit_ = true;
    if (app_.options().frames >= 0 && frames_ >= app_.options().frames) quit_ = true;  // a measured run
    if (app_.options().frameLog && now - lastFrameLog_ >= 1.0) {  // a stretch of a run can be measured
      lastFrameLog_ = now;
      char line[128];
      std::snprintf(line, sizeof line, "window at %.3f s: run %d, drawn %ld, moving %zu", now - started_, frames_,
                    drawn_, app_.world().MovingBodies());
      Note(app_, line);
    }
#ifdef __EMSCRIPTEN__
    PageFrameSplit(drawFrom - frameFrom, emscripten_get_now() - drawFrom);
#endif
    return true;
  }

#ifdef __EMSCRIPTEN__
  void BrowserFrame() {
    FitBrowserWindow();
    if (Step()) {
      WebBridgeAfterFrame(app_);
      return;
    }
    emscripten_cancel_main_loop();
    const bool erased = world_.ErasesStoreOnQuit();
    world_.Quit();
    WebBridgeLeave(erased);
  }

  // The window follows the browser's viewport; the scene letterboxes itself to 9:16 inside.
  // A change of density alone (zoom, another screen) keeps the size: the canvas is sized again
  // in device pixels all the same, or it stays blurry.
  void FitBrowserWindow() {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    const double ratio = emscripten_get_device_pixel_ratio();
    if (pixelRatio_ == 0.0) pixelRatio_ = ratio;  // the window was made at this density
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window_, &cw, &ch);
    if (w > 0 && h > 0 && (w != cw || h != ch || ratio != pixelRatio_)) {
      pixelRatio_ = ratio;
      // SDL tells the renderer of a size change only: a step off and back is two of them.
      if (w == cw && h == ch) SDL_SetWindowSize(window_, w + 1, h);
      SDL_SetWindowSize(window_, w, h);
      redraw_ = true;
    }
  }
  double pixelRatio_ = 0.0;
#endif

  double freq_ = 1.0, last_ = 0.0, next_ = 0.0;
  double lastInput_ = 0.0;  // when the player last touched, typed or held the pointer
  double started_ = 0.0, lastFrameLog_ = 0.0;
  int sinceDrawn_ = 0;      // frames since one was drawn
  int frames_ = 0;
  int rc_ = 0;

  Vec2 ToDesign(float wx, float wy) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || ww <= 0 || wh <= 0) pw = ww, ph = wh;
    // Events come in window points; drawing happens in output pixels (more on dense screens).
    Vec2 px{wx * static_cast<float>(pw) / static_cast<float>(ww), wy * static_cast<float>(ph) / static_cast<float>(wh)};
    return Letterbox::Fit(pw, ph).ToDesign(px);
  }

  InputField* FocusedField() const {
    GameObject* o = world_.input().Selected();
    if (!o || o->Destroyed() || !o->ActiveInHierarchy()) return nullptr;
    auto* f = o->Get<InputField>();
    return f && f->Focused() ? f : nullptr;
  }

  void Pointer(SceneRenderer::Phase phase, Vec2 ui) {
    lastPointer_ = ui;
    lastInput_ = Seconds();
    if (phase == SceneRenderer::Phase::Down)
      if (InputField* f = FocusedField(); f && !f->ScreenRect().Contains(ui)) f->EndEdit();  // tapped away
    SceneRenderer::Route route = scene_.Pointer(world_, phase, ui);
    if (route == SceneRenderer::Route::Consumed) return;
    Input& in = world_.input();
    switch (phase) {
      case SceneRenderer::Phase::Down: in.FeedDown(ui); break;
      case SceneRenderer::Phase::Move: in.FeedMove(ui); break;
      // A release that ends a scroll is fed as a release off the interface: no click.
      case SceneRenderer::Phase::Up: in.FeedUp(ui, route == SceneRenderer::Route::GameNoClick); break;
    }
  }

  void ReleasePointer() {
    if (!mouseDown_ && !fingerDown_) return;
    mouseDown_ = fingerDown_ = false;
    Pointer(SceneRenderer::Phase::Up, lastPointer_);
  }

  void Back() { scene_.PressBack(world_); }

  void Type(const char* utf8) {
    lastInput_ = Seconds();
    InputField* f = FocusedField();
    if (f && f->interactable && utf8) f->Append(utf8);
  }

  void Erase() {
    InputField* f = FocusedField();
    if (!f || !f->interactable || f->text.empty()) return;
    std::size_t end = f->text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(f->text[end]) & 0xC0) == 0x80) --end;
    f->text.erase(end);
  }

  void SyncTextInput() {
    InputField* f = FocusedField();
    bool want = f && f->interactable;
    if (want && !SDL_IsTextInputActive()) {
      SDL_StartTextInput();
      // Tell the input method where the field is, in window points.
      Rect r = f->ScreenRect();
      int ww = 1, wh = 1, pw = 1, ph = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      SDL_GetRendererOutputSize(renderer_, &pw, &ph);
      Letterbox lb = Letterbox::Fit(pw, ph);
      Vec2 a = lb.ToPixels({r.x, r.y + r.h}), b = lb.ToPixels({r.x + r.w, r.y});
      float kx = static_cast<float>(ww) / static_cast<float>(std::max(pw, 1));
      float ky = static_cast<float>(wh) / static_cast<float>(std::max(ph, 1));
      SDL_Rect box{SaturatingCast<int>(a.x * kx), static_cast<int>(a.y * ky), static_cast<int>((b.x - a.x) * kx),
                   SaturatingCast<int>((b.y - a.y) * ky)};
      SDL_SetTextInputRect(&box);
    } else if (!want && SDL_IsTextInputActive()) {
      SDL_StopTextInput();
    }
  }

  void PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
          // The window system may have lost the picture (or the size changed): draw again.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            redraw_ = true;
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleasePointer();  // its release may never come
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Touches arrive again as mouse events: the finger events have them already.
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
            mouseDown_ = true;
            Pointer(SceneRenderer::Phase::Down, ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
            mouseDown_ = false;
            Pointer(SceneRenderer::Phase::Up, ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
          Pointer(SceneRenderer::Phase::Move, ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
        case SDL_KEYDOWN: Key(e.key); break;
        case SDL_TEXTINPUT: Type(e.text.text); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: rumble_.Handle(e); break;
        default: break;
      }
    }
  }

  void Finger(const SDL_TouchFingerEvent& t, Uint32 type) {
    // The mouse arrives again as finger events (SDL_MOUSE_TOUCH_EVENTS): the mouse has them.
    if (t.touchId == SDL_MOUSE_TOUCHID) return;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 ui = ToDesign(t.x * static_cast<float>(ww), t.y * static_cast<float>(wh));
    // One finger plays; others are ignored until it lifts.
    if (type == SDL_FINGERDOWN) {
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = t.fingerId;
      Pointer(SceneRenderer::Phase::Down, ui);
    } else if (fingerDown_ && t.fingerId == finger_) {
      if (type == SDL_FINGERUP) fingerDown_ = false;
      Pointer(type == SDL_FINGERUP ? SceneRenderer::Phase::Up : SceneRenderer::Phase::Move, ui);
    }
  }

  void Key(const SDL_KeyboardEvent& k) {
    lastInput_ = Seconds();
    SDL_Keycode key = k.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
      if (!k.repeat) Back();
      return;
    }
    InputField* f = FocusedField();
    if (!f) return;
    if (key == SDLK_BACKSPACE) {
      Erase();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      if (!k.repeat) f->EndEdit();
    } else if (key == SDLK_v && (k.keysym.mod & KMOD_CTRL)) {
      if (char* clip = SDL_GetClipboardText()) {
        Type(clip);
        SDL_free(clip);
      }
    }
  }

  App& app_;
  World& world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<LayerCache> layers_;
  SceneRenderer scene_;
  FrameRecorder recorded_[2];  // this frame's and the one on screen
  int fresh_ = 0;              // index of the one recorded this frame
  bool redraw_ = true;
  long drawn_ = 0;
  LifeFlags life_;
  SdlRumble rumble_{app_.platform().haptics};
  bool videoOwned_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 lastPointer_{};
};

}  // namespace

int RunWindow(App& app) {
#ifdef __EMSCRIPTEN__
  // Outlives this call: the browser runs its frames after main() has returned.
  auto* front = new Front(app);
#else
  auto owned = std::make_unique<Front>(app);
  Front* front = owned.get();
#endif
  if (!front->Open()) {
    app.world().Quit();
    return 1;
  }
  return front->Run();
}

bool SaveScreenshot(App& app, const std::string& path, std::string& error) {
  // The window's own drawing code on a software surface of the window's default size.
  OffscreenPicture picture(kWindowWidth, kWindowHeight);
  if (!picture.Ok()) {
    error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return false;
  }
  SceneRenderer scene;
  scene.Render(picture.painter(), app.world());
  int w = 0, h = 0;
  std::vector<uint8_t> px = picture.painter().ReadPixels(w, h);
  if (px.empty()) {
    error = std::string("cannot read the picture back: ") + SDL_GetError();
    return false;
  }
  return WritePicture(path, px, w, h, error);
}

int RunHeadlessScreenshot(App& app) {
  const int frames = std::max(0, app.options().screenshotFrames);
  for (int i = 0; i < frames && app.FatalError().empty(); ++i) {
    app.Frame(static_cast<float>(kFramePeriod));
    app.AdvanceClock(kFramePeriod);
    if (app.platform().links && app.platform().links->QuitRequested()) break;
  }
  int rc = 0;
  if (app.FatalError().empty()) {
    std::string error;
    if (SaveScreenshot(app, app.options().screenshot, error)) {
      Note(app, "screenshot " + app.options().screenshot);
    } else {
      std::fprintf(stderr, "brickspell: %s\n", error.c_str());
      rc = 1;
    }
  }
  app.world().Quit();
  return rc;
}

}  // namespace engine
