// MotionPlayer: state entry and cross-fades, parameters, and the playhead walk that collects events.
#include "engine/motion/MotionPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/motion/Motion.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace Engine {

namespace {
// A runaway speed must not stall the frame; past this many loops in one advance the rest is dropped.
constexpr int kMaxLoopsPerAdvance = 10'000;

// Events with a time in (from, to]; the list is sorted by time.
void Collect(const MotionClip& clip, float from, float to, std::vector<const MotionEventKey*>& passed) {
  // The range leaves out its start and takes in its end, so neighbouring advances never share an
  // event: going from 0.2 to 0.5 and then from 0.5 to 0.8 fires an event at 0.5 in the first
  // advance only. Stopping at the first later event relies on the sorted order.
  for (const MotionEventKey& key : clip.events) {
    if (key.time > to) break;
    if (key.time > from) passed.push_back(&key);
  }
}
}  // namespace

void MotionPlayer::OnCreated() {
  Motion::Of(Rt()).Add(*this);
  Prepare();
}

void MotionPlayer::Prepare() {
  // Runs its course once. If BlendTo was called before OnCreated, the state it chose stays, and
  // creation does not throw the player back to its default state.
  if (_adopted) return;
  _values.clear();
  if (set)
    for (const MotionParameter& p : set->parameters) _values.push_back(p.value);
  Adopt();
}

// Resets playback for whatever set is now in place. Callers fill _values for that set first,
// because Rate indexes it without a check. The entry count goes up even when the set is null, so
// queued events that point into the previous set are dropped.
void MotionPlayer::Adopt() {
  _adopted = true;
  _state = -1;
  _fadeFrom = -1;
  _time = 0;
  ++_entry;
  if (!set) return;
  if (!defaultState.empty() && set->StateIndex(defaultState) < 0) {
    Rt().GetLog().ErrorOnce(fmt::format("motion:default:{}:{}", set->label, defaultState),
                            fmt::format("{}: no state '{}' in {}; starting in '{}'", Where(), defaultState, set->label,
                                        set->states[static_cast<size_t>(set->defaultState)].name));
  }
  Enter(StartState());
}

int MotionPlayer::StartState() const {
  if (!set) return -1;
  const int named = defaultState.empty() ? -1 : set->StateIndex(defaultState);
  return named >= 0 ? named : set->defaultState;
}

// Lets const queries answer before the set has been taken up: they report the state the player
// would start in, without changing it.
int MotionPlayer::ShownState() const { return _adopted ? _state : StartState(); }

// Overwrites _state and _time but leaves the fade alone, so a caller that wants to fade must save
// the outgoing state and time beforehand.
void MotionPlayer::Enter(int state) {
  ++_entry;
  _state = state;
  _time = 0;
  _entered = false;
}

void MotionPlayer::BlendTo(std::string_view state, float seconds) {
  // Must come before the state change: otherwise a later first use would adopt the set and
  // overwrite the requested state.
  Prepare();
  if (!set) {
    Rt().GetLog().ErrorOnce(fmt::format("motion:unset:{}", GetNode().Path()),
                            fmt::format("{}: no motion set to play '{}'", Where(), state));
    return;
  }
  const int next = set->StateIndex(state);
  if (next < 0) {
    Rt().GetLog().ErrorOnce(fmt::format("motion:state:{}:{}", set->label, state),
                            fmt::format("{}: no state '{}' in {}", Where(), state, set->label));
    return;
  }
  // Only one outgoing state is kept. If B is still fading in from A when C is requested, the new
  // fade runs from B to C and A's share vanishes at once. Zero or negative seconds cut straight to
  // the new state and end any running fade.
  if (seconds > 0 && _state >= 0) {
    _fadeFrom = _state;
    _fadeFromTime = _time;
    _fadeElapsed = 0;
    _fadeLength = seconds;
  } else {
    _fadeFrom = -1;
  }
  Enter(next);
}

void MotionPlayer::SetNumber(std::string_view parameter, float value) {
  Prepare();
  const int index = set ? set->ParameterIndex(parameter) : -1;
  if (index < 0) {
    Rt().GetLog().ErrorOnce(fmt::format("motion:parameter:{}:{}", set ? set->label : GetNode().Path(), parameter),
                            fmt::format("{}: no parameter '{}' in {}", Where(), parameter,
                                        set ? set->label : std::string("a player without a motion set")));
    return;
  }
  // The refused value leaves the former one in place. Stored values multiply the playback speed in
  // Rate, so an infinite one would reach the playhead.
  if (!std::isfinite(value)) {
    Rt().GetLog().Error(fmt::format("{}: parameter '{}' refused a value that is not a finite number", Where(), parameter));
    return;
  }
  _values[static_cast<size_t>(index)] = value;
}

