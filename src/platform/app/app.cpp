#include "platform/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_synth.h"
#include "platform/base/log.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/draw/art.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_services.h"
#include "platform/core/comfort.h"
#include "platform/core/text_scale.h"
#include "platform/services/haptics.h"
#include "platform/services/purchase_service.h"
#include "platform/services/system_links.h"
#include "platform/store/instance_lock.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/time/random.h"
#include "platform/time/wall_clock.h"

namespace engine {

struct App::Services {
  InstanceLock instance;  // first in, last out: held until the store has made its last commit
  std::unique_ptr<Log> log;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<WallClock> clock;
  ManualClock* manualClock = nullptr;
  std::unique_ptr<Random> random;
  std::unique_ptr<Localization> l10n;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<AdvertService> adverts;
  std::unique_ptr<PurchaseService> purchases;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<GameServicesClient> gameServices;
  std::unique_ptr<SystemLinks> links;
  Haptics haptics;
  Comfort comfort;
  std::unique_ptr<SceneValues> values;
  ArtRegistry art;
};

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
  AppOptions o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--reduced-motion") {
      o.reducedMotion = true;
    } else if (a == "--tutorial") {
      o.tutorial = true;
    } else if (a == "--career") {
      o.career = true;
    } else if (a == "--watch-adverts") {
      o.watchAdverts = true;
    } else if (a == "--frame-log") {
      o.frameLog = true;
    } else if (a == "--script" || a == "--data-dir" || a == "--seed" || a == "--clock" || a == "--lang" ||
               a == "--frames" || a == "--scene" || a == "--values" || a == "--screenshot" ||
               a == "--screenshot-frames" || a == "--levels" || a == "--upgrades" || a == "--bot" ||
               a == "--hours" || a == "--text-size") {
      if (!(v = need(i, a.c_str()))) return std::nullopt;
      std::string s = v;
      if (a == "--script") o.script = s;
      else if (a == "--data-dir") o.dataDir = s;
      else if (a == "--clock") o.clock = s;
      else if (a == "--lang") o.lang = s;
      else if (a == "--scene") o.scene = s;
      else if (a == "--values") o.valuesPath = s;
      else if (a == "--screenshot") o.screenshot = s;
      else if (a == "--levels") o.levels = s;
      else if (a == "--upgrades") o.upgrades = s;
      else if (a == "--bot") o.bot = s;
      else {
        char* end = nullptr;
        long long n = std::strtoll(v, &end, 10);
        if (!*v || *end || n < 0) {
          error = a + " needs a whole number, not '" + s + "'";
          return std::nullopt;
        }
        if (a == "--seed") o.seed = static_cast<uint64_t>(n), o.seedGiven = true;
        else if (a == "--frames") o.frames = static_cast<int>(n);
        else if (a == "--hours") o.hours = static_cast<int>(std::min(n, 100000LL));
        else if (a == "--text-size") {
          if (!TextScaleForPercent(n)) {
            error = "--text-size takes 100, 125 or 150, not '" + s + "'";
            return std::nullopt;
          }
          o.textSize = static_cast<int>(n);
        }
        else o.screenshotFrames = static_cast<int>(n);
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (!o.script.empty() && !o.headless) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  return o;
}

namespace {

// A second game started while the first is quitting gets this long to let go.
constexpr auto kInstanceWait = std::chrono::milliseconds(1500);

// The language for texts shown before the store can be read: the one asked for, else the
// system's first preference that the game has a table for, else English.
std::string StartLanguage(const std::string& asked) {
  if (!asked.empty()) return asked;
  const auto have = Localization::Available(std::string(BRICKSPELL_DATA_DIR) + "/lang");
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string found;
    for (SDL_Locale* l = locales; l->language && found.empty(); ++l)
      if (std::find(have.begin(), have.end(), l->language) != have.end()) found = l->language;
    SDL_free(locales);
    if (!found.empty()) return found;
  }
  return "en";
}

// A fresh private directory under the temporary one, made by mkdtemp: a name nobody can
// guess and a directory nobody else can enter, so no path planted by another local user
// (a link at a name used before) is reused or followed.
bool MakeScratchDir(std::string& dir, std::string& error) {
  std::error_code ec;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary directory for the autoplay (" + ec.message() + ")";
    return false;
  }
  std::string name = (tmp / "brickspell-autoplay-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    error = "cannot make a scratch directory in " + tmp.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  dir = name;
  return true;
}

}  // namespace

std::string App::DefaultDataDir() {
  char* p = SDL_GetPrefPath("Brickspell", "brickspell");
  std::string dir = p ? p : "./brickspell-data/";
  SDL_free(p);
  return dir;
}

