/*
 * Exercises four platform services without a network: adverts, analytics, game services and system
 * links. In the first three a request only records work, and Update later delivers the answer, so
 * tests call, check that nothing has arrived, call Update and check again. That split lets
 * handlers call back into the service that called them. Analytics and game services also keep a
 * file in a temporary directory, and building a second service on the same file stands for the
 * next run of the game. Links answer at once and leave one log line for each request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/base/log.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_services.h"
#include "platform/services/system_links.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
 public:
  // Needs a running test, since the directory is named after the current suite and test; outside
  // one, current_test_info returns null. With the process id added, parallel runs do not meet.
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("bs_services_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
             info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports a failure instead of throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A missing file gives an empty list, so a test that compares the line count fails plainly instead
// of stopping here. A last line without a line break is still returned.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---------------------------------------------------------------- adverts

class AdvertTest : public ::testing::Test {
 protected:
  // Loads make no progress before Initialize, so the fixture does it for each test; the one test
  // about waiting uses a service of its own.
  void SetUp() override { ads.Initialize(); }

  // Subscribes the recorder to every notification of `id`, tagged with `tag`.
  void Record(AdvertId id, const std::string& tag) {
    // The tag is copied into each handler because the handlers run in a later Update, when the
    // caller's string may be gone.
    ads.OnRewardEarned(id, [this, tag] { events.push_back(tag + ":reward"); });
    ads.OnClosed(id, [this, tag] { events.push_back(tag + ":closed"); });
    ads.OnLoadFailed(id, [this, tag] { events.push_back(tag + ":failed"); });
  }
  AdvertId LoadedAdvert(const std::string& unit) {
    AdvertId id = ads.Create(unit);
    Record(id, unit);
    EXPECT_TRUE(ads.Load(id));
    // One step of the full loading time finishes the load. It moves the whole service on, so an
    // advert already on screen would lose the same time.
    ads.Update(AdvertService::kLoadSeconds);
    EXPECT_TRUE(ads.IsLoaded(id));
    return id;
  }

  AdvertService ads;
  // Kept in order of arrival, so a test can check the sequence as well as the number of
  // notifications.
  std::vector<std::string> events;
};

TEST_F(AdvertTest, WatchedAdvertPaysThenClosesAndMustBeLoadedAgain) {
  AdvertId id = ads.Create("unit-chest");
  Record(id, "a");
  EXPECT_FALSE(ads.Show(id)) << "not loaded yet";
  ASSERT_TRUE(ads.Load(id));
  EXPECT_FALSE(ads.Load(id)) << "already loading";
  // Two halves add up to the loading time, which shows that progress is summed over updates and
  // that an advert is not ready early.
  ads.Update(AdvertService::kLoadSeconds * 0.5);
  EXPECT_FALSE(ads.IsLoaded(id));
  EXPECT_FALSE(ads.Show(id)) << "still loading";
  ads.Update(AdvertService::kLoadSeconds * 0.5);
  ASSERT_TRUE(ads.IsLoaded(id));

  ASSERT_TRUE(ads.Show(id));
  EXPECT_FALSE(ads.IsLoaded(id)) << "showing consumes the load";
  EXPECT_TRUE(ads.Showing());
  EXPECT_EQ(ads.ShowingUnit(), "unit-chest");
  // Stops one second short of the end, where there must still be no reward.
  ads.Update(AdvertService::kAdvertSeconds - 1.0);
  EXPECT_NEAR(ads.SecondsLeft(), 1.0, 1e-9);
  EXPECT_TRUE(events.empty());

  // Runs half a second past the end. Both notifications arrive in this one Update, the reward
  // first, so a closed handler can rely on the payment having been made.
  ads.Update(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"a:reward", "a:closed"}));
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(ads.SecondsLeft(), 0.0);
  EXPECT_EQ(ads.ShowingUnit(), "");
  EXPECT_FALSE(ads.Show(id)) << "a shown advert must be loaded again";
}

TEST_F(AdvertTest, TestHooksFinishNowButNotifyOnlyFromUpdate) {
  AdvertId id = LoadedAdvert("u");
  ASSERT_TRUE(ads.Show(id));
  // The advert leaves the screen at once, but its notifications wait in the service until the next
  // Update, even one of zero seconds.
  EXPECT_TRUE(ads.WatchToEnd());
  EXPECT_FALSE(ads.Showing());
  EXPECT_TRUE(events.empty()) << "never from inside a call";
  ads.Update(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"u:reward", "u:closed"}));

  // Cleared so that the second comparison sees only the early closing.
  events.clear();
  ASSERT_TRUE(ads.Load(id));
  ads.Update(AdvertService::kLoadSeconds);
  ASSERT_TRUE(ads.Show(id));
  ads.Update(0.1);
  EXPECT_TRUE(ads.CloseEarly());
  ads.Update(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"u:closed"})) << "closing early pays nothing";
  // With nothing on screen both hooks return false and queue nothing.
  EXPECT_FALSE(ads.CloseEarly());
  EXPECT_FALSE(ads.WatchToEnd());
}

TEST_F(AdvertTest, LoadsFailWhileSwitchedOnAndRecoverWhenOff) {
  AdvertId id = ads.Create("u");
  Record(id, "u");
  ads.SetLoadsFail(true);
  // The request itself is accepted; the failure comes as a notification when the loading time is
  // up, so callers must not take a true from Load as success.
  ASSERT_TRUE(ads.Load(id));
  ads.Update(AdvertService::kLoadSeconds);
  EXPECT_FALSE(ads.IsLoaded(id));
  EXPECT_EQ(events, (std::vector<std::string>{"u:failed"}));
  EXPECT_FALSE(ads.Show(id));

  ads.SetLoadsFail(false);
  ASSERT_TRUE(ads.Load(id)) << "a failed load can be requested again";
  ads.Update(AdvertService::kLoadSeconds);
  EXPECT_TRUE(ads.IsLoaded(id));
  // The count stays at the one earlier failure: a successful load sends none of the recorded
  // notifications.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdvertTest, OnlyOneAdvertOnScreen) {
  AdvertId a = LoadedAdvert("a");
  AdvertId b = LoadedAdvert("b");
  ASSERT_TRUE(ads.Show(a));
  EXPECT_FALSE(ads.Show(b));
  // Had the refused show used up the load, b would need another request before it could ever be
  // shown.
  EXPECT_TRUE(ads.IsLoaded(b)) << "a refused show keeps the load";
  EXPECT_EQ(ads.ShowingUnit(), "a");
}

// The placements' pattern: pay and reload from reward-earned, reload from closed if needed.
TEST_F(AdvertTest, HandlersMayCallBackIntoTheService) {
  AdvertId id = ads.Create("u");
  int paid = 0;
  // The load is already used up when the reward arrives, so this request is accepted and the first
  // entry is a reload.
  ads.OnRewardEarned(id, [&] {
    ++paid;
    events.push_back(ads.Load(id) ? "reload" : "no-reload");
  });
  ads.OnClosed(id, [&] {
    // The advert is loading again but not loaded, so the check passes and the second request is
    // refused. The refusal is harmless, because the first one is still running.
    if (!ads.IsLoaded(id)) events.push_back(ads.Load(id) ? "reload" : "no-reload");
  });
  ads.Load(id);
  ads.Update(AdvertService::kLoadSeconds);
  ASSERT_TRUE(ads.Show(id));
  ads.Update(AdvertService::kAdvertSeconds);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"reload", "no-reload"}));
  ads.Update(AdvertService::kLoadSeconds);
  EXPECT_TRUE(ads.IsLoaded(id));
}

TEST_F(AdvertTest, DestroyEndsTheShowAndDropsItsNotifications) {
  AdvertId a = LoadedAdvert("a");
  AdvertId b = LoadedAdvert("b");
  ASSERT_TRUE(ads.Show(a));
  // Leaves the notifications of a waiting in the queue, and Destroy must remove them; otherwise
  // they would call handlers of objects that went with the scene.
  ads.WatchToEnd();
  ads.Destroy(a);  // e.g. the scene changed before the next frame
  ASSERT_TRUE(ads.Show(b));
  // Destroyed while on screen: the show ends without reward or closing, and a full advert's time
  // later there is still nothing.
  ads.Destroy(b);
  EXPECT_FALSE(ads.Showing());
  ads.Update(AdvertService::kAdvertSeconds);
  EXPECT_TRUE(events.empty());
  // An id that was destroyed can still be asked about and simply counts as not loaded.
  EXPECT_FALSE(ads.IsLoaded(a));
}

TEST(AdvertService, LoadsWaitForInitialize) {
  AdvertService ads;
  AdvertId id = ads.Create("u");
  ads.Load(id);
  // Ten seconds pass without effect, since the early request is remembered but its loading time
  // does not start to run.
  ads.Update(10.0);
  EXPECT_FALSE(ads.IsLoaded(id));
  bool started = false;
  ads.Initialize([&] { started = true; });
  EXPECT_FALSE(started);
  // A single Update both answers Initialize and finishes the waiting load, so the request need not
  // be repeated.
  ads.Update(AdvertService::kLoadSeconds);
  EXPECT_TRUE(started);
  EXPECT_TRUE(ads.IsLoaded(id));
}

// ---------------------------------------------------------------- analytics

class AnalyticsTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir.path() / "analytics.jsonl"; }

  // Declared first and so destroyed last: the service and the log are gone before the directory is
  // removed.
  TempDir dir;
  Log log{false};
};

TEST_F(AnalyticsTest, AppendsOneFlushedJsonLinePerEvent) {
  AnalyticsService analytics(File(), log);
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("LevelStarted__1");
  analytics.LogEvent("FireBulletBuy");

  auto lines = ReadLines(File());  // read while the service is alive: flushed already
  ASSERT_EQ(lines.size(), 2u);
  // The time must end in a numeric offset such as +05:30; a bare Z would not match.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
  for (size_t i = 0; i < lines.size(); ++i) {
    // The last argument turns exceptions off, so a broken line gives a discarded value and fails
    // the is_object check with the line shown.
    auto j = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(j.is_object()) << lines[i];
    // Numbers start at 1, hence i + 1.
    EXPECT_EQ(j["seq"], i + 1);
    EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), iso)) << lines[i];
  }
  // Searching backwards from position 0 can match only at the start of the line, so this also
  // fixes the order of the keys: event, then time.
  EXPECT_EQ(lines[0].rfind(R"({"event":"LevelStarted__1","time":")", 0), 0u) << lines[0];
  // Draining hands over the names and empties the list, so the second call finds nothing.
  EXPECT_EQ(analytics.DrainEvents(), (std::vector<std::string>{"LevelStarted__1", "FireBulletBuy"}));
  EXPECT_TRUE(analytics.DrainEvents().empty());
}

TEST_F(AnalyticsTest, OddNamesAreEscapedAndReadBack) {
  struct Case {
    std::string name, expected;
  };
  // The name with a zero byte is given its length, 8, because a plain literal would end after
  // three characters. The bytes ef bf bd are U+FFFD, the replacement character that takes the
  // place of the invalid ff.
  const std::vector<Case> cases = {
      {R"(quote"inside)", R"(quote"inside)"},
      {R"(back\slash)", R"(back\slash)"},
      {"new\nline", "new\nline"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\x01\x1f", "\x01\x1f"},
      {"Уровень", "Уровень"},
      {"bad\xff" "utf8", "bad\xef\xbf\xbd" "utf8"},  // replaced, not thrown
  };
  AnalyticsService analytics(File(), log);
  analytics.SetCollectionEnabled(true);
  for (const Case& c : cases) analytics.LogEvent(c.name);

  auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), cases.size()) << "a line break inside a name must not split the line";
  for (size_t i = 0; i < cases.size(); ++i) {
    auto j = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(j.is_object()) << lines[i];
    EXPECT_EQ(j["event"].get<std::string>(), cases[i].expected) << lines[i];
  }
}

// An event dropped while collection is off is neither kept for later nor written, and it leaves no
// gap: the one event that counts is number 1.
TEST_F(AnalyticsTest, EventsWhileCollectionIsOffAreDropped) {
  AnalyticsService analytics(File(), log);
  EXPECT_FALSE(analytics.CollectionEnabled()) << "off until switched on";
  analytics.LogEvent("early");
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("kept");
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("late");

  auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("event":"kept")"), std::string::npos);
  EXPECT_NE(lines[0].find(R"("seq":1)"), std::string::npos) << "dropped events take no number";
  EXPECT_EQ(analytics.DrainEvents(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnalyticsTest, NextRunAppendsToTheSameFile) {
  // Each pass builds and destroys its own service, so the second opens a file that already has a
  // line and must add to it.
  for (const char* name : {"run1", "run2"}) {
    AnalyticsService analytics(File(), log);
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent(name);
  }
  auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("run1"), std::string::npos);
  EXPECT_NE(lines[1].find("run2"), std::string::npos);
}

TEST_F(AnalyticsTest, UnwritableFileStillRecordsEventsAndLogsOnce) {
  // The parent directory does not exist, so the file cannot be opened. Events are still there to
  // drain, and two of them cause one log line, not one each.
  AnalyticsService analytics(dir.path() / "missing" / "analytics.jsonl", log);
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(analytics.DrainEvents(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log.Drain().size(), 1u);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnceFromUpdate) {
  AnalyticsService analytics(File(), log);
  std::vector<bool> answers;
  analytics.CheckDependencies([&](bool ok) {
    answers.push_back(ok);
    analytics.SetCollectionEnabled(true);
  });
  EXPECT_TRUE(answers.empty());
  analytics.Update(0.016);
  // The second Update must not answer again; the list would then hold two values.
  analytics.Update(0.016);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(analytics.CollectionEnabled());
}

TEST(AnalyticsTime, LocalTimeCarriesItsOffset) {
  // Copied into a string because the pointer from getenv may no longer be valid after setenv. The
  // zone belongs to the whole process and is put back at the end.
  std::optional<std::string> savedTz;
  if (const char* tz = std::getenv("TZ")) savedTz = tz;
  struct Case {
    const char* tz;
    const char* expected;
  };
  // 2026-01-01T12:00:00Z
  const auto moment = std::chrono::system_clock::from_time_t(1767268800);
  // In POSIX zone texts the sign is the reverse of the usual one: <+0530>-5:30 is ahead of UTC, so
  // 12:00 becomes 17:30, and <-0330>3:30 is behind, giving 08:30.
  for (const Case& c : {Case{"UTC0", "2026-01-01T12:00:00+00:00"},
                        Case{"<+0530>-5:30", "2026-01-01T17:30:00+05:30"},
                        Case{"<-0330>3:30", "2026-01-01T08:30:00-03:30"}}) {
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    EXPECT_EQ(AnalyticsService::FormatLocalTime(moment), c.expected) << c.tz;
  }
  // Every year the clock can show, beyond a nanosecond time point's 1677 to 2262.
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  for (auto [y, expected] : {std::pair{9999, "9999-12-31T23:59:59+00:00"}, std::pair{1, "0001-01-01T00:00:00+00:00"},
                             std::pair{2263, "2263-06-01T00:00:00+00:00"}, std::pair{1600, "1600-03-01T00:00:00+00:00"}}) {
    std::tm tm{};
    // A tm counts years from 1900 and months from 0, so 9999 becomes 8099 and June becomes 5.
    tm.tm_year = y - 1900;
    tm.tm_mon = y == 9999 ? 11 : (y == 2263 ? 5 : (y == 1600 ? 2 : 0));
    tm.tm_mday = y == 9999 ? 31 : 1;
    tm.tm_hour = y == 9999 ? 23 : 0;
    tm.tm_min = y == 9999 ? 59 : 0;
    tm.tm_sec = y == 9999 ? 59 : 0;
    // timegm reads the fields as UTC and the zone is UTC too, so the text must show the same date
    // and time that went in.
    EXPECT_EQ(AnalyticsService::FormatLocalTime(timegm(&tm)), expected) << y;
  }
  // If the variable was not set before, it is removed and not left empty, so later tests see the
  // zone they would have had.
  if (savedTz) {
    ::setenv("TZ", savedTz->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

// ---------------------------------------------------------------- game services

class GameServicesTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir.path() / "game_services.json"; }
  // Calling it again plays a restart: emplace destroys the old client and builds a new one on the
  // same file. A reference from an earlier call is then no longer valid.
  GameServicesClient& Start() {
    client.emplace(File(), log);
    client->Configure(true);
    client->Initialize();
    client->Activate();
    return *client;
  }
  // Runs `request` with a recording callback and returns what one Update delivers.
  template <typename F>
  std::optional<bool> Result(F request) {
    // The handler writes to this local by reference, so the request has to be answered by the one
    // Update below. An empty result means that no answer came.
    std::optional<bool> result;
    request([&result](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "delivered from inside the call";
    client->Update(0.016);
    return result;
  }
  std::optional<bool> SignIn(bool manual = false) {
    return Result([&](auto done) {
      // Both ways of signing in take the same handler, so tests can run one case through either.
      manual ? client->ManualAuthenticate(done) : client->Authenticate(done);
    });
  }

  TempDir dir;
  Log log{false};
  std::optional<GameServicesClient> client;
};

TEST_F(GameServicesTest, SignInResults) {
  struct Case {
    const char* name;
    std::optional<bool> forced;
    bool manual;
    bool expected;
  };
  // An empty forced value leaves the client's own answer, which is success; false makes the next
  // attempt fail.
  for (const Case& c : {Case{"silent", {}, false, true}, Case{"manual", {}, true, true},
                        Case{"silent refused", false, false, false},
                        Case{"manual refused", false, true, false}}) {
    // Without the old record a client can be signed in from the start, and the case would no
    // longer test the attempt.
    fs::remove(File());
    Start();
    if (c.forced) client->SetNextSignInResult(*c.forced);
    EXPECT_EQ(SignIn(c.manual), c.expected) << c.name;
    EXPECT_EQ(client->IsAuthenticated(), c.expected) << c.name;
    EXPECT_EQ(SignIn(c.manual), true) << c.name << ": a forced result is for one attempt";
  }
}

TEST_F(GameServicesTest, SilentSignInStaysOffAfterSignOutUntilManual) {
  Start();
  ASSERT_EQ(SignIn(), true);
  // Signing out is remembered as the player's choice. From here silent attempts fail, also after a
  // restart, until a manual one succeeds and lifts the block.
  client->SignOut();
  EXPECT_FALSE(client->IsAuthenticated());
  EXPECT_EQ(SignIn(), false);

  Start();  // the choice survives a restart
  EXPECT_FALSE(client->IsAuthenticated());
  EXPECT_EQ(SignIn(), false);
  EXPECT_EQ(SignIn(/*manual=*/true), true);

  Start();
  EXPECT_TRUE(client->IsAuthenticated()) << "signed in again at start, with no request";
}

