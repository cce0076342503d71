#include "progression/InvHelper.h"

#include "platform/audio/audio_device.h"
#include "platform/services/advert_service.h"
#include "platform/services/game_services.h"
#include "platform/services/haptics.h"

#include <cmath>
#include <stdexcept>
#include <variant>

#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/ComfortSettings.h"
#include "progression/StoreKeys.h"

namespace game {

namespace {

constexpr float kGoldSavePeriod = 25.0f;

// Ranges of the inventory's fields, for its scene values and for what it reads back from
// the store (docs/stored-values.md). Every other field is a counter (engine::kCountRange).
constexpr engine::ValueRange kBallsRange{1, 1000};  // balls per volley: never none
constexpr engine::ValueRange kLevelRange{1, 1000};  // campaign levels
constexpr engine::ValueRange kStateRange{0, 1000};  // the level played; 0 is the tutorial

// Reads a stored number into its field, brought within the field's range: a damaged
// store must not leave a volley without balls or a counter negative or infinite. A value
// that is not a number (a text, NaN) reads as absent.
void LoadFloat(InvHelper& inv, engine::KeyValueStore& store, std::string_view key) {
  if (!store.HasKey(key)) return;
  engine::FieldList fields;
  inv.Describe(fields);
  const auto* f = fields.FindField(key);
  auto* const* p = f ? std::get_if<float*>(&f->ref) : nullptr;
  if (!p) return;
  const float v = store.GetFloat(key, **p);  // a text keeps the start value
  if (!std::isnan(v)) **p = static_cast<float>(f->range.Clamp(v));
}

}  // namespace

engine::Template InvHelper::MakeTemplate() {
  return {"InvHelper", [](engine::GameObject& root) {
            root.SetTag("InvHelper");
            root.Add<InvHelper>();
          }};
}

InvHelper& InvHelper::Ensure(engine::World& world) {
  if (auto* inv = world.FindObjectOfType<InvHelper>()) return *inv;
  return *world.Instantiate(MakeTemplate(), {}).Get<InvHelper>();
}

void InvHelper::Awake() {
  // Loading the boot scene again makes a second copy: the first one keeps its values.
  if (world().CountWithTag("InvHelper") >= 2) {
    duplicate_ = true;
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(&object());
  LoadInvHelper();
}

void InvHelper::Start() {
  if (duplicate_) return;
  LoadFloat(*this, *world().platform().store, "LikeProverka");
  // The outside services start once per run, with the first inventory.
  const engine::Platform& p = world().platform();
  if (p.adverts && !p.adverts->Initialized()) p.adverts->Initialize([] {});
  if (p.gameServices && !p.gameServices->Initialized()) {
    p.gameServices->Configure(true);
    p.gameServices->Initialize();
    p.gameServices->Activate();
  }
  // The sound setting holds from the first scene on, also when a run opens in a battle.
  if (std::optional<bool> on = StoredSoundOn(*p.store)) {
    AudioBool = *on;
    if (p.audio) p.audio->SetPaused(!*on);
  }
  if (p.haptics) p.haptics->SetEnabled(StoredHapticsOn(*p.store));
  ComfortSettings::ApplyStored(p);
  Login();
}

bool InvHelper::StoredHapticsOn(const engine::KeyValueStore& store) {
  return !(store.HasKey(kHapticsKey) && store.KindOf(kHapticsKey) != engine::StoreKind::Text &&
           store.GetInt(kHapticsKey, 1) == 0);
}

std::optional<bool> InvHelper::StoredSoundOn(const engine::KeyValueStore& store) {
  if (!store.HasKey("AudioPause")) return std::nullopt;
  return store.KindOf("AudioPause") != engine::StoreKind::Text && store.GetInt("AudioPause", 1) == 0;
}

void InvHelper::Login() {
  engine::GameServicesClient* gs = world().platform().gameServices;
  if (!gs || !gs->Initialized() || gs->IsAuthenticated()) return;
  // The handler outlives nothing but the log, which the engine keeps for the whole run.
  engine::Log* log = world().platform().log;
  gs->Authenticate([log](bool ok) {
    if (log) log->Write(ok ? "Logged in" : "Failed");
  });
}

void InvHelper::GetAchiv(const std::string& id) {
  engine::GameServicesClient* gs = world().platform().gameServices;
  if (!gs || !gs->Initialized()) return;
  engine::Log* log = world().platform().log;
  gs->ReportProgress(id, 100.0, [log](bool ok) {
    if (ok && log) log->Write("achiv done");
  });
}

void InvHelper::Leaderboard(const std::string& leaderboardId, long score) {
  engine::GameServicesClient* gs = world().platform().gameServices;
  if (!gs || !gs->Initialized()) return;
  gs->ReportScore(score, leaderboardId, [](bool) {});
}

void InvHelper::LoadInvHelper() {
  auto& store = *world().platform().store;
  for (const auto& k : StoreKeys())
    if (k.loader == TypeName()) LoadFloat(*this, store, k.key);
}

void InvHelper::Save(InvField field) {
  if (!field) throw std::logic_error("InvHelper::Save: a field without a stored key");
  world().platform().store->SetFloat(field.key(), field.of(*this));
}

void InvHelper::Add(InvField field, float amount) {
  if (field) field.of(*this) += amount;
  Save(field);
}

void InvHelper::SaveInvHelper() { StartRoutine(GoldSaveRoutine()); }

engine::Routine InvHelper::GoldSaveRoutine() {
  co_await engine::Seconds{kGoldSavePeriod};
  Save(&InvHelper::Gold);
  world().platform().log->Write("SavedInv");
  SaveInvHelper();
}

void InvHelper::Describe(engine::Inspector& in) {
  in.Field("Gold", Gold, engine::kCountRange);
  in.Field("Max_Energy", Max_Energy, engine::kCountRange);
  in.Field("Total_Energy", Total_Energy, engine::kCountRange);
  in.Field("TrainingCount", TrainingCount, engine::kCountRange);
  in.Field("StarForBox", StarForBox, engine::kCountRange);
  in.Field("Game_State", Game_State, kStateRange);
  in.Field("Campaigning_Complete_Level", Campaigning_Complete_Level, engine::kCountRange);
  in.Field("Next_Game_State", Next_Game_State, kStateRange);
  in.Field("Level_Layout", Level_Layout, engine::kCountRange);
  in.Field("MaxCampaigninLevel", MaxCampaigninLevel, kLevelRange);
  in.Field("Wave_Counter", Wave_Counter, InvHelper::kWaveRange);
  in.Field("Life", Life, engine::kCountRange);
  in.Field("Mana", Mana, engine::kCountRange);
  in.Field("ASDvalue", ASDvalue, engine::kCountRange);
  in.Field("LikeProverka", LikeProverka, engine::kCountRange);
  in.Field("Сampaign_Mode", Сampaign_Mode);
  in.Field("Infinity_Mode", Infinity_Mode);
  in.Field("Classic_Mode", Classic_Mode);
  in.Field("BulletCount", BulletCount, kBallsRange);
  in.Field("BulletBuy", BulletBuy, engine::kCountRange);
  in.Field("BulletBuyMax", BulletBuyMax, engine::kCountRange);
  in.Field("Bullet_1", Bullet_1, engine::kCountRange);
  in.Field("Bullet_2", Bullet_2, engine::kCountRange);
  in.Field("Bullet_3", Bullet_3, engine::kCountRange);
  in.Field("Skill_1", Skill_1, engine::kCountRange);
  in.Field("Skill_2", Skill_2, engine::kCountRange);
  in.Field("Skill_3", Skill_3, engine::kCountRange);
  in.Field("Skill_4", Skill_4, engine::kCountRange);
  in.Field("BackgroundGame", BackgroundGame, engine::kCountRange);
  in.Field("StartGame_Bool", StartGame_Bool, engine::kCountRange);
  in.Field("NoAdsShop", NoAdsShop, engine::kCountRange);
  in.Field("AudioBool", AudioBool);
  in.Op("LoadInvHelper", [this] { LoadInvHelper(); });
  in.Op("SaveInvHelper", [this] { SaveInvHelper(); });
  in.Op("Login", [this] { Login(); });
  in.Op("GetAchiv", [this](engine::OpArgs args) {
    if (args.size() == 1) GetAchiv(args[0]);
  });
}

}  // namespace game
