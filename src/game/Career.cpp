#include "game/Career.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <string>

#include "game/Autoplay.h"
#include "menu/AchivPanel.h"
#include "menu/BoxStarsHelper.h"
#include "menu/DoubleGoldChestAD.h"
#include "menu/DoubleGoldStarChestAD.h"
#include "menu/EnergyAD.h"
#include "menu/FortuneWheelManager.h"
#include "menu/LuckyBoxHelper.h"
#include "menu/LuckySpinAD.h"
#include "menu/MultPanel.h"
#include "menu/UpgradesHelper.h"
#include "platform/app/app.h"
#include "platform/app/driver.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/services/advert_service.h"
#include "platform/store/store.h"
#include "progression/CampaignLevels.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "progression/OwnedShots.h"
#include "progression/StoreKeys.h"
#include "ui/SceneIds.h"

namespace game {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A steady player: three sessions a day (8:00, 13:00, 20:00 after the start), each of at
// most this many battles.
constexpr double kSessionStarts[] = {0.0, 5.0, 12.0};
constexpr int kBattlesPerSession = 8;

// What the career met at one level: the curve's line for it.
struct LevelRecord {
  int attempts = 0;        // battles until the first win (all of them while never won)
  bool firstWon = false;
  bool won = false;
  float stars = 0;         // at the first win
  std::string tried;    // balls/life/mana/charges at the first try
  std::string wonWith;  // balls/life/mana at the first win
};

// Gold totals since the start of the career. Run copies them at the start of a day, and PrintDay
// subtracts that copy to get the day's share.
struct Ledger {
  double battle = 0, chest = 0, wheel = 0, starBox = 0, achievements = 0, adverts = 0, spent = 0;
  // Gross income: what was spent is not taken off.
  double Earned() const { return battle + chest + wheel + starBox + achievements + adverts; }
};

class Career {
 public:
  Career(engine::App& app, AutoplayBot::Style style) : app_(app), w_(app.world()), style_(style) {}

