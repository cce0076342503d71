/*
 * Sign-ins and reports are queued as requests, and Update() runs them in order, applying each to
 * the in-memory state before its handler hears the result. Changes that count are written out
 * through Save() at once, and Load() brings them back during Initialize(). The signed-in flag
 * gates the reports: it is tested when a request is processed, not when it is queued, so a sign-in
 * queued ahead of a score in the same batch lets that score through.
 */
#include "platform/services/game_services.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

GameServicesClient::GameServicesClient(std::filesystem::path file, Log& log)
    : path_(std::move(file)), log_(log) {}

void GameServicesClient::Configure(bool savedGames) {
  assert(!initialized_ && "Configure comes before Initialize");
  configured_ = true;
  savedGames_ = savedGames;
}

void GameServicesClient::Initialize() {
  assert(configured_ && !initialized_);
  if (initialized_) return;
  initialized_ = true;
  Load();
}

void GameServicesClient::Activate() {
  assert(initialized_ && "Activate comes after Initialize");
  // With asserts compiled out, activating too early leaves this false, so Ready() stays false and
  // Process() refuses each request.
  activated_ = initialized_;
}

bool GameServicesClient::Ready() const { return initialized_ && activated_; }

void GameServicesClient::Authenticate(Done done) {
  assert(Ready() && "Configure, Initialize and Activate first");
  requests_.push_back({Op::kSilentSignIn, {}, 0.0, 0, std::move(done)});
}

void GameServicesClient::ManualAuthenticate(Done done) {
  assert(Ready() && "Configure, Initialize and Activate first");
  requests_.push_back({Op::kManualSignIn, {}, 0.0, 0, std::move(done)});
}

// Requests already queued stay queued; reports among them are refused unless a sign-in is
// processed first. Calling this while signed out changes nothing, so it does not block silent
// sign-in.
void GameServicesClient::SignOut() {
  if (!signedIn_) return;
  signedIn_ = false;
  signedOutByPlayer_ = true;
  achievementsRequested_ = false;
  Save();
}

void GameServicesClient::ReportProgress(std::string achievementId, double progress, Done done) {
  assert(Ready() && "Configure, Initialize and Activate first");
  requests_.push_back({Op::kProgress, std::move(achievementId), progress, 0, std::move(done)});
}

void GameServicesClient::ReportScore(int64_t score, std::string board, Done done) {
  assert(Ready() && "Configure, Initialize and Activate first");
  requests_.push_back({Op::kScore, std::move(board), 0.0, score, std::move(done)});
}

bool GameServicesClient::ShowAchievementsUI() {
  if (!signedIn_) return false;
  achievementsRequested_ = true;
  return true;
}

bool GameServicesClient::ConsumeAchievementsScreenRequest() {
  // Reads and clears in one step, so one request is consumed once.
  return std::exchange(achievementsRequested_, false);
}

std::optional<int64_t> GameServicesClient::BestScore(const std::string& board) const {
  auto it = scores_.find(board);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

bool GameServicesClient::Process(Request& r) {
  if (!Ready()) return false;
  switch (r.op) {
    case Op::kSilentSignIn:
    case Op::kManualSignIn: {
      if (signedIn_) return true;
      // A forced result wins and is used up below. Otherwise a manual attempt succeeds, and a
      // silent one only if the player has not signed out.
      bool ok = nextSignIn_.has_value() ? *nextSignIn_
                                        : (r.op == Op::kManualSignIn || !signedOutByPlayer_);
      nextSignIn_.reset();
      if (!ok) return false;
      signedIn_ = true;
      signedOutByPlayer_ = false;
      Save();
      return true;
    }
    case Op::kProgress: {
      // NaN must be stopped here: it compares false with everything, so neither the clamp nor the
      // never-goes-down test would catch it.
      if (!signedIn_ || r.id.empty() || std::isnan(r.progress)) return false;
      double p = std::clamp(r.progress, 0.0, 100.0);
      auto [it, added] = achievements_.try_emplace(r.id, p);
      // A first report is stored and saved even at 0. After that, with 40 stored, 30 succeeds
      // without a write and 55 replaces it.
      if (!added && p <= it->second) return true;
      it->second = p;
      Save();
      return true;
    }
    case Op::kScore: {
      if (!signedIn_ || r.id.empty()) return false;
      auto [it, added] = scores_.try_emplace(r.id, r.score);
      if (!added && r.score <= it->second) return true;
      it->second = r.score;
      Save();
      return true;
    }
  }
  return false;
}

void GameServicesClient::Update(double /*unscaledSeconds*/) {
  std::vector<Request> due;
  // Handlers may queue new requests while the loop runs; these land in the emptied member and wait
  // for the next Update().
  due.swap(requests_);
  for (Request& r : due) {
    bool ok = Process(r);
    if (r.done) r.done(ok);
  }
}

// The record is read without exceptions; anything of the wrong shape is skipped.
bool GameServicesClient::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;  // first run
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A failed parse yields a discarded value, which is not an object, so broken text and a wrong
  // top-level type both end here.
  if (!j.is_object()) {
    log_.Write("game services: unreadable record " + path_.string() + ", starting signed out");
    return false;
  }
  auto flag = [&j](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
  };
  signedIn_ = flag("signedIn");
  signedOutByPlayer_ = flag("signedOutByPlayer");
  if (auto it = j.find("achievements"); it != j.end() && it->is_object()) {
    for (auto& [id, value] : it->items()) {
      if (!id.empty() && value.is_number()) {
        double p = value.get<double>();
        if (!std::isnan(p)) achievements_[id] = std::clamp(p, 0.0, 100.0);
      }
    }
  }
  if (auto it = j.find("scores"); it != j.end() && it->is_object()) {
    for (auto& [board, value] : it->items()) {
      if (!board.empty() && value.is_number_integer()) scores_[board] = value.get<int64_t>();
    }
  }
  return true;
}

// Written to a side file and renamed over the record, so a crash mid-write keeps the old one.
bool GameServicesClient::Save() {
  json j = json::object();
  j["signedIn"] = signedIn_;
  j["signedOutByPlayer"] = signedOutByPlayer_;
  j["savedGames"] = savedGames_;
  j["achievements"] = json::object();
  for (const auto& [id, p] : achievements_) j["achievements"][id] = p;
  j["scores"] = json::object();
  for (const auto& [board, s] : scores_) j["scores"][board] = s;
  // Ids that are not valid UTF-8 get replacement characters instead of making dump() throw.
  std::string text = j.dump(2, ' ', false, json::error_handler_t::replace);

  std::filesystem::path tmp = path_;
  tmp += ".tmp";
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Flushing first makes buffered write errors show in the stream state, which decides whether
    // the rename may happen. The block then closes the file before it is renamed.
    out.flush();
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path_, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    log_.Write("game services: cannot write " + path_.string());
    return false;
  }
  return true;
}

}  // namespace engine
