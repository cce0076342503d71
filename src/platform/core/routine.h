// Step-by-step routines: C++20 coroutines that the world resumes once per frame.
//
// A routine is started by a behaviour (Behaviour::StartRoutine) and owned by it: it is
// destroyed with its object, and it stops when its object is switched off. It runs
// synchronously up to its first co_await, then the world resumes it:
//   co_await NextFrame{}        -> in the routines phase of the next frame
//   co_await Seconds{s}         -> once s seconds of *scaled* game time have passed
//                                  (at time scale 0 it never advances)
//   co_await RealSeconds{s}     -> once s seconds of unscaled time have passed
//   co_await NextFixedStep{}    -> right after the next physics step (not at time scale 0)
//   co_await Until{pred}        -> in the first routines phase where pred() is true
// Main thread only. A routine never outlives the World that runs it.
#pragma once

#include "platform/base/portable.h"
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, Scaled, Real, Fixed, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;  // for Scaled/Real: the clock value to reach
  float seconds = 0.0f;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    bool finished = false;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // no exceptions across a frame
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.promise().finished; }
  WaitState& Wait() { return handle_.promise().wait; }
  void Resume() {
    if (!Done()) handle_.resume();
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_{};
};

namespace detail {
template <WaitKind K>
struct Awaiter {
  float seconds = 0.0f;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    WaitState& w = h.promise().wait;
    w.kind = K;
    w.seconds = seconds;
    w.until = -1.0;  // filled in by the world when it first sees the wait
    w.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::Awaiter<WaitKind::Frame> {};
struct NextFixedStep : detail::Awaiter<WaitKind::Fixed> {};
struct Seconds : detail::Awaiter<WaitKind::Scaled> {
  explicit Seconds(float s) { seconds = s; }
};
struct RealSeconds : detail::Awaiter<WaitKind::Real> {
  explicit RealSeconds(float s) { seconds = s; }
};
struct Until : detail::Awaiter<WaitKind::Until> {
  explicit Until(std::function<bool()> p) { predicate = std::move(p); }
};

}  // namespace engine
