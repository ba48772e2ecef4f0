// Timed routines: C++20 coroutines owned by an attachment and resumed by the runtime's
// scheduler. Every wait resumes no earlier than the next frame, whatever the frame took.
//
//   Routine Fly() { co_await WaitGameSeconds(0.5); ...; co_await NextFrame(); ... }
//   Start(Fly());
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Coroutine.h"

namespace Engine {

using RoutineId = uint64_t;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr failure;
    std::string failureTrace;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  Handle Release() { return std::exchange(_handle, nullptr); }

 private:
  Handle _handle = nullptr;
};

// Waits `seconds` of game time; stands still while the time scale is 0. <= 0: the next frame.
struct WaitGameSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real (unscaled) time; resumes no earlier than the next frame.
struct WaitRealSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes right after the next fixed physics step; never while physics stands still.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Checked once per frame in the routine pass; resumes in the first frame it holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// A routine that waits `seconds` of game time and then calls `action` (if any).
Routine WaitThen(std::function<void()> action, double seconds);

}  // namespace Engine