  int Run() {
    const auto started = std::chrono::steady_clock::now();
    EnterMenu();  // a new device: the energy keeper's first start clears the store here
    inv_ = &InvHelper::Ensure(w_);
    if (inv_->TrainingCount < 3) inv_->TrainingCount = 3, inv_->Save(&InvHelper::TrainingCount);
    store().SetFloat("LanguageFistStart", 1);
    const int days = std::max(1, (app_.options().hours + 23) / 24);
    double clockHours = 0;
    for (int day = 1; day <= days && app_.FatalError().empty(); ++day) {
      day_ = day;
      Ledger before = total_;
      for (double at : kSessionStarts) {
        const double target = (day - 1) * 24.0 + at;
        if (target >= app_.options().hours) break;
        app_.AdvanceClock((target - clockHours) * 3600.0);
        clockHours = target;
        clockHours += Session() / 3600.0;
      }
      PrintDay(day, before);
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("career: %d days, level %.0f of %.0f%s, stars %d, battles %d (won %d), gold earned %.0f, spent %.0f, "
                "upgrades %s, charges bought %d, faults %d, %.1f s\n",
                days, inv_->Campaigning_Complete_Level, inv_->MaxCampaigninLevel,
                lastLevelDay_ ? (", last level on day " + std::to_string(lastLevelDay_)).c_str() : "", Stars(),
                battles_, won_, total_.Earned(), total_.spent, Upgrades().c_str(), chargesBought_, faults_, real);
    PrintCurve();
    return faults_ == 0 && app_.FatalError().empty() ? 0 : 1;
  }

 private:
  engine::KeyValueStore& store() const { return *w_.platform().store; }

  // Keeps the app clock and the session's own time in step with the frames, and stops early once
  // the app reports a fatal error.
  void Frames(int n) {
    for (int i = 0; i < n && app_.FatalError().empty(); ++i) {
      app_.Frame(kFrame);
      app_.AdvanceClock(kFrame);
      simSeconds_ += kFrame;
    }
  }

  // Loads the menu afresh and runs 20 frames before looking for panels to dismiss, then 10 more,
  // so each entry costs half a simulated second.
  void EnterMenu() {
    w_.LoadSceneNow(kMenuScene);
    Frames(20);
    if (auto* m = w_.FindObjectOfType<MultPanel>(); m && m->StartGamePanel && m->StartGamePanel->ActiveSelf())
      m->StartGamePanelProv();
    // The shop opens by itself when an offer starts; the player looks and closes it.
    if (auto* shop = w_.Find("ShopPanel"); shop && shop->ActiveSelf()) shop->SetActive(false);
    Frames(10);
  }

  // Runs `act` and books the change of gold under `into`.
  template <class F>
  void Book(double& into, F act) {
    const float gold = inv_->Gold;
    act();
    into += inv_->Gold - gold;
  }

  // Watches the advert the last button put up, if one did.
  bool WatchAdvert() {
    // The request is given two frames to bring the advert up; false means there is no advert
    // service or nothing is showing.
    Frames(2);
    auto* ads = w_.platform().adverts;
    if (!ads || !ads->Showing()) return false;
    ads->WatchToEnd();
    Frames(3);
    return true;
  }

  // Needs the menu scene. A reward whose object is not found, or that is not ready, is passed
  // over, so calling this again is harmless to the ledger.
  void Collect() {
    const bool adverts = app_.options().watchAdverts;
    if (auto* chest = w_.FindObjectOfType<LuckyBoxHelper>(); chest && chest->Ready()) {
      Book(total_.chest, [&] {
        chest->ChestClick();
        chest->TakeChest();
      });
      // Booked in a second step, so the chest's own gold stays under chest and only what the
      // advert adds goes to adverts.
      if (adverts)
        if (auto* ad = w_.FindObjectOfType<DoubleGoldChestAD>(); ad && ad->CanPay())
          Book(total_.adverts, [&] {
            ad->UserChoseToWatchAd();
            WatchAdvert();
          });
      chest->NagradaPanel_False();
    }
    if (auto* wheel = w_.FindObjectOfType<FortuneWheelManager>()) {
      if (wheel->FreeTurnAvailable()) Spin(*wheel, total_.wheel, [&] { wheel->TurnWheelButtonClick(); });
      // Looked at after the free turn has finished, because Spin returns only when the wheel has
      // stopped or its time is up.
      if (adverts && wheel->Kostil && wheel->Kostil->interactable)
        if (auto* ad = w_.FindObjectOfType<LuckySpinAD>(); ad && ad->CanPay())
          Spin(*wheel, total_.adverts, [&] {
            ad->UserChoseToWatchAd();
            WatchAdvert();
          });
    }
    auto* menu = w_.FindObjectOfType<MultPanel>();
    if (menu && inv_->StarForBox >= menu->Max_Star_Box) {
      menu->BoxForStars();
      Frames(2);
      if (auto* box = w_.FindObjectOfType<BoxStarsHelper>()) {
        // Stays null when adverts are not to be watched, which leads to the plain claim below.
        auto* ad = adverts ? w_.FindObjectOfType<DoubleGoldStarChestAD>() : nullptr;
        if (ad && ad->CanPay()) {
          Book(total_.adverts, [&] {
            ad->UserChoseToWatchAd();
            WatchAdvert();
          });
          // On this path TakeNagrada is not called, and the gold gained during the advert counts
          // as advert income, not as star box income.
          box->ReclamaRewardFalse();
        } else {
          Book(total_.starBox, [&] { box->TakeNagrada(); });
        }
      }
    }
    if (auto* achiv = w_.FindObjectOfType<AchivPanel>())
      for (std::size_t slot = 0; slot < 16; ++slot)
        if (achiv->Claimable(slot)) Book(total_.achievements, [&] { achiv->Claim(slot); });
  }

  template <class F>
  void Spin(FortuneWheelManager& wheel, double& into, F start) {
    // The frames run inside Book, so gold credited while the wheel turns is still counted. The
    // wait ends after 360 frames, which is 6 s at 60 a second.
    Book(into, [&] {
      start();
      for (int i = 0; i < 60 * 6 && wheel.Turning(); ++i) Frames(1);
      if (wheel.Turning()) Fault("the wheel still turns 6 s after its spin");
      wheel.NagradaFalse();
    });
  }

  // Buys while it can: the extra ball first (worth the most), then the cheaper of life and
  // mana, each only below its cap.
  void Upgrade() {
    auto* up = w_.FindObjectOfType<UpgradesHelper>();
    if (!up) return;
    // The limit of 40 purchases ends the loop even if prices never outgrow the gold.
    for (int guard = 0; guard < 40; ++guard) {
      // Refreshed in every round, since the choice below compares the current prices.
      up->PriceUpdater();
      const float gold = inv_->Gold;
      // Pairs a price with the method that buys it, so the winner can be bought through one call.
      // A value of 0 marks an upgrade already at its cap.
      struct Choice {
        float price;
        void (UpgradesHelper::*buy)();
        float value;
      } choices[] = {{up->Price_Bullet, &UpgradesHelper::Buy_Bullet, inv_->BulletBuy < inv_->BulletBuyMax ? 3.0f : 0.0f},
                     {up->Price_Life, &UpgradesHelper::Life_Button, inv_->Life < 5 ? 2.0f : 0.0f},
                     {up->Price_Mana, &UpgradesHelper::Mana_Button, inv_->Mana < 5 ? 1.5f : 0.0f}};
      const Choice* best = nullptr;
      // Picks the most value per gold among those affordable: a ball at 300 scores 3 / 300 = 0.01
      // and a life at 150 scores 2 / 150 = 0.013, so the life is bought. On a tie the earlier
      // entry stays.
      for (const auto& c : choices)
        if (c.value > 0 && c.price <= gold && (!best || c.value / c.price > best->value / best->price)) best = &c;
      if (!best) break;
      (up->*(best->buy))();
      const float paid = gold - inv_->Gold;
      if (paid <= 0) break;  // refused: nothing more to buy now
      total_.spent += paid;
    }
    BuyCharges(*up);
  }

  // With gold to spare beyond the next lasting upgrade, keeps a few charges of each
  // special shot, as a player who uses them would.
  void BuyCharges(UpgradesHelper& up) {
    constexpr float kKeep = 3;
    float reserve = 0;
    if (inv_->BulletBuy < inv_->BulletBuyMax) reserve = std::max(reserve, up.Price_Bullet);
    if (inv_->Life < 5) reserve = std::max(reserve, up.Price_Life);
    if (inv_->Mana < 5) reserve = std::max(reserve, up.Price_Mana);
    const auto offers = UpgradesHelper::ShotOffers();
    for (std::size_t i = 0; i < offers.size(); ++i) {
      const float& stock = kOwnedShots[i].charges.of(*inv_);
      for (int guard = 0; guard < 10 && stock < kKeep && inv_->Gold - up.*offers[i].price >= reserve; ++guard) {
        const float gold = inv_->Gold;
        (up.*offers[i].buy)();
        if (inv_->Gold >= gold) break;
        total_.spent += gold - inv_->Gold;
        ++chargesBought_;
      }
    }
  }

  // The keeper's live count goes first; the stored one serves when the scene has no keeper.
  int Energy() const {
    const auto* keeper = w_.FindObjectOfType<EnergyManagerHelper>();
    return keeper ? keeper->Total_Energy : store().GetInt("Total_Energy");
  }

  // One session; returns the simulated seconds it took.
  double Session() {
    const double start = simSeconds_;
    EnterMenu();
    const engine::SceneValues* values = w_.platform().values;
    for (int b = 0; b < kBattlesPerSession && app_.FatalError().empty(); ++b) {
      Collect();
      Upgrade();
      if (Energy() <= 0) {
        auto* ad = app_.options().watchAdverts ? w_.FindObjectOfType<EnergyAD>() : nullptr;
        if (!ad || !ad->CanPay()) break;
        ad->UserChoseToWatchAd();
        if (!WatchAdvert()) break;
      }
      const int level = NextLevel();
      const float before = inv_->Gold;
      const bool firstPass = inv_->Campaigning_Complete_Level < inv_->MaxCampaigninLevel;
      const std::string owned = Owned(true), lasting = Owned(false);
      const AutoplayLevel r = PlayAutoplayLevel(app_, *inv_, level, CampaignLevels::Numbered(values, level).layout,
                                                static_cast<uint32_t>(battles_ + 1), style_);
      if (firstPass) Record(level, r, owned, lasting);
      simSeconds_ += r.seconds;
      total_.battle += inv_->Gold - before;
      ++battles_;
      if (r.outcome == AutoplayBot::Outcome::Won) ++won_;
      if (r.outcome == AutoplayBot::Outcome::Playing)
        Fault("level " + std::to_string(level) + " (battle " + std::to_string(battles_) + ") never ended\n" +
              BattleState());
      if (!lastLevelDay_ && inv_->Campaigning_Complete_Level >= inv_->MaxCampaigninLevel) lastLevelDay_ = day_;
      EnterMenu();
    }
    Collect();
    Upgrade();
    w_.Quit();  // the player leaves the game
    return simSeconds_ - start;
  }

  // What the battle looked like when it stalled: enough to replay it by hand.
  std::string BattleState() {
    std::string out;
    // Each entry goes through the inspector as a print command and gives one indented line of the
    // fault report.
    for (const char* what : {"timescale", "GameHelper.PlayGame", "GameHelper.PauseBool", "GameHelper.Level_End",
                             "GameHelper.Kill_Boss", "GameHelper.PlayerLife", "GameHelper.PlayerMana",
                             "GameHelper.Box_Count", "GameHelper.Stages_Count", "Ballistic.Ball_Count",
                             "Ballistic.timeShot", "count Ball"})
      out += "  " + engine::InspectLine(app_, std::string("print ") + what) + "\n";
    return out;
  }

  // A fault is what a player would call a hang; each is reported with when it happened.
  void Fault(const std::string& what) {
    // Only counts and reports; the career plays on, and Run turns the count into its exit code.
    ++faults_;
    std::fprintf(stderr, "career: fault on day %d: %s\n", day_, what.c_str());
  }

  // The next level while the campaign lasts; after it, the first level with the fewest
  // stars, as a player goes back for the stars still missing.
  int NextLevel() const {
    const int last = engine::SaturatingCast<int>(inv_->MaxCampaigninLevel);
    if (inv_->Campaigning_Complete_Level < inv_->MaxCampaigninLevel)
      return engine::SaturatingCast<int>(std::clamp(inv_->Next_Game_State, 1.0f, inv_->MaxCampaigninLevel));
    int best = last;  // every star taken: the hardest level again
    float fewest = 3;
    for (int level = 1; level <= last; ++level)
      if (const float stars = store().GetFloat(StarsLevelKey(static_cast<float>(level))); stars < fewest)
        fewest = stars, best = level;
    return best;
  }

  int Stars() const {
    int n = 0;
    for (int level = 1; level <= engine::SaturatingCast<int>(inv_->MaxCampaigninLevel); ++level)
      n += engine::SaturatingCast<int>(store().GetFloat(StarsLevelKey(static_cast<float>(level))));
    return n;
  }

  // What a battle starts with, as --upgrades takes it: balls per volley, life, mana and,
  // with `charges`, the special-shot charges (fire ball, bomb, double volley).
  std::string Owned(bool charges) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.0f/%.0f/%.0f", inv_->BulletCount, inv_->Life, inv_->Mana);
    std::string out = buf;
    if (charges) {
      std::snprintf(buf, sizeof buf, "/%.0f/%.0f/%.0f", inv_->Bullet_1, inv_->Bullet_2, inv_->Bullet_3);
      out += buf;
    }
    return out;
  }

