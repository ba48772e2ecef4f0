// The arithmetic shared by tweens and tracks: where in which pass a time falls, interpolated
// values (exact at both ends), the shortest-way rotation, and shake offsets.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rng.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/TweenValue.h"

namespace Engine::TweenMath {

// A point on a timeline of `loops` passes of `duration` nanoseconds (loops < 0: for ever).
// Seconds as given by code and files, in nanoseconds rounded to whole microseconds, so 0.2 s is
// exactly 12 frames of 1/60 s (the float 0.2f is a little more than 0.2); 0 for 0, below, or not a number.
int64_t DurationNanos(float seconds);

struct PassPoint {
  int64_t pass = 0;
  float time = 1;         // 0..1 inside the pass, as played (a yoyo's odd pass runs 1 -> 0)
  int64_t increments = 0;  // passes whose change is added on (incremental loops)
};
// `hint`, when given, is the pass found last time: checked first and updated.
PassPoint PassAt(int64_t elapsed, int64_t duration, int loops, LoopMode mode, int64_t* hint = nullptr);

// a * (1 - e) + b * e for each number, plus `increments` times (b - a): exactly a at e = 0 and b at e = 1.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float e, int64_t increments = 0);

TweenValue QuatValue(const Quat& q);
Quat QuatOf(const TweenValue& v);
// The short way from a to b; exactly a at t = 0 and b at t = 1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// The same way worked out once for a tween that turns every frame.
struct SlerpPath {
  Quat a, b;     // the ends as given
  Quat toward;   // b, or -b when that is the short way
  float angle = 0, inverseSine = 0;
  bool straight = true;  // ends this close are blended and normalised
};
SlerpPath MakeSlerpPath(const Quat& a, const Quat& b);
Quat Along(const SlerpPath& path, float t);
// The turn that takes `from` to `to`, taken `times` times.
Quat RepeatTurn(const Quat& from, const Quat& to, int64_t times);

// One swing target per vibration (see Tweens::ShakePosition), drawn from `rng`.
std::vector<Vec3> ShakeSwings(Rng& rng, const Vec3& strength, int vibrato, float randomness, bool fadeOut);
// The offset at pass time t: out to each swing in turn and back to zero, `ease` inside each leg.
Vec3 ShakeOffset(const std::vector<Vec3>& swings, float t, Ease ease, EaseShape shape);

// Height of `jumps` arcs of height `power` at pass time t (0 at both ends).
float JumpHeight(float power, int jumps, float t);

float& Component(Vec3& v, Axis axis);

// `given` as a property of this kind keeps it (rotations as quaternions, three colour numbers
// opaque); false when it has the wrong number of numbers.
bool FitToProperty(const TweenProperty& property, const TweenValue& given, TweenValue& out);

}  // namespace Engine::TweenMath
