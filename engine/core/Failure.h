// Failure: the engine's exception, carrying the stack trace of the throw; and the guards
// that catch failures at every engine-to-game boundary, log them with context and go on.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message);
  const std::string& Trace() const { return _trace; }

 private:
  std::string _trace;
};

// What a guard caught: the message and a trace (the throw's for a Failure, the catch site's otherwise).
struct CaughtFailure {
  std::string message;
  std::string trace;
  // The message on its own line followed by the frames, for lines that end in a stack trace.
  std::string MessageAndTrace() const { return "\n" + message + "\n" + trace; }
};

// Describes the exception being handled; call only inside a catch block.
CaughtFailure DescribeCurrentException();

// Runs fn; returns true when it finished, false when it threw (the failure is described in *caught).
template <class F>
bool TryRun(F&& fn, CaughtFailure* caught) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    if (caught) *caught = DescribeCurrentException();
    return false;
  }
}

// Runs fn; a failure is logged as one error line "<context>: <message>" followed by the trace.
// The context is only built when something failed, so guards cost nothing on the good path.
template <class F, class C>
bool GuardedWith(C&& context, F&& fn) {
  CaughtFailure caught;
  if (TryRun(std::forward<F>(fn), &caught)) return true;
  CurrentLog().Error(std::string(std::forward<C>(context)()) + ": " + caught.message + "\n" + caught.trace);
  return false;
}

template <class F>
bool Guarded(std::string_view context, F&& fn) {
  return GuardedWith([context] { return std::string(context); }, std::forward<F>(fn));
}

}  // namespace Engine