App::App(AppOptions options, GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)), s_(std::make_unique<Services>()) {}

App::~App() {
  world_.reset();  // behaviours go before the services they use
  if (!scratchDir_.empty()) {
    s_.reset();  // the store and the log close their files first
    std::error_code ec;
    std::filesystem::remove_all(scratchDir_, ec);
  }
}

bool App::Init(std::string& error) {
  namespace fs = std::filesystem;
  std::string dir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  // An autoplay without a data directory plays on a fresh one of its own: it must neither
  // touch the player's save, log and analytics nor be refused while the player's game runs.
  if (options_.autoplay && options_.dataDir.empty()) {
    if (!MakeScratchDir(dir, error)) return false;
    scratchDir_ = dir;
  }
  fs::create_directories(dir, ec);
  const std::string dirError = ec ? ec.message() : "";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  platform_.dataDir = dir;
  platform_.headless = options_.headless;
#ifdef __EMSCRIPTEN__
  platform_.quitRestarts = true;
#endif

  // Scripts print to stdout; keep the log off the terminal there so outputs stay clean.
  s_->log = std::make_unique<Log>(options_.script.empty() && !options_.autoplay);
  s_->log->OpenFile(dir + "brickspell.log");
  if (!dirError.empty()) s_->log->Write("app: cannot make the data directory " + EscapeControls(dir) + " (" + dirError + ")");

  std::string valuesPath = options_.valuesPath.empty() ? std::string(BRICKSPELL_DATA_DIR) + "/scene_values.json"
                                                       : options_.valuesPath;
  auto values = SceneValues::Load(valuesPath, error);
  if (!values) return false;
  s_->values = std::make_unique<SceneValues>(std::move(*values));

  long holder = 0;
  std::string lockError;
  switch (s_->instance.Acquire(dir, kInstanceWait, holder, lockError)) {
    case InstanceLock::Result::Acquired: break;
    case InstanceLock::Result::HeldByOther: {
      Localization texts(*s_->log);
      texts.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", StartLanguage(options_.lang));
      alreadyRunning_ = texts.Get("Engine.AlreadyRunning");
      error = alreadyRunning_ + " (" + dir + (holder > 0 ? ", process " + std::to_string(holder) : "") + ")";
      return false;
    }
    case InstanceLock::Result::Unavailable:
      s_->log->Write("app: no lock on " + EscapeControls(dir) + " (" + lockError + "); a second game would not be noticed");
      break;
  }

  // An autoplay's scratch directory goes at the end: its store would only be made, synced and
  // removed again, so it keeps the values in memory (the file store reads from just such a
  // copy, so the game sees the same values).
  if (scratchDir_.empty()) s_->store = SqliteStore::Open(dir + "store.sqlite", *s_->log);
  else s_->store = std::make_unique<MemoryStore>();

  if (!options_.clock.empty()) {
    auto t = ParseDateTime(options_.clock);
    if (!t) {
      error = "--clock: '" + options_.clock + "' is not a date and time of the form yyyy-MM-dd HH:mm:ss";
      return false;
    }
    auto mc = std::make_unique<ManualClock>(*t);
    s_->manualClock = mc.get();
    s_->clock = std::move(mc);
  } else if (options_.headless) {
    // Headless runs are reproducible: a settable clock at the current time, moved by frames.
    auto mc = std::make_unique<ManualClock>(SystemClock().Now());
    s_->manualClock = mc.get();
    s_->clock = std::move(mc);
  } else {
    s_->clock = std::make_unique<SystemClock>();
  }

  uint64_t seed = options_.seedGiven
                      ? options_.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  s_->random = std::make_unique<Random>(seed);

  s_->l10n = std::make_unique<Localization>(*s_->log);
  std::string langDir = std::string(BRICKSPELL_DATA_DIR) + "/lang";
  std::string lang = options_.lang;
  if (lang.empty()) lang = s_->store->GetString("Language", "");
  if (lang.empty() || !s_->l10n->Load(langDir, lang)) s_->l10n->Load(langDir, "en");

  s_->audio = options_.headless ? CreateNullAudioDevice() : CreateSdlAudioDevice(s_->log.get());
  // Headless runs make only the effects they play, to learn their lengths; a window makes
  // every clip in the background, so the first frame never waits for the music.
  s_->audio->LoadRecipes(GameClipRecipes(1));

  s_->adverts = std::make_unique<AdvertService>();
  s_->purchases = std::make_unique<PurchaseService>(dir + "purchases.json", *s_->log);
  // Event times follow the game's clock, so a driver run with --clock writes the same file.
  WallClock* clock = s_->clock.get();
  s_->analytics = std::make_unique<AnalyticsService>(dir + "analytics.jsonl", *s_->log, [clock] {
    int y, mo, d, h, mi, sec;
    clock->Now().ToCivil(y, mo, d, h, mi, sec);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  });
  s_->gameServices = std::make_unique<GameServicesClient>(dir + "game_services.json", *s_->log);
  s_->links = std::make_unique<SystemLinks>(*s_->log, s_->values->SettingTexts("links.allowed"), options_.headless);
  if (!s_->values->Error().empty()) {
    error = s_->values->Error();
    return false;
  }

  platform_.store = s_->store.get();
  platform_.clock = s_->clock.get();
  platform_.random = s_->random.get();
  platform_.l10n = s_->l10n.get();
  platform_.log = s_->log.get();
  platform_.audio = s_->audio.get();
  platform_.adverts = s_->adverts.get();
  platform_.purchases = s_->purchases.get();
  platform_.analytics = s_->analytics.get();
  platform_.gameServices = s_->gameServices.get();
  platform_.links = s_->links.get();
  platform_.haptics = &s_->haptics;
  platform_.comfort = &s_->comfort;
  ReadTextSize();
  s_->comfort.systemReducedMotion = s_->comfort.reducedMotion = options_.reducedMotion;
  platform_.values = s_->values.get();
  platform_.art = &s_->art;

  world_ = std::make_unique<World>(platform_);
  world_->SetValuesHook([this](World& w, std::string_view scope, GameObject* root) {
    std::string e = s_->values->Apply(w, scope, root);
    if (!e.empty() && fatal_.empty()) fatal_ = e;
  });
  if (hooks_.registerScenes) hooks_.registerScenes(*world_);
  return true;
}