  // Battles of the campaign's first pass, until each level's first win.
  void Record(int level, const AutoplayLevel& r, const std::string& owned, const std::string& lasting) {
    LevelRecord& rec = levels_[level];
    if (rec.won) return;
    const bool won = r.outcome == AutoplayBot::Outcome::Won;
    if (rec.attempts++ == 0) rec.firstWon = won, rec.tried = owned;
    if (won) rec.won = true, rec.stars = r.stars, rec.wonWith = lasting;
  }

  // One line per level the career met: its first try, the battles until it was won, the
  // stars of that win and the upgrades owned at the first try and at the win.
  void PrintCurve() const {
    for (const auto& [level, rec] : levels_) {
      std::printf("curve level %3d  tier %d  first %-4s  attempts %2d  %s  stars %.0f  upgrades tried %s won %s\n", level,
                  CampaignLevels::Numbered(w_.platform().values, level).layout, rec.firstWon ? "won" : "lost",
                  rec.attempts, rec.won ? "won " : "open", rec.stars, rec.tried.c_str(),
                  rec.won ? rec.wonWith.c_str() : "-");
    }
  }

  std::string Upgrades() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "life %.0f mana %.0f balls %.0f", inv_->Life, inv_->Mana, inv_->BulletCount);
    return buf;
  }

  void PrintDay(int day, const Ledger& before) {
    // One field's share of the day: a battle total of 900 now and 650 in the morning's copy prints
    // 250.
    const auto d = [&](double Ledger::*f) { return total_.*f - before.*f; };
    std::printf("day %3d  level %2.0f  stars %2d  gold %6.0f  earned %5.0f (battle %5.0f chest %4.0f wheel %4.0f "
                "box %4.0f achiv %4.0f adverts %4.0f)  spent %5.0f  %s\n",
                day, inv_->Campaigning_Complete_Level, Stars(), inv_->Gold, total_.Earned() - before.Earned(),
                d(&Ledger::battle), d(&Ledger::chest), d(&Ledger::wheel), d(&Ledger::starBox),
                d(&Ledger::achievements), d(&Ledger::adverts), d(&Ledger::spent), Upgrades().c_str());
    std::fflush(stdout);
    if (!lastLevelDay_ && inv_->Campaigning_Complete_Level >= inv_->MaxCampaigninLevel) lastLevelDay_ = day;
  }

  engine::App& app_;
  engine::World& w_;
  const AutoplayBot::Style style_;
  InvHelper* inv_ = nullptr;
  Ledger total_;
  double simSeconds_ = 0;
  std::map<int, LevelRecord> levels_;
  // Days count from 1, so a lastLevelDay_ of 0 means the last level has not been completed yet.
  int battles_ = 0, won_ = 0, faults_ = 0, lastLevelDay_ = 0, day_ = 0, chargesBought_ = 0;
};

}  // namespace

// Returns 3 for an unknown bot name before anything is played, otherwise the 0 or 1 of Run.
int RunCareer(engine::App& app) {
  // The career's player is a person, not the aiming bot: casual unless told otherwise.
  AutoplayBot::Style style = AutoplayBot::Style::Casual;
  // The empty name is tested first because StyleNamed would take it as skilled and override the
  // casual default.
  if (!app.options().bot.empty() && !AutoplayBot::StyleNamed(app.options().bot, style)) {
    std::fprintf(stderr, "brickspell: --bot needs skilled or casual, not '%s'\n", app.options().bot.c_str());
    return 3;
  }
  // Without --data-dir the app gave the career a fresh data directory of its own, so it
  // plays on the real store and never on the player's progress.
  return Career(app, style).Run();
}

}  // namespace game
