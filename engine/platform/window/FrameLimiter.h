// Paces a window's frames to a fixed rate on a steady cadence: frame k is due at start +
// k periods, so oversleeping one frame does not push the next ones back. A frame that runs
// more than a period late starts a new cadence instead of a burst of catch-up frames.
#pragma once

#include <cstdint>

namespace Engine {

class FrameLimiter {
 public:
  explicit FrameLimiter(int framesPerSecond = 60);

  int64_t PeriodNanos() const { return _period; }
  // Starts the cadence: the next frame is due one period after `now` (also after a pause).
  void Restart(int64_t now);
  // A frame's work ended at `now`: the nanoseconds to wait before the next frame starts.
  int64_t SleepAfterFrame(int64_t now);

 private:
  int64_t _period;
  int64_t _next = 0;
  bool _started = false;
};

// The raw time handed to a frame: what passed since the last one, at most a tenth of a
// second (a stall, a breakpoint or a dragged window must not jump the game).
inline constexpr int64_t kMaxWindowFrameNanos = 100'000'000;
int64_t CappedFrameNanos(int64_t elapsed);

}  // namespace Engine