const std::string& App::FatalError() const {
  if (fatal_.empty() && s_->values) return s_->values->Error();
  return fatal_;
}

bool App::AdvanceClock(double seconds) {
  if (!s_->manualClock) return false;
  s_->manualClock->AdvanceSeconds(seconds);
  return true;
}

// The text size asked for on the command line, else the player's stored choice, else 100 %.
void App::ReadTextSize() {
  std::optional<float> scale = options_.textSize ? TextScaleForPercent(options_.textSize) : std::nullopt;
  if (!scale && s_->store) scale = StoredTextScale(*s_->store);
  s_->comfort.textScale = scale.value_or(1.0f);
}

void App::Frame(float unscaledDelta) {
  world_->Frame(unscaledDelta);
  // Everything built so far came from start values, not from the player's save.
  if (s_->store && s_->store->FileValuesWaiting()) {
    if (hooks_.storeReloaded) hooks_.storeReloaded(*world_);
    s_->store->AdoptFileValues();
    const std::string lang = s_->store->GetString("Language", "");
    if (options_.lang.empty() && !lang.empty()) s_->l10n->Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", lang);
    ReadTextSize();
  }
  s_->audio->Advance(unscaledDelta);
  s_->adverts->Update(unscaledDelta);
  s_->purchases->Update(unscaledDelta);
  s_->analytics->Update(unscaledDelta);
  s_->gameServices->Update(unscaledDelta);
}

int App::RunHeadlessFrames() {
  int n = options_.frames < 0 ? 60 : options_.frames;
  for (int i = 0; i < n && FatalError().empty(); ++i) {
    Frame(1.0f / 60.0f);
    if (s_->manualClock) s_->manualClock->AdvanceSeconds(1.0 / 60.0);
    if (s_->links->QuitRequested()) break;
  }
  world_->Quit();
  return 0;
}

std::optional<int> App::Start() {
  std::string error;
  if (!Init(error)) {
    std::fprintf(stderr, "brickspell: %s\n", EscapeControls(error).c_str());
    if (!alreadyRunning_.empty()) {
      if (!options_.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Brickspell", alreadyRunning_.c_str(), nullptr);
      return kExitAlreadyRunning;
    }
    return 3;
  }
  return std::nullopt;
}

int App::FirstScene() const {
  if (options_.scene.empty()) return hooks_.firstScene ? hooks_.firstScene(*world_) : 0;
  const int first = world_->SceneIndexOf(options_.scene);
  if (first < 0) std::fprintf(stderr, "brickspell: no scene named '%s'\n", options_.scene.c_str());
  return first;
}

int App::Finish(int rc) const {
  if (FatalError().empty()) return rc;
  std::fprintf(stderr, "brickspell: %s\n", FatalError().c_str());
  return 3;
}

}  // namespace engine
