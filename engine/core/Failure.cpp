// Failure construction and description of caught exceptions.
#include "engine/core/Failure.h"

#include "engine/core/StackTrace.h"

namespace Engine {

Failure::Failure(const std::string& message) : std::runtime_error(message), _trace(CaptureStackTrace(2)) {}

// Rethrows the exception in flight so the catch clauses can sort it by type; without one, the bare
// throw calls std::terminate.
CaughtFailure DescribeCurrentException() {
  try {
    throw;
  } catch (const Failure& failure) {
    // Failure is caught before its base std::exception, which would otherwise take it and lose the
    // throw's trace.
    return {failure.what(), failure.Trace()};
  } catch (const std::exception& e) {
    return {e.what(), CaptureStackTrace(2)};
  } catch (...) {
    return {"unknown exception", CaptureStackTrace(2)};
  }
}

}  // namespace Engine
