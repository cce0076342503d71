// The headless driver: reads a script, runs its commands one line at a time and prints
// what it asks for. This file holds the script loop, the line parser, the frame runner and
// the commands on time, pointers, the store and the services; driver_objects.cpp holds
// the ones that reach into scene objects. docs/driver.md is the reference.
#include <algorithm>
#include <cctype>
#include "platform/app/driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

#include "platform/app/app.h"
#include "platform/app/driver_session.h"
#include "platform/app/sdl_window.h"
#include "platform/base/log.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/world.h"
#include "platform/draw/art_picture.h"
#include "platform/draw/scene_renderer.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_services.h"
#include "platform/services/purchase_service.h"
#include "platform/services/system_links.h"
#include "platform/store/store.h"
#include "platform/text/number_format.h"

namespace engine {
namespace driver {

namespace {

// Carriage return counts as a blank, so a script with CRLF line ends, which RunScript opens in
// binary mode, parses like one with plain line feeds.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

// Ten million ticks a second do not divide evenly by 60, which is why Frames() works out each
// clock step from a running total and not from a fixed length.
constexpr int64_t kTicksPerSecondI = 10'000'000;
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// ---------------------------------------------------------------- lines

bool ParseLine(std::string_view raw, int number, Line& out) {
  // A # at the start of the line or after a blank begins a comment, unless it is inside
  // double quotes: texts may hold one that way.
  std::size_t cut = raw.size();
  bool quoted = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '"') quoted = !quoted;
    // A # in the middle of a word is kept: in "a#b" it follows a letter, so nothing is cut.
    if (raw[i] == '#' && !quoted && (i == 0 || IsBlank(raw[i - 1]))) {
      cut = i;
      break;
    }
  }
  std::string_view body = Trim(raw.substr(0, cut));
  // A blank or comment-only line leaves `out` as it was. A true result therefore means at least
  // one word, and RunLine relies on that when it reads words[0].
  if (body.empty()) return false;
  out = Line{};
  out.number = number;
  out.text = std::string(body);
  // Words are split on blanks alone and quotes do not group them; starts[i] is the byte offset of
  // words[i] in text. The line `type  Name "a b"` gives four words with the starts 0, 6, 11 and
  // 14. Rest() uses the offsets to get the quoted text back with its blanks intact.
  for (std::size_t i = 0; i < out.text.size();) {
    while (i < out.text.size() && IsBlank(out.text[i])) ++i;
    if (i >= out.text.size()) break;
    std::size_t start = i;
    while (i < out.text.size() && !IsBlank(out.text[i])) ++i;
    out.starts.push_back(start);
    out.words.push_back(out.text.substr(start, i - start));
  }
  return true;
}

// The line from word i to its end, inner blanks included. A missing word gives an empty string, so
// `type NAME` with nothing after it sets an empty text.
std::string Line::Rest(std::size_t i, bool unquote) const {
  if (i >= starts.size()) return {};
  std::string_view r = Trim(std::string_view(text).substr(starts[i]));
  return unquote ? Unquote(r) : std::string(r);
}

std::string Unquote(std::string_view t) {
  // Text that is not enclosed in quotes at both ends comes back untouched, backslashes included;
  // escapes count only inside quotes.
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::string(t);
  // The escapes Quote() writes, so a printed text can be set back as it is.
  std::string out;
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    char c = t[i];
    // The second test keeps the closing quote from being read as an escaped character. In `"a\"`
    // the backslash is the last character before that quote, so it is kept as a plain backslash.
    if (c == '\\' && i + 2 < t.size()) {
      char n = t[++i];
      // Two hex digits must follow the x and still leave room for the closing quote, so \x1B
      // becomes byte 27. With fewer digits the x falls through to the general rule below and
      // stands for itself.
      if (n == 'x' && i + 3 < t.size() && std::isxdigit(static_cast<unsigned char>(t[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(t[i + 2]))) {
        out += static_cast<char>(std::stoi(std::string(t.substr(i + 1, 2)), nullptr, 16));
        i += 2;
        continue;
      }
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += c;
    }
  }
  return out;
}

// ---------------------------------------------------------------- values

// Other control bytes (NUL, escape, ...) as \xNN, so a printed line is whole and safe on a terminal.
static std::string ControlEscape(char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Made unsigned first, because a negative char would give an index outside the table. Byte 27
  // splits into 1 and 11 and comes out as \x1B.
  const auto u = static_cast<unsigned char>(c);
  return {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      // Without the cast, bytes from 0x80 up would be negative where char is signed and would
      // count as control bytes; with it, UTF-8 text passes through unchanged.
      out += "\\r";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      out += ControlEscape(c);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Texts are quoted so that blanks and line breaks in them stay visible and the printed form can be
// given back to `set`; the other kinds use their plain field form.
std::string ValueText(const FieldRef& ref) {
  if (auto* s = std::get_if<std::string*>(&ref)) return Quote(**s);
  return FieldToText(ref);
}

// The phrases complete messages of the form "'x' is not ...". SetCommand and RangeText also
// compare them by content to pick a message or limit a range, so a change of wording here has to
// be made there too.
const char* KindText(const FieldRef& ref) {
  struct V {
    const char* operator()(bool*) const { return "true or false"; }
    const char* operator()(int*) const { return "a whole number"; }
    const char* operator()(float*) const { return "a number"; }
    const char* operator()(std::string*) const { return "a text"; }
    const char* operator()(Vec2*) const { return "a pair (x, y)"; }
  };
  return std::visit(V{}, ref);
}

// The whole word has to be a number that fits 64 bits: "12x" fails because parsing stops before
// the end. `out` may already hold the 12 by then, so use it only after a true result.
bool ParseWhole(std::string_view w, int64_t& out) {
  if (!w.empty() && w.front() == '+') w.remove_prefix(1);
  // from_chars does not accept a leading plus sign, hence the removal above.
  auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  return !w.empty() && r.ec == std::errc() && r.ptr == w.data() + w.size();
}

// Copied to a string because strtod needs a terminating NUL. Trailing characters ("1.5s"),
// infinities, NaN and values too large for a double such as 1e999 are refused, and `out` is then
// left alone.
bool ParseNumber(std::string_view w, double& out) {
  std::string s(w);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// ---------------------------------------------------------------- the session

Session::Session(App& app) : app_(&app) {}

World& Session::world() { return app_->world(); }
Platform& Session::platform() { return app_->platform(); }

// Runs up to n frames and stops early once the session ends. The result tells whether the session
// is still running, so TapCommand can skip the release when the press ended the game. With n at 0
// it only reports that state.
bool Session::Frames(int64_t n) {
  for (int64_t i = 0; i < n && !Ended(); ++i) {
    app_->Frame(kFrame);
    // Whole ticks per frame, so that 60 frames move the clock by exactly one second.
    int64_t before = frames_ * kTicksPerSecondI / 60;
    ++frames_;
    // The first three frames move the clock by 166666, 166667 and 166667 ticks, together exactly
    // 500000. The count lives in the session, so the remainder carries over from one command to
    // the next.
    int64_t after = frames_ * kTicksPerSecondI / 60;
    app_->AdvanceClock(static_cast<double>(after - before) / static_cast<double>(kTicksPerSecondI));
    // A fatal error ends the run before the quit request is looked at, so it keeps its own exit
    // code.
    if (!CheckFatal()) break;
    if (platform().links && platform().links->QuitRequested()) Quit();  // the game closed itself
  }
  return !Ended();
}

bool Session::CheckFatal() {
  // Only a session still running takes the code 3; the result of one that has already ended is not
  // replaced.
  if (!app_->FatalError().empty() && !Ended()) exitCode_ = 3;  // App::Finish reports it
  return !Ended();
}

// Does nothing once the session has ended, so a second call neither quits the world again nor
// turns a fatal 3 into 0.
void Session::Quit() {
  if (Ended()) return;
  world().Quit();
  exitCode_ = 0;
}

void Session::Print(const std::string& line) {
  // Quoted texts arrive escaped already; a control byte anywhere else (an object's name)
  // is escaped here, and the line is written whole, NUL bytes included.
  std::string out;
  out.reserve(line.size() + 1);
  for (char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) out += ControlEscape(c);
    else out += c;
  }
  // Captured lines are stored without a line break; InspectLine puts the breaks between them.
  if (capture_) {
    capture_->push_back(out);
    return;
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// ---------------------------------------------------------------- commands

namespace {

using Handler = std::function<Failure(Session&, const Line&)>;

// One entry of the command table. RunLine checks the word limits before it calls run, so a handler
// may index words below minWords without a test of its own. Commands whose shape depends on a
// subcommand have wide limits and check the rest themselves.
struct Command {
  std::size_t minWords, maxWords;  // including the command word
  const char* usage;
  Handler run;
};

// The first word of the usage text becomes the prefix of the message. A usage without a blank,
// such as "quit", is taken whole, because find then returns npos.
Failure WrongCount(const char* usage) {
  std::string u = usage;
  std::string name = u.substr(0, u.find(' '));
  return name + ": wrong number of arguments (usage: " + u + ")";
}

Failure NotA(std::string_view command, std::string_view word, const char* what) {
  return std::string(command) + ": '" + std::string(word) + "' is not " + what;
}

Failure SceneCmd(Session& s, const Line& l) {
  const std::string& name = l.words[1];
  int index = s.world().SceneIndexOf(name);
  if (index < 0) return "scene: no scene named '" + name + "'";
  // The hook is optional, and when set it runs before the load, so what it sets up is there when
  // the scene is built.
  if (const auto& ensure = s.app().hooks().ensurePersistent) ensure(s.world());
  s.world().LoadSceneNow(index);
  // A fatal error during the load is not reported as a failed command: the session has ended with
  // code 3, and RunScript returns that code after this line.
  if (!s.CheckFatal()) return {};
  s.Frames(1);
  return {};
}

Failure FramesCmd(Session& s, const Line& l) {
  int64_t n = 0;
  if (!ParseWhole(l.words[1], n) || n < 0) return NotA("frames", l.words[1], "a whole number of frames");
  s.Frames(n);
  return {};
}

Failure WaitCmd(Session& s, const Line& l) {
  double secs = 0;
  if (!ParseNumber(l.words[1], secs) || secs < 0) return NotA("wait", l.words[1], "a number of seconds");
  // Rounded to the nearest frame: 0.5 gives 30 frames, 0.01 gives 1 and 0.008 gives none. The
  // saturating cast is there because a plain cast of a double beyond the int64 range is undefined.
  s.Frames(SaturatingCast<int64_t>(std::round(secs * 60.0)));
  return {};
}

Failure ClockCmd(Session& s, const Line& l) {
  const std::string& w = l.words[1];
  double secs = 0;
  // The sign is required and is split off before parsing, so "-3" is read as 3 and negated later.
  // A second sign, as in "+-3", parses to a negative number and is refused. The command moves only
  // the clock and runs no frame.
  if (w.size() < 2 || (w[0] != '+' && w[0] != '-') || !ParseNumber(std::string_view(w).substr(1), secs) ||
      secs < 0)
    return NotA("clock", w, "+S or -S (seconds)");
  if (!s.app().AdvanceClock(w[0] == '-' ? -secs : secs)) return "clock: the clock of this run cannot be moved";
  return {};
}

// touch, move and release: a pointer on the field, never over the interface.
Failure PointerCmd(Session& s, const Line& l) {
  double x = 0, y = 0;
  const std::string& cmd = l.words[0];
  if (!ParseNumber(l.words[1], x)) return NotA(cmd, l.words[1], "a number");
  if (!ParseNumber(l.words[2], y)) return NotA(cmd, l.words[2], "a number");
  // Scripts give positions in world coordinates, while the input takes interface coordinates, so
  // the camera converts them first.
  Vec2 ui = s.world().camera().WorldToUi({static_cast<float>(x), static_cast<float>(y)});
  Input& in = s.world().input();
  // The table maps just three words to this handler, so the last branch can only be release.
  // TapCommand feeds its events without the second argument, since it aims at a widget.
  if (cmd == "touch") in.FeedDown(ui, true);
  else if (cmd == "move") in.FeedMove(ui, true);
  else in.FeedUp(ui, true);
  // The frame lets the game handle this event before the next line feeds another one.
  s.Frames(1);
  return {};
}

// key back: Escape or the phone's back button, routed as the window routes it.
Failure KeyCmd(Session& s, const Line& l) {
  if (l.words[1] != "back") return "key: unknown key '" + l.words[1] + "' (back)";
  SceneRenderer().PressBack(s.world());
  s.Frames(1);
  return {};
}

// The word count and the first argument together choose the form. The fixed words come first and
// contain no dot, so NAME.FIELD can be recognised afterwards by its dot alone.
Failure PrintCmd(Session& s, const Line& l) {
  const std::string& what = l.words[1];
  std::size_t n = l.words.size();
  if (n == 2 && what == "timescale") {
    s.Print("timescale = " + FormatGeneral(s.world().TimeScale()));
    return {};
  }
  if (n == 2 && what == "log") {
    // A platform without a log prints nothing, and the command still succeeds; the same goes for
    // events below.
    if (Log* log = s.platform().log)
      for (const auto& line : log->Drain()) s.Print("log " + Quote(line));
    return {};
  }
  if (n == 2 && what == "events") {
    if (AnalyticsService* a = s.platform().analytics)
      for (const auto& e : a->DrainEvents()) s.Print("event " + Quote(e));
    return {};
  }
  if (n == 2 && what == "purchase") {
    const PurchaseService::Sheet* sheet = s.platform().purchases->Current();
    if (!sheet) s.Print("purchase = none");
    else
      s.Print("purchase = " + Quote(sheet->product) + " " + Quote(sheet->price) +
              (sheet->processing ? " processing" : ""));
    return {};
  }
  if (n == 3 && what == "store") {
    const std::string& key = l.words[2];
    KeyValueStore& st = *s.platform().store;
    std::string v;
    // The stored kind is asked for first, so each value is read with its matching getter and an
    // absent key shows as "absent" and not as 0 or an empty text.
    switch (st.KindOf(key)) {
      case StoreKind::Absent: v = "absent"; break;
      case StoreKind::Int: v = "int " + std::to_string(st.GetInt(key)); break;
      case StoreKind::Float: v = "float " + FormatGeneral(st.GetFloat(key)); break;
      case StoreKind::Text: v = "text " + Quote(st.GetString(key)); break;
    }
    s.Print("store " + key + " = " + v);
    return {};
  }
  if (n == 3 && what == "count") {
    s.Print("count " + l.words[2] + " = " + std::to_string(s.world().CountWithTag(l.words[2])));
    return {};
  }
  if ((n == 3 && (what == "text" || what == "active" || what == "interactable")) ||
      (n == 2 && what.find('.') != std::string::npos))
    return PrintObject(s, l);
  // Reached when one of these words stands alone. The usage message is more help here than the
  // general one below, which would say that the word cannot be printed.
  if (n == 2 && (what == "store" || what == "count" || what == "text" || what == "active" || what == "interactable"))
    return "print " + what + ": wrong number of arguments (usage: print " + what +
           (what == "store" ? " KEY)" : what == "count" ? " TAG)" : " NAME)");
  return "print: cannot print '" + l.Rest(1, false) +
         "' (print text|active|interactable NAME, NAME.FIELD, timescale, store KEY, count TAG, log, events)";
}

// The table lets through any number of words from two up, because a text value may contain blanks,
// so each subcommand checks its own count.
Failure StoreCmd(Session& s, const Line& l) {
  KeyValueStore& st = *s.platform().store;
  const std::string& sub = l.words[1];
  std::size_t n = l.words.size();
  if (sub == "clear") {
    if (n != 2) return WrongCount("store clear");
    st.DeleteAll();
    return {};
  }
  if (sub == "delete") {
    if (n != 3) return WrongCount("store delete KEY");
    st.DeleteKey(l.words[2]);
    return {};
  }
  if (sub == "set") {
    // Four words are enough only for a text: `store set KEY text` stores an empty one, while int
    // and float need a value.
    if (n < 4 || (n == 4 && l.words[3] != "text")) return WrongCount("store set KEY int|float|text VALUE");
    const std::string& key = l.words[2];
    const std::string& kind = l.words[3];
    if (kind == "text") {
      // The rest of the line is the value, so blanks inside it survive, and enclosing quotes are
      // removed.
      st.SetString(key, l.Rest(4, true));
      return {};
    }
    if (n != 5) return WrongCount("store set KEY int|float|text VALUE");
    const std::string& v = l.words[4];
    if (kind == "int") {
      int64_t i = 0;
      // The range is checked on the 64-bit value before it is narrowed; 2147483648 is refused here
      // and does not wrap to a negative int.
      if (!ParseWhole(v, i) || i < INT32_MIN || i > INT32_MAX) return NotA("store set", v, "a whole number");
      st.SetInt(key, static_cast<int>(i));
    } else if (kind == "float") {
      double d = 0;
      if (!ParseNumber(v, d)) return NotA("store set", v, "a number");
      st.SetFloat(key, static_cast<float>(d));
    } else {
      return "store set: unknown kind '" + kind + "' (int, float or text)";
    }
    return {};
  }
  return "store: unknown subcommand '" + sub + "' (set, delete, clear)";
}

Failure AdvertCmd(Session& s, const Line& l) {
  AdvertService& ads = *s.platform().adverts;
  const std::string& sub = l.words[1];
  std::size_t n = l.words.size();
  if (sub == "watch" || sub == "close") {
    if (n != 2) return WrongCount(sub == "watch" ? "advert watch" : "advert close");
    // A false result is taken to mean that no advert was there to act on.
    bool ok = sub == "watch" ? ads.WatchToEnd() : ads.CloseEarly();
    if (!ok) return "advert " + sub + ": no advert on screen";
    return {};
  }
  if (sub == "fail") {
    if (n != 3) return WrongCount("advert fail on|off");
    if (l.words[2] != "on" && l.words[2] != "off") return NotA("advert fail", l.words[2], "on or off");
    ads.SetLoadsFail(l.words[2] == "on");
    return {};
  }
  return "advert: unknown subcommand '" + sub + "' (watch, close, fail on|off)";
}

Failure PurchaseCmd(Session& s, const Line& l) {
  PurchaseService& shop = *s.platform().purchases;
  const std::string& sub = l.words[1];
  std::size_t n = l.words.size();
  if (sub == "confirm" || sub == "cancel") {
    if (n != 2) return WrongCount(sub == "confirm" ? "purchase confirm" : "purchase cancel");
    // This has to come before Confirm and Cancel: with a sheet known to be showing, a false from
    // either can be reported as a purchase in progress.
    if (!shop.Showing()) return "purchase " + sub + ": no purchase sheet on screen";
    bool ok = sub == "confirm" ? shop.Confirm() : shop.Cancel();
    if (!ok) return "purchase " + sub + ": the purchase is being processed";
    return {};
  }
  if (sub == "fail") {
    if (n != 3) return WrongCount("purchase fail on|off");
    if (l.words[2] != "on" && l.words[2] != "off") return NotA("purchase fail", l.words[2], "on or off");
    // Any word other than on and off has been refused above, so one comparison settles the value.
    shop.SetPurchasesFail(l.words[2] == "on");
    return {};
  }
  return "purchase: unknown subcommand '" + sub + "' (confirm, cancel, fail on|off)";
}

Failure ServiceCmd(Session& s, const Line& l) {
  if (l.words[1] != "signin") return "service: unknown subcommand '" + l.words[1] + "' (signin ok|fail)";
  if (l.words.size() != 3) return WrongCount("service signin ok|fail");
  if (l.words[2] != "ok" && l.words[2] != "fail") return NotA("service signin", l.words[2], "ok or fail");
  // This only sets the outcome beforehand; the sign-in itself has to be started by the game.
  s.platform().gameServices->SetNextSignInResult(l.words[2] == "ok");
  return {};
}

Failure ScreenshotCmd(Session& s, const Line& l) {
  std::string error;
  if (!SaveScreenshot(s.app(), l.words[1], error)) return "screenshot: " + error;
  return {};
}

Failure PictureCmd(Session& s, const Line& l) {
  int64_t w = 0, h = 0;
  if (!ParseWhole(l.words[2], w)) return NotA("picture", l.words[2], "a width in pixels");
  if (!ParseWhole(l.words[3], h)) return NotA("picture", l.words[3], "a height in pixels");
  std::string error;
  const ArtRegistry* art = s.platform().art;
  if (!art) return "picture: no pictures are registered";
  // Clamped before the narrowing to int, which could otherwise turn an oversized number into a
  // plausible one. 5000000000 becomes 1048576, and any negative size becomes -1, so it stays
  // negative.
  if (!SaveArtPicture(*art, l.words[1], static_cast<int>(std::clamp<int64_t>(w, -1, 1 << 20)),
                      static_cast<int>(std::clamp<int64_t>(h, -1, 1 << 20)), l.words[4], error))
    return "picture: " + error;
  return {};
}

Failure QuitCmd(Session& s, const Line&) {
  s.Quit();
  return {};
}

// Built on the first call and shared from then on. A new command needs word limits that cover
// every word its handler reads unchecked, and a usage text that begins with the command word.
const std::map<std::string, Command, std::less<>>& Commands() {
  static const std::map<std::string, Command, std::less<>> table = {
      {"scene", {2, 2, "scene NAME", SceneCmd}},
      {"frames", {2, 2, "frames N", FramesCmd}},
      {"wait", {2, 2, "wait S", WaitCmd}},
      {"clock", {2, 2, "clock +S|-S", ClockCmd}},
      {"tap", {2, 2, "tap NAME", TapCommand}},
      {"press", {2, 2, "press NAME", PressCommand}},
      {"type", {2, SIZE_MAX, "type NAME TEXT", TypeCommand}},
      {"touch", {3, 3, "touch X Y", PointerCmd}},
      {"move", {3, 3, "move X Y", PointerCmd}},
      {"release", {3, 3, "release X Y", PointerCmd}},
      {"key", {2, 2, "key back", KeyCmd}},
      {"print", {2, 3, "print WHAT", PrintCmd}},
      {"set", {3, SIZE_MAX, "set NAME.FIELD VALUE", SetCommand}},
      {"call", {2, SIZE_MAX, "call NAME.OPERATION [ARG ...]", CallCommand}},
      {"store", {2, SIZE_MAX, "store set|delete|clear ...", StoreCmd}},
      {"advert", {2, 3, "advert watch|close|fail on|off", AdvertCmd}},
      {"purchase", {2, 3, "purchase confirm|cancel|fail on|off", PurchaseCmd}},
      {"service", {2, 3, "service signin ok|fail", ServiceCmd}},
      {"screenshot", {2, 2, "screenshot FILE", ScreenshotCmd}},
      {"picture", {5, 5, "picture NAME W H FILE", PictureCmd}},
      {"quit", {1, 1, "quit", QuitCmd}},
  };
  return table;
}

// Looks up the first word, checks the word count and runs the handler. An empty Failure means
// success; otherwise it holds the message, to which the callers add their own "error:" prefix.
Failure RunLine(Session& s, const Line& l) {
  const auto& table = Commands();
  auto it = table.find(l.words[0]);
  if (it == table.end()) return "unknown command '" + l.words[0] + "'";
  const Command& c = it->second;
  if (l.words.size() < c.minWords || l.words.size() > c.maxWords) return WrongCount(c.usage);
  return c.run(s, l);
}

}  // namespace
}  // namespace driver

// Uses a session of its own for the one command. An empty result stands for a blank line, a
// comment, or a set or store that succeeded without printing.
std::string InspectLine(App& app, std::string_view text) {
  using namespace driver;
  Line line;
  if (!ParseLine(text, 1, line)) return "";
  // Only what reads or writes state between frames: the page must never run frames itself.
  const std::string& verb = line.words[0];
  if (verb != "print" && verb != "store" && verb != "set") return "error: only print, set and store";
  // Declared before the session, which keeps a pointer to it, so that it outlives the session.
  std::vector<std::string> out;
  Session s(app);
  s.CaptureOutput(&out);
  // On failure only the reason is returned; lines captured before it are dropped.
  if (Failure f = RunLine(s, line)) return "error: " + *f;
  std::string joined;
  for (const auto& l : out) joined += (joined.empty() ? "" : "\n") + l;
  return joined;
}

// Returns 2 when the script cannot be read or a command fails, the session's own code when it ends
// early (0 after a quit, 3 after a fatal error), and 0 at the end of the file.
int RunScript(App& app, const std::string& path) {
  using namespace driver;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::printf("error: %s: the script cannot be read\n", path.c_str());
    return 2;
  }
  // One session serves the whole script, so its frame count and its ended state carry from line to
  // line.
  Session s(app);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before parsing, so blank and comment lines are included and the number in an error
    // matches the file.
    ++number;
    Line line;
    if (!ParseLine(raw, number, line)) continue;
    Failure f = RunLine(s, line);
    if (f) {
      s.Print("error: line " + std::to_string(number) + ": " + *f);
      std::fflush(stdout);
      return 2;
    }
    // Flushed after each command, so a program reading through a pipe sees the results as they
    // come and they are not lost if a later command crashes.
    std::fflush(stdout);
    if (s.Ended()) return s.ExitCode();
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace engine
