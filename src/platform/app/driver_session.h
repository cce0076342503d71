// Inside the headless driver (driver.h): one parsed script line and the session that runs
// the commands. Shared by the driver's files only; nothing else includes it.
//
// The session owns nothing: it borrows the App for the whole script. Commands run between
// frames on the main thread; a command that needs frames runs them through Frames(), which
// is also where a scene-values error or a quit request ends the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"

namespace engine {

class App;
class World;
struct Platform;

namespace driver {

// One script line without its comment, split into blank-separated words.
struct Line {
  int number = 0;
  std::string text;
  std::vector<std::string> words;
  std::vector<std::size_t> starts;  // where each word begins in `text`

  // The text from word i to the end of the line; with `unquote`, as Unquote() gives it.
  std::string Rest(std::size_t i, bool unquote) const;
};

// A text as a script writes it: one pair of enclosing double quotes is taken off (so a
// text may keep edge blanks or a #) and inside them \", \\ and \n stand for a quote, a
// backslash and a line break. A text without enclosing quotes is taken as it is.
std::string Unquote(std::string_view text);

// Splits a raw line; false when it holds nothing but blanks or a comment.
bool ParseLine(std::string_view raw, int number, Line& out);

// A failed command: the message after "error: line N: ".
using Failure = std::optional<std::string>;

class Session {
 public:
  explicit Session(App& app);

  App& app() { return *app_; }
  World& world();
  Platform& platform();

  // Runs n frames of exactly 1/60 s, moving the settable clock with them. False when the
  // run has ended (scene-values error or the game quit): see Ended().
  bool Frames(int64_t n);
  // Ends the run with the application-quit callbacks (the `quit` command).
  void Quit();
  bool Ended() const { return exitCode_ >= 0; }
  int ExitCode() const { return exitCode_; }
  // Checks the scene-values error after something that builds objects outside a frame.
  bool CheckFatal();

  void Print(const std::string& line);
  // Print appends to `lines` instead of writing standard output (nullptr: standard output).
  void CaptureOutput(std::vector<std::string>* lines) { capture_ = lines; }

 private:
  App* app_;
  std::vector<std::string>* capture_ = nullptr;
  int exitCode_ = -1;
  int64_t frames_ = 0;  // frames run, for the exact clock
};

// Double quotes around a text, with \, " and line breaks escaped so one value stays one line.
std::string Quote(std::string_view text);
// A described field's value in the driver's output form.
std::string ValueText(const FieldRef& ref);
// What a field of this kind accepts, for error messages ("a whole number").
const char* KindText(const FieldRef& ref);

// Number words: whole, and decimal (finite).
bool ParseWhole(std::string_view word, int64_t& out);
bool ParseNumber(std::string_view word, double& out);

// The commands on scene objects (driver_objects.cpp). Each returns the failure, if any.
// `print text|active|interactable NAME` and `print NAME.FIELD`:
Failure PrintObject(Session& s, const Line& line);
Failure SetCommand(Session& s, const Line& line);
Failure CallCommand(Session& s, const Line& line);
Failure TapCommand(Session& s, const Line& line);
Failure PressCommand(Session& s, const Line& line);
Failure TypeCommand(Session& s, const Line& line);

}  // namespace driver
}  // namespace engine
