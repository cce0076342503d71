/*
 * Sends each line to stderr if asked, to a file once OpenFile() succeeds, and to a pending list
 * that Drain() empties. One mutex guards the file and the list, so lines from several threads
 * don't mix. EscapeControls() makes control bytes visible as text.
 */
#include "platform/base/log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

Log::Log(bool toStderr) : toStderr_(toStderr) {}

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::OpenFile(const std::string& path) {
  // Opening a FIFO for writing waits for a reader: anything but a plain file is refused.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Write("log: cannot open " + path + " (not a regular file)");
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), "a");
  // Saved at once, as later calls may change errno.
  const int err = f ? 0 : errno;
  {
    std::lock_guard lock(mutex_);
    if (f) {
      // The old file is closed only when the new one has opened.
      if (file_) std::fclose(file_);
      file_ = f;
      return;
    }
  }
  // Outside the lock's block, because Write() takes the same mutex.
  Write("log: cannot open " + path + " (" + std::strerror(err) + ")");
}

void Log::Write(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  std::string text(line);
  std::replace(text.begin(), text.end(), '\n', ' ');

  std::lock_guard lock(mutex_);
  if (toStderr_) std::fprintf(stderr, "%s\n", text.c_str());
  if (file_) {
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
  }
  // Undrained lines can't grow without limit: when full, the oldest go, kMaxPending / 2 at a time.
  if (pending_.size() >= kMaxPending) pending_.erase(pending_.begin(), pending_.begin() + kMaxPending / 2);
  pending_.push_back(std::move(text));
}

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Doubled so that a backslash in the text can't pass for an escape; a tab becomes \x09.
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::vector<std::string> Log::Drain() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace engine
