// Makes clips from their recipes away from the frame: on a worker thread of its own, or,
// where there are no threads (a web build without them) or none are wanted, one clip per
// Pump() on the caller's thread. Wanted clips jump the queue; finished clips are handed over by
// TakeFinished(). The baker owns its worker and joins it when destroyed (a clip being
// made is finished first, at most a few tens of milliseconds). Every call belongs to the
// thread that made the baker.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_synth.h"

namespace engine {

class ClipBaker {
 public:
  enum class Mode { Thread, Inline };
  ClipBaker(std::vector<ClipRecipe> recipes, Mode mode);
  ~ClipBaker();
  ClipBaker(const ClipBaker&) = delete;
  ClipBaker& operator=(const ClipBaker&) = delete;

  // Moves the named clip to the front of the queue (nothing if it is made or unknown).
  void Want(std::string_view name);
  // Inline mode: makes the next clip now. Thread mode: nothing.
  void Pump();
  // The clips finished since the last call, in the order they were finished.
  std::vector<AudioClip> TakeFinished();
  // Every clip has been made (and perhaps not yet taken).
  bool AllMade() const;

 private:
  void Work();
  bool NextJob(ClipRecipe& job);  // under the lock

  const Mode mode_;
  mutable std::mutex mutex_;
  std::deque<ClipRecipe> queue_;
  std::vector<AudioClip> finished_;
  std::size_t inFlight_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
