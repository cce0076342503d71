/*
 * Works through a queue of clip recipes, on a worker thread or one per Pump. Both paths take a job
 * with NextJob under the lock, make the clip with the lock released, and lock again to store it.
 * inFlight_ covers the time when a clip is in neither queue_ nor finished_, so AllMade stays false
 * until it is stored.
 */
#include "platform/audio/clip_baker.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

ClipBaker::ClipBaker(std::vector<ClipRecipe> recipes, Mode mode)
    : mode_(kThreads ? mode : Mode::Inline), queue_(recipes.begin(), recipes.end()) {
  // Started in the body, when every member the worker uses has been constructed.
  if (mode_ == Mode::Thread && !queue_.empty()) worker_ = std::thread([this] { Work(); });
}

ClipBaker::~ClipBaker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // The worker finds nothing more after its current clip, so the join below ends.
    queue_.clear();
  }
  if (worker_.joinable()) worker_.join();
}

void ClipBaker::Want(std::string_view name) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const ClipRecipe& r) { return r.name == name; });
  // Unknown, already taken, or next anyway.
  if (it == queue_.end() || it == queue_.begin()) return;
  ClipRecipe r = std::move(*it);
  queue_.erase(it);
  queue_.push_front(std::move(r));
}

bool ClipBaker::NextJob(ClipRecipe& job) {
  if (stop_ || queue_.empty()) return false;
  job = std::move(queue_.front());
  queue_.pop_front();
  ++inFlight_;
  return true;
}

void ClipBaker::Work() {
  for (;;) {
    ClipRecipe job;
    {
      std::unique_lock lock(mutex_);
      if (!NextJob(job)) return;  // nothing more is ever queued
    }
    AudioClip clip = job.Make();
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(clip));
    --inFlight_;
  }
}

void ClipBaker::Pump() {
  if (mode_ != Mode::Inline) return;
  ClipRecipe job;
  {
    std::lock_guard lock(mutex_);
    if (!NextJob(job)) return;
  }
  AudioClip clip = job.Make();
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(clip));
  --inFlight_;
}

std::vector<AudioClip> ClipBaker::TakeFinished() {
  std::lock_guard lock(mutex_);
  // Leaves an empty list behind, so a clip is handed over once.
  return std::exchange(finished_, {});
}

bool ClipBaker::AllMade() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && inFlight_ == 0;
}

}  // namespace engine
