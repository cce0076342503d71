#include "game/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "battle/GameHelper.h"
#include "game/AutoplayBot.h"
#include "game/Career.h"
#include "platform/app/app.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/CampaignLevels.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "ui/SceneIds.h"

namespace game {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesPerLevel = 60 * 60 * 30;  // half an hour of play: a stuck match

using LevelResult = AutoplayLevel;

const char* Word(AutoplayBot::Outcome o) {
  switch (o) {
    case AutoplayBot::Outcome::Won: return "won";
    case AutoplayBot::Outcome::Lost: return "lost";
    case AutoplayBot::Outcome::Playing: break;
  }
  return "stuck";
}

// "A-B", "A" or empty (the whole campaign).
bool ParseLevels(const std::string& text, int last, int& from, int& to) {
  from = 1;
  to = last;
  if (text.empty()) return true;
  char* end = nullptr;
  from = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  if (end == text.c_str()) return false;
  to = from;
  if (*end == '-') {
    const char* rest = end + 1;
    to = static_cast<int>(std::strtol(rest, &end, 10));
    if (end == rest) return false;
  }
  return *end == '\0' && from >= 1 && to >= from;
}

void PrintSummary(const std::map<int, std::vector<LevelResult>>& byTier) {
  for (const auto& [tier, results] : byTier) {
    int won = 0, turns = 0;
    float stars = 0;
    double seconds = 0;
    for (const LevelResult& r : results) {
      if (r.outcome == AutoplayBot::Outcome::Won) ++won;
      stars += r.stars;
      turns += r.turns;
      seconds += r.seconds;
    }
    const double n = static_cast<double>(results.size());
    std::printf("tier %d: levels %zu, won %d (%.0f%%), stars %.2f, turns %.1f, sim %.1f s\n", tier, results.size(),
                won, 100.0 * won / n, stars / n, turns / n, seconds / n);
  }
}

// The upgrade ladders the bot can start on: the start inventory, a mid-campaign player and a
// fully upgraded one (balls per volley, life, mana), and the special-shot charges when given
// (below 0: as stored).
struct Upgrades {
  float balls, life, mana;
  float charges[3] = {-1, -1, -1};  // per shot of kOwnedShots; -1 keeps the stored count
};
static_assert(std::size(Upgrades{}.charges) == kOwnedShots.size(), "a charge count for every shot");

// A rung by name, or BALLS/LIFE/MANA[/FIRE/BOMB/DOUBLE] as a career owned them (`9/4/3`,
// `9/4/3/0/1/0`, as the career's curve lines print them).
bool ParseUpgrades(const std::string& text, Upgrades& u) {
  if (text.empty() || text == "none") u = {6, 3, 3};
  else if (text == "some") u = {9, 4, 4};
  else if (text == "full") u = {13, 5, 5};
  else {
    int balls = 0, life = 0, mana = 0, fire = -1, bomb = -1, twice = -1;
    char end = 0;
    const int n = std::sscanf(text.c_str(), "%d/%d/%d/%d/%d/%d%c", &balls, &life, &mana, &fire, &bomb, &twice, &end);
    if (n != 3 && n != 6) return false;
    if (balls < 1 || balls > 1000 || life < 1 || life > 5 || mana < 0 || mana > 5) return false;
    u = {static_cast<float>(balls), static_cast<float>(life), static_cast<float>(mana)};
    if (n == 6) {
      for (int c : {fire, bomb, twice})
        if (c < 0 || c > 1000) return false;
      u.charges[0] = static_cast<float>(fire), u.charges[1] = static_cast<float>(bomb);
      u.charges[2] = static_cast<float>(twice);
    }
  }
  return true;
}

// Writes the chosen ladder into the inventory (and its store) before the first level.
void ApplyUpgrades(InvHelper& inv, const Upgrades& u) {
  if (inv.BulletCount != u.balls) {
    inv.BulletBuy = std::max(0.0f, u.balls - 6);
    inv.BulletCount = u.balls;
    inv.Save(&InvHelper::BulletBuy);
    inv.Save(&InvHelper::BulletCount);
  }
  if (inv.Life != u.life) inv.Life = u.life, inv.Save(&InvHelper::Life);
  if (inv.Mana != u.mana) inv.Mana = u.mana, inv.Save(&InvHelper::Mana);
  for (std::size_t i = 0; i < kOwnedShots.size(); ++i) {
    const InvField stock = kOwnedShots[i].charges;
    if (u.charges[i] >= 0 && stock.of(inv) != u.charges[i]) stock.of(inv) = u.charges[i], inv.Save(stock);
  }
}

}  // namespace

