// Logical emitters: cycle time, state, and a fixed arrival schedule per homing burst.
#include "engine/fx/FxEmitter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/fx/Effects.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
// Seconds from a float field, to the microsecond: 0.8f is 0.800000012 s, and that surplus
// would push an arrival due on a frame boundary into the next frame.
int64_t FieldNanos(float seconds) {
  return seconds > 0 ? std::llround(static_cast<double>(seconds) * 1e6) * 1000 : 0;
}
}  // namespace

void FxEmitter::OnCreated() { Effects::Of(Rt()).Add(*this); }

void FxEmitter::OnSwitchedOn() {
  if (autoPlay) PlaySelf();
}

float FxEmitter::Time() const { return static_cast<float>(NanosToSeconds(_cycleNanos)); }

template <class F>
void FxEmitter::ForEffect(const char* what, F&& act) {
  if (!Live()) {
    Rt().GetLog().Warning(fmt::format("FxEmitter on '{}' is switched off: {} ignored", GetNode().Path(), what));
    return;
  }
  std::vector<FxEmitter*> all;
  GetNode().FindAllBelow<FxEmitter>(all, Inactive::Skip);  // this node's emitters, then those below
  for (FxEmitter* e : all)
    if (e->Live()) act(*e);
}

void FxEmitter::Play() {
  ForEffect("Play", [](FxEmitter& e) { e.PlaySelf(); });
}

void FxEmitter::Pause() {
  ForEffect("Pause", [](FxEmitter& e) {
    if (e._state == FxState::Playing) e._state = FxState::Paused;
  });
}

void FxEmitter::Stop() {
  ForEffect("Stop", [](FxEmitter& e) { e.StopSelf(); });
}

void FxEmitter::Restart() {
  ForEffect("Restart", [](FxEmitter& e) { e.RestartSelf(); });
}

void FxEmitter::PlaySelf() {
  if (_state == FxState::Paused) {
    _state = FxState::Playing;
  } else if (_state == FxState::Stopped) {
    RestartSelf();
  }
}

void FxEmitter::StopSelf() {
  if (_state != FxState::Stopped && _stoppedAt < 0) _stoppedAt = _flightClock;
  _state = FxState::Stopped;
  _cycleNanos = 0;
}

void FxEmitter::RestartSelf() {
  _state = FxState::Playing;
  _cycleNanos = 0;
  _playedAt = _flightClock;
  _stoppedAt = -1;
  Emit();
}

void FxEmitter::Emit() {
  if (burstCount <= 0) return;
  if (!attractTo) {
    if (arrived.Count() > 0 && !_reportedNoTarget) {
      _reportedNoTarget = true;
      Rt().GetLog().Error(fmt::format("FxEmitter on '{}' reports arrivals but has no attractTo: its particles never arrive",
                                      GetNode().Path()));
    }
    return;
  }
  const int64_t first = _flightClock + FieldNanos(flightTime);
  const int64_t gap = FieldNanos(arrivalGap);
  for (int i = 0; i < burstCount; ++i) _pending.push_back({first + gap * i, i, _flightClock});
  // bursts of a restart may land between those of an earlier one
  std::stable_sort(_pending.begin(), _pending.end(), [](const Flight& a, const Flight& b) { return a.due < b.due; });
}

void FxEmitter::Advance(int64_t gameNanos, int64_t realNanos, std::vector<Arrival>& due) {
  if (_state == FxState::Paused) return;
  int64_t left = realTime ? realNanos : gameNanos;
  if (left <= 0) return;
  if (!(duration == _cycleOf)) {  // worked out again only when changed (every frame, for every emitter)
    _cycleOf = duration;
    _cycle = FieldNanos(duration);
  }
  const int64_t cycle = _cycle;
  // the cycle, wrapping (and emitting) at each end while looping
  while (_state == FxState::Playing && left > 0) {
    const int64_t step = std::min(left, std::max<int64_t>(0, cycle - _cycleNanos));
    _cycleNanos += step;
    _flightClock += step;
    left -= step;
    if (_cycleNanos < cycle) break;
    if (looping && cycle > 0) {
      _cycleNanos = 0;
      Emit();
    } else {
      StopSelf();
    }
  }
  _flightClock += left;
  size_t landed = 0;
  while (landed < _pending.size() && _pending[landed].due <= _flightClock) {
    due.push_back({this, _pending[landed].index});
    ++landed;
  }
  _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(landed));
}

}  // namespace Engine