float MotionPlayer::Number(std::string_view parameter) const {
  const int index = set ? set->ParameterIndex(parameter) : -1;
  if (index < 0) return 0;
  const auto i = static_cast<size_t>(index);
  // _values is empty until the set is adopted, so before that the set's own starting value is the
  // answer.
  return _adopted ? _values[i] : set->parameters[i].value;
}

std::span<const MotionClip> MotionPlayer::Clips() const {
  if (!set) return {};
  return {set->clips.data(), set->clips.size()};
}

float MotionPlayer::ClipLength(std::string_view clip) const {
  const MotionClip* found = set ? set->FindClip(clip) : nullptr;
  return found ? found->length : -1.0f;
}

const MotionClip* MotionPlayer::CurrentClip() const {
  const int state = ShownState();
  if (state < 0) return nullptr;
  return &set->clips[static_cast<size_t>(set->states[static_cast<size_t>(state)].clipIndex)];
}

std::string_view MotionPlayer::CurrentState() const {
  const int state = ShownState();
  if (state < 0) return {};
  return set->states[static_cast<size_t>(state)].name;
}

float MotionPlayer::BlendWeight() const {
  // No fade counts as full weight, and the length test also guards the division. A fade of 0.4
  // seconds gives 0.25 after 0.1 seconds.
  if (_fadeFrom < 0 || !(_fadeLength > 0)) return 1;
  return std::clamp(_fadeElapsed / _fadeLength, 0.0f, 1.0f);
}

void MotionPlayer::ReplaceSet(Handle<MotionSet> replacement) {
  std::vector<float> values;
  if (replacement) {
    for (const MotionParameter& p : replacement->parameters) {
      // Values are matched by name, since the index may differ between sets: with old parameters
      // (speed, turn) and new ones (turn, lean), turn moves from index 1 to index 0 and lean takes
      // its starting value. This has to happen before the old set is let go, as only that set
      // knows what the old indices mean.
      const int old = _adopted && set ? set->ParameterIndex(p.name) : -1;
      values.push_back(old >= 0 ? _values[static_cast<size_t>(old)] : p.value);
    }
  }
  set = std::move(replacement);
  _values = std::move(values);
  // Also clears the fade, whose state index belongs to the old set. With a null replacement the
  // player is left without a state and Advance does nothing.
  Adopt();
}

float MotionPlayer::Rate(int state) const {
  const MotionState& s = set->states[static_cast<size_t>(state)];
  // A state with speed 1.5 and a parameter value of 2 plays at 3 times normal speed; without a
  // parameter its own speed applies alone.
  const float rate = s.speedIndex >= 0 ? s.speed * _values[static_cast<size_t>(s.speedIndex)] : s.speed;
  return rate > 0 ? rate : 0.0f;  // a negative speed holds the playhead
}

