// Tracks: a timeline in nanoseconds over the prepared steps; each advance writes the steps the
// playhead crossed (in step order forward, reversed backward) and then reports what ended.
#include "engine/tween/TweenTrack.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Failure.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// Reads tween values from JSON and plays a track's steps as one timeline. The first play or rewind
// makes Prepare lay the steps out in time and fix their start and end values; Play then queues the
// track with the Tweens system, whose pass calls Advance. Advance moves the playhead, has
// WriteStep set the properties and FireSteps report the steps, and emits the signal for an end it
// reached. A control call made from a signal handler changes _serial, which tells the code that
// emitted the signal to stop.
void FieldCodec<TweenValue>::Read(const nlohmann::json& json, TweenValue& value, BuildContext& ctx) {
  if (json.is_null()) {
    value = {};
    return;
  }
  if (json.is_number()) {
    value = TweenValue(json.get<float>());
    return;
  }
  if (json.is_array() && !json.empty() && json.size() <= 4) {
    // Filled apart from `value`, so a bad element leaves the old value whole. [1, 2] gives v = {1,
    // 2, 0, 0} and count 2.
    TweenValue read;
    for (size_t i = 0; i < json.size(); ++i) {
      if (!json[i].is_number()) {
        ctx.Error("expected numbers, got " + std::string(Json::KindName(json[i])) + " at " + std::to_string(i));
        return;
      }
      read.v[i] = json[i].get<float>();
    }
    read.count = static_cast<uint8_t>(json.size());
    value = read;
    return;
  }
  ctx.Error("expected a number or a list of 2 to 4 numbers, got " + std::string(Json::KindName(json)));
}

namespace {
int64_t Nanos(float seconds) { return TweenMath::DurationNanos(seconds); }
}  // namespace

// A target that was set but has been removed gives null, while one that was not set gives the
// track's own node; a step does not fall back to moving another node than its own.
Node* TweenTrack::TargetOf(size_t i) const {
  const Ref<Node>& target = steps[i].target;
  if (target) return target.Get();
  return target.Expired() ? nullptr : &GetNode();
}

// Lays the steps out once, in groups. With A lasting 0.5 s, B joining it with delay 0.2 s and
// duration 0.5 s, and C not joining, A takes 0 to 0.5, B 0.2 to 0.7, and C begins at 0.7, the
// latest end so far.
void TweenTrack::Prepare() {
  if (_prepareDone) return;
  _prepareDone = true;
  _prepared.assign(steps.size(), Prepared{});
  int64_t groupBegin = 0, groupEnd = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const TweenStep& step = steps[i];
    Prepared& p = _prepared[i];
    if (i == 0 || !step.join) groupBegin = groupEnd;
    p.duration = Nanos(step.duration);
    p.loops = std::max(step.loops, 1);
    p.loopMode = step.loopMode;
    p.ease = step.ease;
    p.begin = groupBegin + Nanos(step.delay);
    p.end = p.begin + p.duration * p.loops;
    groupEnd = std::max(groupEnd, p.end);
  }
  _total = groupEnd;
  std::vector<std::pair<std::pair<const Node*, std::string>, TweenValue>> ends;
  for (size_t i = 0; i < steps.size(); ++i) PrepareStep(i, ends);
}

// Resolves one step's property and its two ends. A failure is logged and leaves `valid` false:
// WriteStep then skips the step, but its time still counts in the timeline and stepDone still
// reports it.
void TweenTrack::PrepareStep(size_t i, std::vector<std::pair<std::pair<const Node*, std::string>, TweenValue>>& ends) {
  const TweenStep& step = steps[i];
  Prepared& p = _prepared[i];
  auto fail = [&](const std::string& why) {
    Rt().GetLog().Error(fmt::format("TweenTrack on '{}': step {} ('{}'): {}", GetNode().Path(), i, step.property, why));
  };
  Node* node = TargetOf(i);
  if (!node) return fail("its target node is gone");
  p.property = TweenProperties::Global().Find(step.property);
  if (!p.property) return fail("no such tween property");
  const TweenProperty& property = *p.property.property;
  const std::string need = std::to_string(ValueCount(property.kind));
  if (!TweenMath::FitToProperty(property, step.to, p.to)) return fail("'to' needs " + need + " numbers");
  const std::pair<const Node*, std::string> key{node, step.property};
  // Searched from the back, so the nearest earlier step counts: after steps ending at 1 and then
  // at 3, a third without `from` starts at 3.
  auto earlier = std::find_if(ends.rbegin(), ends.rend(), [&](const auto& e) { return e.first == key; });
  if (!step.from.Empty()) {
    if (!TweenMath::FitToProperty(property, step.from, p.from)) return fail("'from' needs " + need + " numbers");
  } else if (earlier != ends.rend()) {
    p.from = earlier->second;  // starts where the earlier step of this value ends
  } else {
    TweenValue read;
    bool ok = false;
    Guarded("reading a track's start value", [&] { ok = property.get(*node, p.property.argument, read); });
    if (!ok) return fail("the node '" + node->Path() + "' has no such value");
    TweenMath::FitToProperty(property, read, p.from);
  }
  ends.emplace_back(key, p.to);
  p.valid = true;
}

