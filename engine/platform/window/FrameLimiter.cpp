// Frame pacing on absolute deadlines.
#include "engine/platform/window/FrameLimiter.h"

#include <algorithm>

namespace Engine {

FrameLimiter::FrameLimiter(int framesPerSecond)
    : _period(1'000'000'000LL / (framesPerSecond > 0 ? framesPerSecond : 60)) {}

void FrameLimiter::Restart(int64_t now) {
  _next = now + _period;
  _started = true;
}

int64_t FrameLimiter::SleepAfterFrame(int64_t now) {
  if (!_started) Restart(now);
  if (now >= _next) {
    // late: keep the cadence when only this frame slipped, start afresh when it fell behind
    _next = now - _next >= _period ? now + _period : _next + _period;
    return 0;
  }
  const int64_t sleep = _next - now;
  _next += _period;
  return sleep;
}

int64_t CappedFrameNanos(int64_t elapsed) { return std::clamp<int64_t>(elapsed, 0, kMaxWindowFrameNanos); }

}  // namespace Engine
