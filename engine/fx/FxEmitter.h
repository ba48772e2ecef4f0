// A particle effect on a node: play, pause, stop, restart (the emitters below it as one effect);
// a homing burst reports each particle's arrival at attractTo on `arrived`. Headless it is
// logical (no particle simulated); VisibleParticles works out what is drawn from its clocks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// One particle as drawn: a camera-facing square of `size` world units at `position`.
struct FxParticle {
  Vec3 position;
  float size = 0;
  Color color;
};

enum class FxState : uint8_t { Stopped, Playing, Paused };

class FxEmitter final : public Attachment {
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

  // What is drawn (engine/fx/README.md). Homing particles take the start size and colour.
  int emitBurst = 0;         // particles thrown at the start of every cycle
  float emitRate = 0;        // particles a second while playing
  float lifetime = 1;        // seconds a thrown particle lives
  float startSpeed = 2;      // world units a second
  float spread = 30;         // degrees off the node's up axis (180: every way)
  float gravity = 0;         // world units a second squared, downwards
  float startSize = 0.2f;    // world units
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  Handle<Sprite> sprite;     // empty: a soft round dot
  int seed = 0;              // 0: from the emitter's creation
  int maxParticles = 500;    // at most this many thrown particles are shown at once

  ENGINE_FIELDS(duration, looping, autoPlay, realTime, attractTo, burstCount, flightTime, arrivalGap, arrived,
                emitBurst, emitRate, lifetime, startSpeed, spread, gravity, startSize, endSize, startColor, endColor,
                sprite, seed, maxParticles)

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

  // The particles to draw now, appended in world space: the thrown ones (burst and rate),
  // which live out their lifetime after the emitter stops, and the homing ones on their way
  // from the emitter to attractTo (an interface element: its screen point at the emitter's
  // depth through the main camera). Stateless: the emitter's clocks and seed decide it all.
  void VisibleParticles(std::vector<FxParticle>& out) const;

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
    int64_t due;    // on the flight clock
    int index;
    int64_t start;  // the emission, on the flight clock
  };
  void AddThrown(std::vector<FxParticle>& out) const;
  void AddHoming(std::vector<FxParticle>& out) const;
  FxState _state = FxState::Stopped;
  int64_t _cycleNanos = 0;
  float _cycleOf = 0;        // the duration _cycle was worked out for (a field: it may change)
  int64_t _cycle = 0;
  int64_t _flightClock = 0;  // runs whenever the emitter is not paused
  int64_t _playedAt = -1;    // the last start from time 0, on the flight clock; -1: never played
  int64_t _stoppedAt = -1;   // when that play stopped, on the flight clock; -1: still playing
  std::vector<Flight> _pending;
  bool _reportedNoTarget = false;
};

}  // namespace Engine