AutoplayLevel PlayAutoplayLevel(engine::App& app, InvHelper& inv, int level, int tier, uint32_t seed,
                                AutoplayBot::Style style) {
  engine::World& w = app.world();
  // Level 0 is the tutorial battle, as a new player meets it: no level chosen.
  if (level > 0) {
    // What the level selection writes when a level is chosen; the tutorial is taken as done.
    inv.Game_State = static_cast<float>(level);
    inv.Level_Layout = static_cast<float>(tier);
    inv.Сampaign_Mode = true;
    inv.Infinity_Mode = false;
    inv.Classic_Mode = false;
    if (inv.TrainingCount < 3) inv.TrainingCount = 3;
  }
  // The bot measures play, not the energy economy: every level gets the point it costs.
  if (engine::KeyValueStore* store = w.platform().store; store && store->GetInt("Total_Energy", 1) < 1)
    store->SetInt("Total_Energy", 1);
  w.LoadSceneNow(kBattleScene);

  AutoplayBot bot(w, seed + static_cast<uint32_t>(level) * 7919u, style);
  AutoplayLevel r{level, level > 0 ? tier : engine::SaturatingCast<int>(inv.Level_Layout)};
  for (int frame = 0; frame < kMaxFramesPerLevel && app.FatalError().empty(); ++frame) {
    bot.Think();
    app.Frame(kFrame);
    app.AdvanceClock(kFrame);
    if (r.outcome == AutoplayBot::Outcome::Playing) {
      r.outcome = bot.Result();
      r.seconds = (frame + 1) * static_cast<double>(kFrame);
      if (r.outcome != AutoplayBot::Outcome::Playing) {
        r.stars = bot.Stars();
        r.turns = bot.Turns();
      }
    } else if (w.ActiveScene() != kBattleScene) {
      break;  // left through the loading panel
    }
  }
  if (r.outcome == AutoplayBot::Outcome::Playing) r.turns = bot.Turns();
  return r;
}

int RunAutoplay(engine::App& app) {
  if (app.options().career) return RunCareer(app);
  engine::World& w = app.world();
  // Without --data-dir the app gave the bot a fresh data directory of its own; the
  // tutorial is always played on a fresh store, as a new player meets it.
  engine::MemoryStore scratch;
  engine::KeyValueStore* const playerStore = app.platform().store;
  const bool tutorial = app.options().tutorial;
  if (tutorial) app.platform().store = &scratch;
  AutoplayBot::Style style{};
  if (!AutoplayBot::StyleNamed(app.options().bot, style)) {
    std::fprintf(stderr, "brickspell: --bot needs skilled or casual, not '%s'\n", app.options().bot.c_str());
    app.platform().store = playerStore;
    return 3;
  }

  InvHelper& inv = InvHelper::Ensure(w);
  int from = 0, to = 0;
  if (tutorial) {
    from = to = 0;
  } else if (!ParseLevels(app.options().levels, engine::SaturatingCast<int>(inv.MaxCampaigninLevel), from, to)) {
    std::fprintf(stderr, "brickspell: --levels needs A-B with 1 <= A <= B, not '%s'\n", app.options().levels.c_str());
    return 3;
  }
  Upgrades upgrades{};
  if (!ParseUpgrades(app.options().upgrades, upgrades)) {
    std::fprintf(stderr, "brickspell: --upgrades needs none, some, full or BALLS/LIFE/MANA[/FIRE/BOMB/DOUBLE], not '%s'\n",
                 app.options().upgrades.c_str());
    return 3;
  }
  // Without the option a stored inventory is played as it is.
  if (!app.options().upgrades.empty() && !tutorial) ApplyUpgrades(inv, upgrades);
  const auto seed = static_cast<uint32_t>(app.options().seed);

  std::map<int, std::vector<LevelResult>> byTier;
  const auto started = std::chrono::steady_clock::now();
  for (int level = from; level <= to; ++level) {
    const int tier = CampaignLevels::Numbered(w.platform().values, level).layout;
    const LevelResult r = PlayAutoplayLevel(app, inv, level, tier, seed, style);
    if (!app.FatalError().empty()) break;
    std::printf("level %3d  tier %d  %-5s  stars %.0f  turns %3d  sim %6.1f s\n", r.level, r.tier, Word(r.outcome),
                r.stars, r.turns, r.seconds);
    std::fflush(stdout);
    byTier[r.tier].push_back(r);
  }
  PrintSummary(byTier);
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("played %d levels in %.1f s\n", to - from + 1, real);
  w.Quit();
  w.LoadSceneNow(kMenuScene);  // the battle goes while the scratch store is still there
  app.platform().store = playerStore;
  return 0;
}

}  // namespace game
