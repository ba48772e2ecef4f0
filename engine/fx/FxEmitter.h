// A particle effect on a node: play, pause, stop and restart, with the emitters below it as
// one effect. A homing burst sends burstCount particles to attractTo and reports each one's
// arrival on `arrived` (income and rewards pay per arrival). Headless the emitter is logical:
// its state, time and the arrival schedule are kept, no particle is simulated.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"

namespace Engine {

enum class FxState : uint8_t { Stopped, Playing, Paused };

class FxEmitter : public Attachment {
 public:
  float duration = 1;        // seconds of one cycle
  bool looping = false;      // a looping emitter starts a new cycle (and burst) at each end
  bool autoPlay = true;      // plays whenever it is switched on
  bool realTime = false;     // unscaled time instead of game time
  Ref<Node> attractTo;       // where a homing burst flies; empty: no homing burst
  int burstCount = 10;
  float flightTime = 0.8f;   // seconds from emission to the first arrival
  float arrivalGap = 0.05f;  // arrival i lands i x arrivalGap after the first
  Signal<int> arrived;       // the index of the particle that arrived, 0 to burstCount - 1

  ENGINE_FIELDS(duration, looping, autoPlay, realTime, attractTo, burstCount, flightTime, arrivalGap, arrived)

  // Each acts on this emitter and every switched-on emitter below its node.
  // Play: a stopped emitter starts a cycle at time 0 (emitting its burst); a paused one goes on.
  void Play();
  void Pause();
  // Ends the cycle; particles already flying still arrive.
  void Stop();
  // Time 0 and play, whatever the state; particles already flying still arrive.
  void Restart();

  FxState State() const { return _state; }
  bool Playing() const { return _state == FxState::Playing; }
  float Duration() const { return duration; }
  // Seconds into the current cycle.
  float Time() const;
  size_t PendingArrivals() const { return _pending.size(); }

  struct Arrival {
    Ref<FxEmitter> emitter;
    int index;
  };
  // Called by the Effects system: moves the cycle and the flying particles on (paused: nothing
  // moves) and appends the arrivals now due, in order.
  void Advance(int64_t gameNanos, int64_t realNanos, std::vector<Arrival>& due);

 protected:
  void OnCreated() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override { StopSelf(); }
  void OnDiscarded() override { _pending.clear(); }

 private:
  template <class F>
  void ForEffect(const char* what, F&& act);
  void PlaySelf();
  void StopSelf();
  void RestartSelf();
  void Emit();

  struct Flight {
    int64_t due;  // on the flight clock
    int index;
  };
  FxState _state = FxState::Stopped;
  int64_t _cycleNanos = 0;
  int64_t _flightClock = 0;  // runs whenever the emitter is not paused
  std::vector<Flight> _pending;
  bool _reportedNoTarget = false;
};

}  // namespace Engine
