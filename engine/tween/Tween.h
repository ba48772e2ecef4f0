// Tween: a checked handle to one running tween, with its set-up chain and its controls.
// A handle outlives what it names: once the tween has ended (done, cancelled, its node
// removed) or the game is gone, every call is a no-op and the queries answer "not running".
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Attachment;
class Node;
class Tweens;
struct TweenSlot;

// How a tween with more than one loop goes on after each pass:
// Restart jumps back to the start value, Yoyo plays the pass backwards (a round trip is two
// loops), Incremental starts the next pass where the last one ended (each adds the same change).
enum class LoopMode : uint8_t { Restart, Yoyo, Incremental };
ENGINE_ENUM(LoopMode, Restart, Yoyo, Incremental)

enum class Space : uint8_t { World, Local };
enum class Axis : uint8_t { X, Y, Z };
// Shortest: the rotation turns the short way to the target orientation.
// Euler: the euler angles themselves are interpolated, so 0 -> 360 is a full turn.
enum class Turn : uint8_t { Shortest, Euler };

class Tween {
 public:
  Tween() = default;  // an empty handle

  // set-up (chainable)
  Tween& Ease(Engine::Ease ease);
  Tween& Ease(Engine::Ease ease, EaseShape shape);
  // count passes in all (1: once; -1: for ever). A yoyo round trip is two passes.
  Tween& Loops(int count, LoopMode mode = LoopMode::Restart);
  // Seconds before the first pass (again after Restart).
  Tween& Delay(float seconds);
  // Also cancelled, without callbacks, when this attachment is removed (callbacks that use it stay safe).
  Tween& Owner(Attachment& owner);
  // Real (unscaled) time instead of game time: runs while the game is paused.
  Tween& RealTime(bool on = true);
  // After every write of the value.
  Tween& OnStep(std::function<void()> step);
  // When the last pass ends (never for a tween that loops for ever), and on Finish.
  Tween& OnDone(std::function<void()> done);
  // When a tween played backwards reaches its start; it then waits there, paused.
  Tween& OnRewound(std::function<void()> rewound);

  // control
  void Pause();
  void Resume();
  // Jumps to the end value, runs OnStep and OnDone, and ends the tween.
  void Finish();
  // Ends the tween where it is; no callback runs.
  void Cancel();
  // Back to the start value now, then plays forward again (the delay included).
  void Restart();
  void PlayForward();
  void PlayBackward();
  // Starts again from the current value toward a new end, over a new duration (a running
  // move that gets more distance to go).
  void ExtendEnd(const TweenValue& newEnd, float newDuration);

  // queries
  bool Alive() const;    // not ended yet (it may be paused or waiting at its start)
  bool Running() const;  // alive, not paused and not waiting for its turn in a chain
  TweenValue End() const;  // the end value (euler angles for rotations); empty when ended
  float Duration() const;
  TweenChannel Channel() const;
  Node* Target() const;

  friend bool operator==(const Tween& a, const Tween& b) {
    return a._system == b._system && a._slot == b._slot && a._generation == b._generation;
  }

 private:
  friend class Tweens;
  friend class TweenChain;
  Tween(Tweens& system, uint32_t slot, uint32_t generation);
  TweenSlot* Slot() const;

  Ref<Tweens> _system;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace Engine