void MotionPlayer::Advance(float dt, std::vector<const MotionEventKey*>& passed) {
  if (!set || _state < 0) return;
  if (_fadeFrom >= 0) {  // the outgoing state only moves on; it fires nothing
    _fadeElapsed += dt;
    // Once the fade has run its length the outgoing playhead is no longer needed and is not moved.
    // Until then it wraps or stops as its own clip demands: 0.9 plus 0.3 in a looping clip of
    // length 1 gives 0.2.
    if (_fadeElapsed >= _fadeLength) {
      _fadeFrom = -1;
    } else {
      const MotionState& from = set->states[static_cast<size_t>(_fadeFrom)];
      const MotionClip& fromClip = set->clips[static_cast<size_t>(from.clipIndex)];
      const float t = _fadeFromTime + dt * Rate(_fadeFrom);
      _fadeFromTime = fromClip.loop ? std::fmod(t, fromClip.length) : std::min(t, fromClip.length);
    }
  }

  const MotionClip& clip = set->clips[static_cast<size_t>(set->states[static_cast<size_t>(_state)].clipIndex)];
  const float delta = dt * Rate(_state);
  // On entry the playhead starts just below 0, so events at t = 0 fire.
  float from = _entered ? _time : -1.0f;
  float to = (_entered ? _time : 0.0f) + delta;
  _entered = true;
  if (!clip.loop) {
    // A finished clip stays at its end. From then on both ends of the range are equal, so its last
    // events do not fire again.
    to = std::min(to, clip.length);
    Collect(clip, from, to, passed);
    _time = to;
    return;
  }
  int loops = 0;
  // With length 1, a playhead at 0.8 and a delta of 1.5, to starts at 2.3: the walk collects (0.8,
  // 1], then a whole loop, then everything up to 0.3, where the playhead rests. Setting from below
  // 0 makes events at t = 0 fire on each new loop. Landing exactly on the end wraps to 0 and fires
  // those start events in the same advance.
  while (to >= clip.length) {  // the end of a loop fires before the next loop's start
    Collect(clip, from, clip.length, passed);
    to -= clip.length;
    from = -1.0f;
    if (++loops == kMaxLoopsPerAdvance) {
      Rt().GetLog().ErrorOnce(fmt::format("motion:loops:{}", GetNode().Path()),
                              fmt::format("{}: clip '{}' passed {} loops in one frame; the rest of the frame is dropped",
                                          Where(), clip.name, kMaxLoopsPerAdvance));
      // Restarts the clip as if just entered, so the next advance fires the events at t = 0. The
      // entry count is unchanged, so events already collected here can still be delivered.
      _time = 0;
      _entered = false;
      return;
    }
  }
  Collect(clip, from, to, passed);
  _time = to;
}

void MotionPlayer::Pose(std::vector<PartPose>& out) const {
  const int state = ShownState();
  if (state < 0) return;
  const MotionClip& clip = set->clips[static_cast<size_t>(set->states[static_cast<size_t>(state)].clipIndex)];
  const MotionClip* from = nullptr;
  if (_adopted && _fadeFrom >= 0)
    from = &set->clips[static_cast<size_t>(set->states[static_cast<size_t>(_fadeFrom)].clipIndex)];
  // With no tracks on either side there is nothing to pose, and the part lookups are spared.
  if (clip.tracks.empty() && (!from || from->tracks.empty())) return;
  const float time = _adopted ? _time : 0.0f;
  const float weight = BlendWeight();
  const auto part = [&](const MotionTrack& track) -> const Node* {
    const Node* found = track.part.empty() ? &GetNode() : GetNode().FindPath(track.part);
    if (!found)
      Rt().GetLog().ErrorOnce(fmt::format("motion:part:{}:{}", set->label, track.part),
                              fmt::format("{}: no part '{}' for a track of clip '{}' in {}", Where(), track.part,
                                          clip.name, set->label));
    return found;
  };
  const auto sample = [](const MotionTrack* track, const Node& node, float at) {
    // The node's own local position and rotation serve as the rest pose. They are the starting
    // point for a track, and the whole result when there is no track.
    PartPose pose{&node, node.LocalPosition(), node.LocalRotation()};
    if (track) {
      pose.position = track->PositionAt(at, pose.position);
      pose.rotation = track->RotationAt(at, pose.rotation);
    }
    return pose;
  };
  const auto blend = [&](const PartPose& a, const PartPose& b) {
    // a is the outgoing pose and b the current one: at weight 0.25 the result is a quarter of the
    // way from a to b.
    return PartPose{b.part, Lerp(a.position, b.position, weight), BlendRotation(a.rotation, b.rotation, weight)};
  };
  for (const MotionTrack& track : clip.tracks) {
    const Node* node = part(track);
    if (!node) continue;
    PartPose pose = sample(&track, *node, time);
    // A part that the outgoing clip does not move blends in from its rest pose. Each side is
    // sampled at its own playhead.
    if (from && weight < 1) pose = blend(sample(from->FindTrack(track.part), *node, _fadeFromTime), pose);
    out.push_back(pose);
  }
  // parts only the outgoing clip moved ease back to rest
  if (from && weight < 1)
    for (const MotionTrack& track : from->tracks) {
      // Parts moved by both clips were blended in the loop above; adding them here would pose them
      // a second time.
      if (clip.FindTrack(track.part)) continue;
      const Node* node = part(track);
      if (node) out.push_back(blend(sample(&track, *node, _fadeFromTime), sample(nullptr, *node, 0)));
    }
}

std::string MotionPlayer::Where() const { return "MotionPlayer on '" + GetNode().Path() + "'"; }

}  // namespace Engine
