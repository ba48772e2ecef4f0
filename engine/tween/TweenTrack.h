// TweenTrack: a prepared animation authored in a template, a list of steps on nodes'
// properties played as one timeline, forward or backward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Node;

// In files a value is a number or a list of 2 to 4 numbers; null or absent: none.
template <>
struct FieldCodec<TweenValue> {
  static void Read(const nlohmann::json& json, TweenValue& value, BuildContext& ctx);
  static void Copy(const TweenValue& from, TweenValue& to, CopyContext&) { to = from; }
};

struct TweenStep {
  ENGINE_FIELDS(target, property, from, to, duration, ease, delay, join, loops, loopMode)
  Ref<Node> target;  // empty: the track's own node
  std::string property = "localPosition";
  TweenValue from;  // empty: read when the track is first played
  TweenValue to;
  float duration = 0.5f;
  Ease ease = kDefaultEase;
  float delay = 0;
  bool join = false;  // starts with the previous step instead of after its group
  int loops = 1;      // passes of this step (at least 1)
  LoopMode loopMode = LoopMode::Restart;
};

// Each step drives one property of one node (a built-in one: "position", "localPosition",
// "rotation", "localRotation", "scale", or one registered in TweenProperties) from a start
// value to an end value. A step starts when the previous group has ended, or with the
// previous step when it joins it; its delay shifts it inside its group. Start values not
// written in the file are read when the track is first played or rewound (a later step of
// the same node and property starts where the earlier one ends); the steps are read once.
// Played forward, stepDone(i) fires as each step ends and doneForward once at the end;
// played backward, the steps come back in mirrored order, stepDone(i) fires as each step is
// back at its start and doneBackward once at the start. A track told to play toward the end
// it already stands at reports that end in the next tween pass.
class TweenTrack final : public Attachment {
 public:
  ENGINE_FIELDS(steps, autoPlay, realTime, discardWhenDone, doneForward, doneBackward, stepDone)
  std::vector<TweenStep> steps;
  bool autoPlay = false;         // plays forward at its first frame
  bool realTime = false;         // runs by real time (interfaces shown while the game is paused)
  bool discardWhenDone = false;  // the node discards itself once played forward to the end
  Signal<> doneForward;
  Signal<> doneBackward;
  Signal<int> stepDone;

  void PlayForward();
  void PlayBackward();
  // Back to the start, then forward.
  void Restart();
  // Back to the start at once, standing still; no signal.
  void Rewind();
  // Stands still where it is; PlayForward or PlayBackward go on from there.
  void Pause();

  bool Playing() const { return _playing; }
  bool Forward() const { return _forward; }
  float Time() const;
  float Duration() const;

 protected:
  void OnFirstFrame() override;

 private:
  friend class Tweens;

  struct Prepared {
    FoundProperty property;
    TweenValue from, to;  // quaternions for rotations
    int64_t begin = 0, end = 0, duration = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool valid = false;
    bool doneForward = false, doneBackward = false;
  };

  void Prepare();
  void PrepareStep(size_t i, std::vector<std::pair<std::pair<const Node*, std::string>, TweenValue>>& ends);
  Node* TargetOf(size_t i) const;
  void Play(bool forward);
  void Advance(int64_t step);
  void WriteStep(size_t i, int64_t time, bool forward);
  void FireSteps(bool forward);

  std::vector<Prepared> _prepared;
  int64_t _time = 0, _total = 0;
  uint64_t _serial = 0;  // bumped by every control call, so signal handlers can take over
  bool _prepareDone = false;
  bool _playing = false;
  bool _forward = true;
  bool _queued = false;  // in the tween system's list of tracks
};

}  // namespace Engine
