// Clock: frame stepping, physics step accounting and civil dates.
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>

namespace Engine {

// Converts between dates and day counts, and moves game, real and wall time on in whole
// nanoseconds. BeginFrame takes the raw frame time and feeds the physics accumulator, which
// TakePhysicsSteps then spends, so it has to run first in each frame. A virtual wall clock is
// built from the same real time, while host mode asks the system.
int64_t DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil
  const int y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first: -1 gives era -1 and year
  // 399 within it.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March as 0 to February as 11, which puts the leap day at the end of the
  // year.
  const unsigned mp = static_cast<unsigned>(month + (month > 2 ? -3 : 9));
  // The fraction gives the days before a month: April is 1, and (153 + 2) / 5 = 31.
  const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(day) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + static_cast<int64_t>(doe) - 719468;
}

LocalDateTime CivilFromUnixNanos(int64_t unixNanos) {
  const int64_t nanosPerDay = 86400 * kNanosPerSecond;
  int64_t days = unixNanos / nanosPerDay;
  int64_t rest = unixNanos % nanosPerDay;
  // Times before 1970 leave a negative remainder. One nanosecond before the epoch becomes day -1
  // at 23:59:59.999.
  if (rest < 0) {
    rest += nanosPerDay;
    --days;
  }
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing. Day 146096, the last of an era, gives year
  // 399, where a plain division by 365 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the next civil year, as the counted year starts in March.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  const int64_t secondsOfDay = rest / kNanosPerSecond;
  t.hour = static_cast<int>(secondsOfDay / 3600);
  t.minute = static_cast<int>(secondsOfDay / 60 % 60);
  t.second = static_cast<int>(secondsOfDay % 60);
  t.millisecond = static_cast<int>(rest % kNanosPerSecond / 1'000'000);
  return t;
}

void Clock::SetWallClock(WallClockMode mode, int64_t epochUnixNanos, int utcOffsetMinutes) {
  _wallMode = mode;
  _epochUnixNanos = epochUnixNanos;
  _utcOffsetMinutes = utcOffsetMinutes;
}

int64_t Clock::UnixNanos() const {
  if (_wallMode == WallClockMode::Host) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  // Built on real time, so neither the time scale nor the frame cap slows the dates.
  return _epochUnixNanos + _realNanos + _wallShiftNanos;
}

LocalDateTime Clock::NowLocal() const {
  return CivilFromUnixNanos(UnixNanos() + static_cast<int64_t>(_utcOffsetMinutes) * 60 * kNanosPerSecond);
}

int64_t Clock::TicksSinceYear1() const {
  constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
  const int64_t localNanos = UnixNanos() + static_cast<int64_t>(_utcOffsetMinutes) * 60 * kNanosPerSecond;
  return kUnixEpochTicks + localNanos / 100;
}

void Clock::AdvanceWallClock(double seconds) {
  if (_wallMode == WallClockMode::Virtual) _wallShiftNanos += SecondsToNanos(seconds);
}

void Clock::BeginFrame(int64_t rawNanos) {
  rawNanos = std::max<int64_t>(rawNanos, 0);
  ++_frame;
  _realDtNanos = rawNanos;
  _realNanos += rawNanos;
  // After a 250 ms frame real time moves by 250 ms, but game time by at most 100 ms before
  // scaling.
  const int64_t capped = std::min(rawNanos, kMaxFrameStep);
  // At scale 1 the integer is kept as it is; otherwise the product is rounded to the nearest
  // nanosecond.
  _dtNanos = _timeScale == 1.0 ? capped : static_cast<int64_t>(static_cast<double>(capped) * _timeScale + 0.5);
  _gameNanos += _dtNanos;
  // Nothing is saved up while physics is off, so turning it on does not set off a burst of steps.
  if (_physicsStepNanos > 0) _physicsAccumulator += _dtNanos;
}

int Clock::TakePhysicsSteps() {
  if (_physicsStepNanos <= 0) {
    _physicsAccumulator = 0;
    return 0;
  }
  int steps = 0;
  // 50 ms at a 20 ms step gives 2 steps, and the 10 ms left over wait for the next frame.
  while (_physicsAccumulator >= _physicsStepNanos && steps < kMaxPhysicsStepsPerFrame) {
    _physicsAccumulator -= _physicsStepNanos;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame && _physicsAccumulator >= _physicsStepNanos) {
    // Only the part below one step is kept: 95 ms at a 10 ms step runs 8 steps, leaves 15 ms and
    // keeps 5.
    _physicsAccumulator %= _physicsStepNanos;  // drop what 8 steps could not use
  }
  return steps;
}

}  // namespace Engine
