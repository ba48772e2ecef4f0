// The stored state of one tween inside the Tweens system (not for callers: they hold a Tween).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

// How the value moves between its ends.
enum class TweenMotion : uint8_t {
  Lerp,   // each number from start to end
  Slerp,  // quaternions, the shortest way
  Jump,   // a lerp of the position plus `jumps` arcs of height `power`
  Shake,  // precomputed offsets around the start value, back to it at the end
  Wait,   // nothing but time (a chain's pause)
  Chain,  // drives its parts
};

// Where the value goes.
enum class TweenWriter : uint8_t {
  None,
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  LocalScale,
  Euler,
  LocalEuler,
  Rotation,
  LocalRotation,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Property,
  FloatSetter,
  Vec3Setter,
  ColorSetter,
};

enum class SlotState : uint8_t {
  Free,
  Live,
  PartDone,  // a chain part that has completed; kept so the chain can restart it
  Ended,     // waiting for the end of the pass to be freed
};

struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;
};

struct ChainGroups {
  std::vector<std::vector<TweenId>> groups;
  size_t current = 0;
};

struct TweenSlot {
  uint32_t index = 0;  // its own place in the system's list
  uint32_t generation = 0;
  SlotState state = SlotState::Free;
  TweenMotion motion = TweenMotion::Lerp;
  TweenWriter writer = TweenWriter::None;
  TweenChannel channel = TweenChannel::None;
  uint8_t axis = 0;
  bool bound = false;           // has a target node
  bool owned = false;           // ends with its owner attachment
  bool realTime = false;
  bool started = false;         // start value read
  bool paused = false;
  bool backward = false;
  bool held = false;            // a chain part: the chain drives it
  bool instantWritten = false;  // duration 0: written when made, done at the next pass
  bool fromGiven = false;       // the start value came with the tween
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = kDefaultEase;
  EaseShape shape;
  int loops = 1;  // -1: for ever
  int jumps = 1;
  float power = 0;
  int64_t delay = 0, delayLeft = 0, duration = 0, elapsed = 0;
  Ref<Node> target;
  Ref<Attachment> owner;
  TweenValue from, to;  // quaternions (x, y, z, w) for Slerp
  TweenMath::SlerpPath turn;  // Slerp: the way from `from` to `to`, made when either changes
  std::vector<Vec3> shake;
  int64_t passHint = 0;  // the pass `elapsed` fell in last time (saves a division a frame)
  // the per-frame members above, the rest below
  std::function<void()> onStep;
  std::function<void(float)> setFloat;
  std::function<void(const Vec3&)> setVec3;
  std::function<void(const Color&)> setColor;
  std::function<void()> onDone, onRewound;
  FoundProperty property;
  TweenId chain;  // the chain holding this part (held)
  std::unique_ptr<ChainGroups> parts;

  bool Finite() const { return loops >= 0; }
  // Its node or its owner is gone: it ends without a word.
  bool Orphaned() const { return (bound && !target) || (owned && !owner); }
  // The whole timeline of all passes, in nanoseconds; -1 for ever.
  int64_t Total() const {
    if (duration <= 0) return 0;
    return loops < 0 ? -1 : duration * loops;
  }
};

// Slots in chunks of 256: a slot never moves once made (callbacks make tweens while others
// are being advanced), and neighbours share cache lines.
class TweenSlotPool {
 public:
  static constexpr uint32_t kChunk = 256;
  TweenSlot& operator[](uint32_t i) { return _chunks[i / kChunk][i % kChunk]; }
  const TweenSlot& operator[](uint32_t i) const { return _chunks[i / kChunk][i % kChunk]; }
  uint32_t Size() const { return _size; }
  uint32_t Add() {
    if (_size == _chunks.size() * kChunk) _chunks.push_back(std::make_unique<TweenSlot[]>(kChunk));
    return _size++;
  }

 private:
  std::vector<std::unique_ptr<TweenSlot[]>> _chunks;
  uint32_t _size = 0;
};

}  // namespace Engine
