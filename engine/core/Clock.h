// The game clock in integer nanoseconds: game time (scaled, 0 stops it), real time,
// the fixed physics step, the frame count, and the wall clock that dates are read from.
// Headless runs drive the wall clock virtually from a fixed epoch, so dates replay exactly.
#pragma once

#include <cstdint>

namespace Engine {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

constexpr int64_t SecondsToNanos(double seconds) {
  return static_cast<int64_t>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double NanosToSeconds(int64_t nanos) { return static_cast<double>(nanos) * 1e-9; }

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int year, int month, int day);
LocalDateTime CivilFromUnixNanos(int64_t unixNanos);

enum class WallClockMode { Virtual, Host };

class Clock {
 public:
  static constexpr int64_t kDefaultPhysicsStep = 20'000'000;  // 0.02 s
  static constexpr int64_t kMaxFrameStep = 100'000'000;      // a frame's game step is capped at 0.1 s
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  // game time
  double Time() const { return NanosToSeconds(_gameNanos); }
  int64_t GameNanos() const { return _gameNanos; }
  float Dt() const { return static_cast<float>(NanosToSeconds(_dtNanos)); }
  int64_t DtNanos() const { return _dtNanos; }
  // real (unscaled, monotonic) time
  double RealTime() const { return NanosToSeconds(_realNanos); }
  int64_t RealNanos() const { return _realNanos; }
  float RealDt() const { return static_cast<float>(NanosToSeconds(_realDtNanos)); }
  int64_t RealDtNanos() const { return _realDtNanos; }
  uint64_t Frame() const { return _frame; }

  void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
  double TimeScale() const { return _timeScale; }

  // <= 0 stops physics: no steps run at all.
  void SetPhysicsStep(double seconds) { _physicsStepNanos = seconds > 0 ? SecondsToNanos(seconds) : 0; }
  double PhysicsStep() const { return NanosToSeconds(_physicsStepNanos); }
  int64_t PhysicsStepNanos() const { return _physicsStepNanos; }
  uint64_t PhysicsStepCount() const { return _physicsSteps; }

  // wall clock
  void SetWallClock(WallClockMode mode, int64_t epochUnixNanos, int utcOffsetMinutes);
  WallClockMode WallMode() const { return _wallMode; }
  int64_t UnixNanos() const;
  int UtcOffsetMinutes() const { return _utcOffsetMinutes; }
  LocalDateTime NowLocal() const;
  // 100 ns ticks of local time since 0001-01-01 00:00.
  int64_t TicksSinceYear1() const;
  // Moves a virtual wall clock on its own ("away for 2 h 30 min"); nothing in host mode.
  void AdvanceWallClock(double seconds);

  // Called by the runtime at the start of a frame with the raw (unscaled) frame time.
  void BeginFrame(int64_t rawNanos);
  // How many physics steps this frame runs (at most 8; the rest of the time is dropped).
  int TakePhysicsSteps();
  void CountPhysicsStep() { ++_physicsSteps; }

 private:
  int64_t _gameNanos = 0, _dtNanos = 0;
  int64_t _realNanos = 0, _realDtNanos = 0;
  uint64_t _frame = 0;
  double _timeScale = 1.0;
  int64_t _physicsStepNanos = kDefaultPhysicsStep;
  int64_t _physicsAccumulator = 0;
  uint64_t _physicsSteps = 0;
  WallClockMode _wallMode = WallClockMode::Virtual;
  int64_t _epochUnixNanos = 1'767'225'600LL * kNanosPerSecond;  // 2026-01-01 00:00 UTC
  int64_t _wallShiftNanos = 0;
  int _utcOffsetMinutes = 0;
};

}  // namespace Engine
