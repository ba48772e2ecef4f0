// The clock: physics step accounting, time scale, and dates from the virtual wall clock.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Rng.h"

namespace {

using Engine::Clock;

TEST(Clock, PhysicsStepsPerFrame) {
  struct Case {
    double frameSeconds;
    double step;
    int expectedSteps;  // over 60 frames
  };
  const Case cases[] = {
      {1.0 / 60, 0.02, 50},   // 1 s of frames at the default step
      {0.04, 0.02, 120},      // two steps a frame
      {0.5, 0.02, 300},       // capped at 0.1 s of game time per frame: 5 steps each
      {1.0 / 60, 0, 0},       // a step of 0 stops physics
      {1.0 / 60, -1, 0},
      {0.1, 0.01, 480},       // 10 steps due per frame: at most 8 run, the rest is dropped
  };
  for (const auto& c : cases) {
    Clock clock;
    clock.SetPhysicsStep(c.step);
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
      clock.BeginFrame(Engine::SecondsToNanos(c.frameSeconds));
      steps += clock.TakePhysicsSteps();
    }
    EXPECT_EQ(steps, c.expectedSteps) << c.frameSeconds << " / " << c.step;
  }
}

TEST(Clock, TimeScaleZeroStopsGameTimeButNotRealTime) {
  Clock clock;
  clock.SetTimeScale(0);
  clock.BeginFrame(Engine::SecondsToNanos(0.5));
  EXPECT_EQ(clock.Time(), 0);
  EXPECT_EQ(clock.Dt(), 0);
  EXPECT_EQ(clock.RealTime(), 0.5);
  EXPECT_EQ(clock.TakePhysicsSteps(), 0);
}

TEST(Clock, VirtualWallClockGivesDatesAndTicks) {
  Clock clock;
  // 2026-03-01 12:30:00 UTC, shown at UTC+2
  clock.SetWallClock(Engine::WallClockMode::Virtual, (Engine::DaysFromCivil(2026, 3, 1) * 86400 + 45000) * Engine::kNanosPerSecond,
                     120);
  const auto t = clock.NowLocal();
  EXPECT_EQ(t, (Engine::LocalDateTime{2026, 3, 1, 14, 30, 0, 0}));
  clock.AdvanceWallClock(2.5 * 3600);
  EXPECT_EQ(clock.NowLocal().hour, 17);
  EXPECT_EQ(clock.NowLocal().minute, 0);
  // ticks since year 1 of 1970-01-01 00:00 local
  Clock epoch;
  epoch.SetWallClock(Engine::WallClockMode::Virtual, 0, 0);
  EXPECT_EQ(epoch.TicksSinceYear1(), 621355968000000000LL);
}

TEST(Clock, CivilDatesRoundTrip) {
  for (int64_t days : {-1LL, 0LL, 59LL, 365LL * 30 + 7, 20000LL}) {
    const auto t = Engine::CivilFromUnixNanos(days * 86400 * Engine::kNanosPerSecond);
    EXPECT_EQ(Engine::DaysFromCivil(t.year, t.month, t.day), days);
  }
}

TEST(Rng, SameSeedSameSequenceAndRangesHold) {
  Engine::Rng a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.IntIn(-3, 4);
    EXPECT_EQ(x, b.IntIn(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    differs = differs || c.IntIn(-3, 4) != x;
    const double r = a.RealIn(0, 100);
    EXPECT_EQ(r, b.RealIn(0, 100));
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 100);
    c.RealIn(0, 100);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.IntIn(5, 5), 5);
  EXPECT_NEAR(Engine::Length(a.UnitVector()), 1, 1e-5);
}

}  // namespace