TEST_F(GameServicesTest, ReportsAreRefusedWhileSignedOut) {
  Start();
  client->SetNextSignInResult(false);
  ASSERT_EQ(SignIn(), false);
  // A refused report still answers, with false, and does so from Update like any other.
  EXPECT_EQ(Result([&](auto done) { client->ReportProgress("ach_1", 100, done); }), false);
  EXPECT_EQ(Result([&](auto done) { client->ReportScore(10, "board", done); }), false);
  EXPECT_FALSE(client->ShowAchievementsUI());
  EXPECT_FALSE(client->AchievementsScreenRequested());

  // Signed out between the report and its processing: refused too.
  ASSERT_EQ(SignIn(), true);
  std::optional<bool> result;
  // Accepted while signed in, but the state is checked when Update processes it. The sign-out in
  // between therefore refuses it, and nothing is recorded.
  client->ReportProgress("ach_1", 100, [&](bool ok) { result = ok; });
  client->SignOut();
  client->Update(0.016);
  EXPECT_EQ(result, false);
  EXPECT_TRUE(client->Achievements().empty());
  EXPECT_FALSE(client->BestScore("board"));
}

TEST_F(GameServicesTest, ReportsAreRecordedAndReloaded) {
  Start();
  ASSERT_EQ(SignIn(), true);
  // Progress is held to 0 to 100 and never falls: 50 is kept, 250 becomes 100, and the later 30
  // leaves 100. The -5 for the other achievement becomes 0.
  for (double p : {50.0, 250.0, 30.0}) {
    EXPECT_EQ(Result([&](auto done) { client->ReportProgress("ach_a", p, done); }), true);
  }
  EXPECT_EQ(Result([&](auto done) { client->ReportProgress("ach_b", -5, done); }), true);
  // The best score is kept and not the latest: 10, then 30, and 20 changes nothing.
  for (int64_t s : {10, 30, 20}) {
    EXPECT_EQ(Result([&](auto done) { client->ReportScore(s, "main", done); }), true);
  }
  // 2 to the 40th does not fit in 32 bits, so it shows that scores stay 64 bits wide through
  // saving and loading.
  EXPECT_EQ(Result([&](auto done) { client->ReportScore(int64_t{1} << 40, "big", done); }), true);

  Start();
  EXPECT_TRUE(client->IsAuthenticated());
  EXPECT_EQ(client->Achievements(), (std::map<std::string, double>{{"ach_a", 100}, {"ach_b", 0}}));
  EXPECT_EQ(client->BestScore("main"), 30);
  EXPECT_EQ(client->BestScore("big"), int64_t{1} << 40);
  // A board without a score gives an empty value, which is different from a best score of 0.
  EXPECT_FALSE(client->BestScore("other"));
}

