// Frame pacing: sleeps fill each frame to its period on a fixed cadence, a slightly late
// frame keeps the cadence, a stall starts a new one, and the frame time handed on is capped.
#include <gtest/gtest.h>

#include "engine/platform/window/FrameLimiter.h"

namespace {

using Engine::FrameLimiter;

constexpr int64_t kMs = 1'000'000;

TEST(FrameLimiter, SleepsToTheNextDeadlineOnAFixedCadence) {
  FrameLimiter limiter(50);  // 20 ms frames
  ASSERT_EQ(limiter.PeriodNanos(), 20 * kMs);
  limiter.Restart(0);
  struct Case {
    int64_t workEndsAt;
    int64_t sleep;
  };
  const Case frames[] = {
      {5 * kMs, 15 * kMs},   // frame 1 due at 20 ms
      {21 * kMs, 19 * kMs},  // overslept by 1 ms: frame 2 still due at 40 ms
      {59 * kMs, 1 * kMs},   // due at 60
      {75 * kMs, 5 * kMs},   // due at 80
      {115 * kMs, 0},        // 15 ms late for 100: no sleep, the cadence stays (next at 120)
      {121 * kMs, 0},        // 1 ms late: next at 140
      {125 * kMs, 15 * kMs},
      {230 * kMs, 0},        // a stall of 70 ms past 160: a new cadence, next due at 250
      {240 * kMs, 10 * kMs},
  };
  for (const auto& f : frames) EXPECT_EQ(limiter.SleepAfterFrame(f.workEndsAt), f.sleep) << f.workEndsAt / kMs << " ms";
}

TEST(FrameLimiter, StartsItsCadenceOnTheFirstFrameAndAfterARestart) {
  FrameLimiter limiter;  // 60 per second
  EXPECT_EQ(limiter.PeriodNanos(), 16'666'666);
  EXPECT_EQ(limiter.SleepAfterFrame(1000 * kMs), 16'666'666);  // not started: due one period on
  limiter.Restart(5000 * kMs);                                  // back from a pause
  EXPECT_EQ(limiter.SleepAfterFrame(5004 * kMs), 16'666'666 - 4 * kMs);
  EXPECT_EQ(FrameLimiter(0).PeriodNanos(), 16'666'666);  // a bad rate falls back to 60
}

TEST(FrameLimiter, FrameTimeIsCappedAtATenthOfASecond) {
  EXPECT_EQ(Engine::CappedFrameNanos(16 * kMs), 16 * kMs);
  EXPECT_EQ(Engine::CappedFrameNanos(100 * kMs), 100 * kMs);
  EXPECT_EQ(Engine::CappedFrameNanos(5000 * kMs), 100 * kMs);
  EXPECT_EQ(Engine::CappedFrameNanos(-3), 0);  // a clock that went back
}

}  // namespace
