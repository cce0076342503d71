// Online game-service account: sign-in, achievements, leaderboards. The desktop client
// simulates the service with a local JSON record (normally <data dir>/game_services.json)
// holding the sign-in state, every achievement reported with its progress (unlocked at 100)
// and the best score per board; it survives restarts, so a player signed in stays signed in.
//
// Ownership: the engine owns the one GameServicesClient for the whole run.
// Thread and clock: main thread only; no clock of its own.
// Calls: Configure(), then Initialize() (reads the record), then Activate(), before anything
// else. Every result is delivered from the next Update(), never from inside a call, so a
// completion handler may call back into the client. Sign-out takes effect at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace engine {

class GameServicesClient {
 public:
  using Done = std::function<void(bool ok)>;

  GameServicesClient(std::filesystem::path file, Log& log);

  void Configure(bool savedGames);
  void Initialize();
  void Activate();
  bool SavedGamesEnabled() const { return savedGames_; }
  bool Initialized() const { return initialized_; }

  bool IsAuthenticated() const { return signedIn_; }
  // Silent sign-in at start. Fails after the player signed out, until a manual sign-in.
  void Authenticate(Done done);
  // Sign-in from the settings button: the player asked for it, so it succeeds.
  void ManualAuthenticate(Done done);
  void SignOut();

  // Refused (done(false)) unless signed in when the report is processed. Progress is a
  // percentage, clamped to 0..100; an achievement's progress never goes down.
  void ReportProgress(std::string achievementId, double progress, Done done);
  // Keeps the best (highest) score per board.
  void ReportScore(int64_t score, std::string board, Done done);

  // Opens the service's own achievements screen; ignored (false) while signed out, as the phone
  // service shows nothing then. The UI polls the request and draws the screen.
  bool ShowAchievementsUI();
  bool AchievementsScreenRequested() const { return achievementsRequested_; }
  bool ConsumeAchievementsScreenRequest();

  // What the achievements screen shows: id -> progress, ordered by id.
  const std::map<std::string, double>& Achievements() const { return achievements_; }
  std::optional<int64_t> BestScore(const std::string& board) const;

  void Update(double unscaledSeconds);

  // Simulation control for the driver (`service signin ok|fail`) and tests: the result of the
  // next sign-in attempt, silent or manual, whatever it would have been.
  void SetNextSignInResult(bool ok) { nextSignIn_ = ok; }

 private:
  enum class Op : uint8_t { kSilentSignIn, kManualSignIn, kProgress, kScore };
  struct Request {
    Op op;
    std::string id;  // achievement or board
    double progress = 0.0;
    int64_t score = 0;
    Done done;
  };

  bool Ready() const;
  bool Process(Request& r);
  bool Load();
  bool Save();

  std::filesystem::path path_;
  Log& log_;
  bool configured_ = false, initialized_ = false, activated_ = false;
  bool savedGames_ = false;
  bool signedIn_ = false;
  bool signedOutByPlayer_ = false;  // silent sign-in stays off until the player signs in again
  std::optional<bool> nextSignIn_;
  bool achievementsRequested_ = false;
  std::map<std::string, double> achievements_;
  std::map<std::string, int64_t> scores_;
  std::vector<Request> requests_;
};

}  // namespace engine