TEST_F(GameServicesTest, DamagedRecordStartsFreshAndIsLogged) {
  // The first text is no JSON and the second is no object, so both count as unreadable. The third
  // is an object with wrong kinds inside, so it is read entry by entry and only b is kept.
  for (const char* text : {"{not json", R"([1,2])",
                           R"({"signedIn":"yes","achievements":{"a":"x","b":100},"scores":[]})"}) {
    std::ofstream(File(), std::ios::trunc) << text;
    Start();
    EXPECT_FALSE(client->IsAuthenticated()) << text;
    EXPECT_TRUE(client->Achievements().size() <= 1) << text;
  }
  // After the loop the client still holds the third record.
  EXPECT_EQ(client->Achievements(), (std::map<std::string, double>{{"b", 100}}))
      << "well-formed entries survive beside bad ones";
  // The third record adds no line, since it could be read in part.
  EXPECT_EQ(log.Drain().size(), 2u) << "one line per unreadable record";
}

TEST_F(GameServicesTest, HandlersMayCallBackAndAchievementsScreenIsConsumed) {
  Start();
  std::vector<std::string> seen;
  client->Authenticate([&](bool ok) {
    seen.push_back(ok ? "in" : "failed");
    // Made while Update is delivering, so it is answered by the next Update and not by the one in
    // progress. A handler that keeps making requests therefore cannot trap a single Update.
    client->ReportProgress("ach", 100, [&](bool rok) { seen.push_back(rok ? "done" : "refused"); });
  });
  client->Update(0.016);
  EXPECT_EQ(seen, (std::vector<std::string>{"in"}));
  client->Update(0.016);
  EXPECT_EQ(seen, (std::vector<std::string>{"in", "done"}));

  EXPECT_TRUE(client->ShowAchievementsUI());
  EXPECT_TRUE(client->AchievementsScreenRequested());
  // Reading the request also clears it, so the screen opens once for one press.
  EXPECT_TRUE(client->ConsumeAchievementsScreenRequest());
  EXPECT_FALSE(client->ConsumeAchievementsScreenRequest());
}

