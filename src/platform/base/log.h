// Diagnostic log. The engine owns one Log and hands references to whoever needs it;
// there is no global. Each line goes to stderr (optional), to the log file if one is
// open (flushed per line, so a crash loses nothing) and into a pending list that the
// headless driver empties with Drain() for its `print log` command.
// Write() may be called from any thread (the store's checkpoint thread logs failures);
// everything else belongs to the main thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  explicit Log(bool toStderr = true);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to `path`; a file that cannot be opened is reported on the log itself.
  void OpenFile(const std::string& path);
  // One line; a trailing newline is dropped and inner newlines become blanks.
  void Write(std::string_view line);
  // Lines written since the last Drain(), oldest first.
  std::vector<std::string> Drain();

 private:
  // Nobody drains in a normal run, so the pending list is capped.
  static constexpr size_t kMaxPending = 4096;

  std::mutex mutex_;
  bool toStderr_;
  std::FILE* file_ = nullptr;
  std::vector<std::string> pending_;
};

// Text from outside the game (a path, a file's contents, another library's message) made
// safe for a log line: control bytes become \xNN and a backslash is doubled, so nothing
// read from a file can move the terminal's cursor or forge a line.
std::string EscapeControls(std::string_view text);

}  // namespace engine
