// TweenChain: tweens played one group after another, done when all of them are.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// Append starts a new group, Join adds to the last one; a group starts when every tween of
// the one before has ended. Parts wait, untouched, until their group starts (their start
// values are read then), and time left over when a group ends goes on into the next one.
// A part of duration 0 writes its end value when its group starts, not when it was made.
// Cancelling a part (or removing its node) cancels the chain: it never reports done.
class TweenChain {
 public:
  TweenChain() = default;

  TweenChain& Append(Tween part);
  TweenChain& Join(Tween part);
  TweenChain& AppendDelay(float seconds);
  TweenChain& OnDone(std::function<void()> done);
  // Drives every part by real time instead of game time.
  TweenChain& RealTime(bool on = true);

  // A chain waits until it is played.
  void Play();
  void Pause() { _handle.Pause(); }
  void Resume() { _handle.Resume(); }
  // Every part that has not ended jumps to its end (their OnDone run in order), then the chain's OnDone.
  void Finish() { _handle.Finish(); }
  void Cancel() { _handle.Cancel(); }
  // Every part back to its start value (last group first), then plays from the first group.
  void Restart() { _handle.Restart(); }

  bool Alive() const { return _handle.Alive(); }
  bool Running() const { return _handle.Running(); }
  Tween AsTween() const { return _handle; }

 private:
  friend class Tweens;
  explicit TweenChain(Tween handle) : _handle(std::move(handle)) {}
  void Add(Tween part, bool newGroup);

  Tween _handle;
};

}  // namespace Engine