void TweenTrack::WriteStep(size_t i, int64_t time, bool forward) {
  Prepared& p = _prepared[i];
  Node* node = TargetOf(i);
  if (!p.valid || !node) return;
  const TweenProperty& property = *p.property.property;
  const bool rotation = property.kind == TweenValueKind::Rotation;
  TweenValue v;
  if (p.duration == 0) {
    // A step without length has no inside, so at its own instant the direction decides: reaching 1
    // s forward writes `to`, coming back to it writes `from`.
    const bool reached = time > p.begin || (time == p.begin && forward);
    v = reached ? p.to : p.from;
  } else {
    // A playhead beyond the step is pulled to its edge: for a step from 1 s to 2 s, time 2.4 s
    // gives 1 s, the step's end.
    const int64_t local = std::clamp<int64_t>(time - p.begin, 0, p.end - p.begin);
    const TweenMath::PassPoint at = TweenMath::PassAt(local, p.duration, p.loops, p.loopMode);
    const float e = Evaluate(p.ease, at.time);
    if (rotation) {
      const Quat a = TweenMath::QuatOf(p.from), b = TweenMath::QuatOf(p.to);
      Quat q = TweenMath::Slerp(a, b, e);
      if (at.increments != 0) q = (TweenMath::RepeatTurn(a, b, at.increments) * q).Normalized();
      v = TweenMath::QuatValue(q);
    } else {
      v = TweenMath::Lerp(p.from, p.to, e, at.increments);
    }
  }
  if (rotation) v = TweenValue(TweenMath::QuatOf(v).ToEuler());
  bool ok = false;
  const bool ran = GuardedWith([&] { return fmt::format("TweenTrack on '{}': step {}", GetNode().Path(), i); },
                               [&] { ok = property.set(*node, p.property.argument, v); });
  if (ran && !ok) {
    Rt().GetLog().Error(fmt::format("TweenTrack on '{}': step {} ('{}'): the node '{}' has no such value",
                                    GetNode().Path(), i, steps[i].property, node->Path()));
  }
  if (!ran || !ok) p.valid = false;  // one line, not one a frame
}

void TweenTrack::Play(bool forward) {
  Prepare();
  if (_playing && _forward == forward) return;  // already on its way: nothing is reported twice
  ++_serial;
  _forward = forward;
  _playing = true;
  // steps already behind the playhead in this direction count as reported
  for (Prepared& p : _prepared) {
    // The comparison is strict, so a step that ends right at the playhead is still reported in the
    // next pass.
    if (forward) {
      p.doneForward = p.end < _time;
    } else {
      p.doneBackward = p.begin > _time;
    }
  }
  Tweens::Of(Rt()).PlayTrack(*this);
}

void TweenTrack::PlayForward() { Play(true); }
void TweenTrack::PlayBackward() { Play(false); }

// Steps are written as if played backward, so those of duration 0 show `from` too. With steps 0 to
// 1 and 1 to 3 on one value, the node gets 1 first and then 0.
void TweenTrack::Rewind() {
  Prepare();
  ++_serial;
  _playing = false;
  _time = 0;
  for (size_t i = _prepared.size(); i-- > 0;) WriteStep(i, 0, false);  // the first step of a value writes last
}

void TweenTrack::Restart() {
  Rewind();
  Play(true);
}

void TweenTrack::Pause() {
  ++_serial;
  _playing = false;
}

void TweenTrack::OnFirstFrame() {
  if (autoPlay) PlayForward();
}

float TweenTrack::Time() const { return static_cast<float>(NanosToSeconds(_time)); }

float TweenTrack::Duration() const {
  if (_prepareDone) return static_cast<float>(NanosToSeconds(_total));
  int64_t groupBegin = 0, groupEnd = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i == 0 || !steps[i].join) groupBegin = groupEnd;
    groupEnd = std::max(groupEnd, groupBegin + Nanos(steps[i].delay) + Nanos(steps[i].duration) * std::max(steps[i].loops, 1));
  }
  return static_cast<float>(NanosToSeconds(groupEnd));
}

void TweenTrack::Advance(int64_t step) {
  if (!_playing) return;
  const uint64_t serial = _serial;
  const int64_t before = _time;
  _time = _forward ? std::min(_total, _time + step) : std::max<int64_t>(0, _time - step);
  const int64_t lo = std::min(before, _time), hi = std::max(before, _time);
  // Picked by overlap with the stretch just crossed, so a long frame skips no step: going from 0.1
  // s to 0.5 s still writes the end of a step from 0.2 s to 0.3 s.
  auto touched = [&](const Prepared& p) { return p.begin <= hi && p.end >= lo; };
  if (_forward) {
    for (size_t i = 0; i < _prepared.size(); ++i)
      if (touched(_prepared[i])) WriteStep(i, _time, true);
  } else {
    for (size_t i = _prepared.size(); i-- > 0;)
      if (touched(_prepared[i])) WriteStep(i, _time, false);
  }
  FireSteps(_forward);
  if (_serial != serial) return;  // a handler took over
  if (_forward && _time >= _total) {
    // Cleared before the signal, so a handler can play the track again and that state stays; the
    // serial check then keeps the node from being discarded.
    _playing = false;
    doneForward.Emit();
    if (_serial == serial && discardWhenDone) GetNode().Discard();
  } else if (!_forward && _time <= 0) {
    _playing = false;
    doneBackward.Emit();
  }
}

void TweenTrack::FireSteps(bool forward) {
  const uint64_t serial = _serial;
  std::vector<size_t> due;
  for (size_t i = 0; i < _prepared.size(); ++i) {
    const Prepared& p = _prepared[i];
    if (forward ? (!p.doneForward && p.end <= _time) : (!p.doneBackward && p.begin >= _time)) due.push_back(i);
  }
  if (forward) {
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return _prepared[a].end < _prepared[b].end; });
  } else {
    // Reversed first, since the stable sort keeps the order of equal begins: joined steps 0 and 1
    // with the same begin are reported as 1, then 0.
    std::reverse(due.begin(), due.end());
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return _prepared[a].begin > _prepared[b].begin; });
  }
  for (size_t i : due) {
    (forward ? _prepared[i].doneForward : _prepared[i].doneBackward) = true;
    stepDone.Emit(static_cast<int>(i));
    if (_serial != serial) return;
  }
}

}  // namespace Engine