// ---------------------------------------------------------------- system links

TEST(SystemLinks, OpensOnlyListedWebAddresses) {
  Log log(false);
  // Of the six entries two remain. The others have a different scheme, no host after it, or a
  // space inside.
  SystemLinks links(log,
                    {"https://example.org/maker", "http://example.net/", "javascript:alert(1)",
                     "file:///etc/passwd", "https://", "https://example.org/a b"},
                    /*headless=*/true);
  EXPECT_EQ(log.Drain().size(), 4u) << "listed entries that are no web address are dropped";

  struct Case {
    const char* url;
    bool opens;
  };
  // Addresses are compared whole and exactly. A longer path, a query, a shorter beginning,
  // capitals or a trailing line break each make a different address, even where a browser would
  // open the same page.
  for (const Case& c : {Case{"https://example.org/maker", true}, Case{"http://example.net/", true},
                        Case{"https://example.org/maker/../../x", false},
                        Case{"https://example.org/maker?next=evil", false},
                        Case{"https://example.org/make", false}, Case{"HTTPS://EXAMPLE.ORG/maker", false},
                        Case{"https://example.org/maker\n", false}, Case{"https://other.org/", false},
                        Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                        Case{"https://example.org/a b", false}, Case{"", false}}) {
    EXPECT_EQ(links.Open(c.url), c.opens) << c.url;
    auto lines = log.Drain();
    // One log line for each request, opened or refused. Draining inside the loop keeps the count
    // separate for each address.
    ASSERT_EQ(lines.size(), 1u) << c.url;
    EXPECT_EQ(lines[0].find(c.opens ? "link: open " : "link: refused "), 0u) << lines[0];
    // The address with a line break must not spread over two lines of the log.
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
  }
  // Refused addresses leave no trace here, and the opened ones keep their order.
  EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://example.org/maker", "http://example.net/"}));

  EXPECT_FALSE(links.QuitRequested());
  links.RequestQuit();
  EXPECT_TRUE(links.QuitRequested());
}

}  // namespace
}  // namespace engine
