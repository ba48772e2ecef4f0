// Tween arithmetic: pass lookup in integer nanoseconds, end-exact lerps, quaternion slerp, shake swings.
#include "engine/tween/TweenMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::TweenMath {

// Turns times into positions and positions into values, keeping no state between calls except what
// the caller passes in, such as the pass hint and the random generator. Durations become whole
// nanoseconds first, PassAt finds the pass and the 0 to 1 position inside it, and the
// interpolating functions take such a position, plain or eased. Rotations travel through
// TweenValue as x, y, z, w by way of QuatValue and QuatOf. For shakes, ShakeSwings draws the
// targets once and ShakeOffset then walks between them.
int64_t DurationNanos(float seconds) {
  // The test is negated so that NaN, which fails every comparison, also gives 0.
  if (!(seconds > 0)) return 0;
  return std::llround(static_cast<double>(seconds) * 1e6) * 1000;
}

// With a duration of 100, three Yoyo loops and 130 elapsed, the pass is 1 and raw is 0.3, which is
// mirrored to a time of 0.7.
PassPoint PassAt(int64_t elapsed, int64_t duration, int loops, LoopMode mode, int64_t* hint) {
  PassPoint p;
  // A duration of 0 keeps this value, so it stands at the end of pass 0.
  double raw = 1;
  if (duration > 0) {
    elapsed = std::max<int64_t>(elapsed, 0);
    // At or past the total length the point stays at the end of the last pass instead of opening a
    // new one. Two Yoyo loops therefore finish at time 0, back at the start value.
    if (loops >= 0 && elapsed >= duration * std::max(loops, 1)) {
      p.pass = std::max(loops, 1) - 1;
    } else {
      // While the time is still inside the remembered pass this saves a division; an outdated hint
      // fails one of the two tests and is replaced below.
      if (hint && *hint * duration <= elapsed && elapsed - *hint * duration < duration) {
        p.pass = *hint;
      } else {
        p.pass = elapsed / duration;
        if (hint) *hint = p.pass;
      }
      raw = static_cast<double>(elapsed - p.pass * duration) / static_cast<double>(duration);
    }
  }
  const bool mirrored = mode == LoopMode::Yoyo && p.pass % 2 == 1;
  p.time = static_cast<float>(mirrored ? 1 - raw : raw);
  p.increments = mode == LoopMode::Incremental ? p.pass : 0;
  return p;
}

TweenValue Lerp(const TweenValue& a, const TweenValue& b, float e, int64_t increments) {
  TweenValue r;
  r.count = std::max(a.count, b.count);
  const float k = static_cast<float>(increments);
  for (size_t i = 0; i < 4; ++i) {
    // Two products are used because a + (b - a) * e can miss b by a rounding error at e = 1.
    r.v[i] = a.v[i] * (1 - e) + b.v[i] * e;
    // From 10 to 15 with e = 0.5 and two increments: 12.5 + 2 * 5 = 22.5.
    if (increments != 0) r.v[i] += k * (b.v[i] - a.v[i]);
  }
  return r;
}

TweenValue QuatValue(const Quat& q) {
  TweenValue v;
  v.v = {q.x, q.y, q.z, q.w};
  v.count = 4;
  return v;
}

Quat QuatOf(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

Quat Slerp(const Quat& a, const Quat& b, float t) {
  // Both ends are returned as given, without a sign change or renormalising.
  if (t == 0) return a;
  if (t == 1) return b;
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double dot = a.x * bx + a.y * by + a.z * bz + a.w * bw;
  if (dot < 0) {  // the other half of the sphere is the short way
    bx = -bx, by = -by, bz = -bz, bw = -bw;
    dot = -dot;
  }
  double wa, wb;
  // For nearly equal ends the sine below would be close to 0 and the division inexact, so a
  // straight blend is used, normalised at the end.
  if (dot > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    const double theta = std::acos(std::min(dot, 1.0));
    const double s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  const Quat r{static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
               static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw)};
  return r.Normalized();
}

SlerpPath MakeSlerpPath(const Quat& a, const Quat& b) {
  SlerpPath path;
  path.a = a;
  path.b = b;
  path.toward = b;
  double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z +
               static_cast<double>(a.w) * b.w;
  if (dot < 0) {
    // Only toward is negated; path.b keeps its sign so that Along can return it unchanged at t =
    // 1.
    path.toward = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  path.straight = dot > 0.9995;
  // On a straight path angle and inverseSine stay 0, and Along does not read them.
  if (!path.straight) {
    const double angle = std::acos(std::min(dot, 1.0));
    path.angle = static_cast<float>(angle);
    path.inverseSine = static_cast<float>(1 / std::sin(angle));
  }
  return path;
}

Quat Along(const SlerpPath& path, float t) {
  if (t == 0) return path.a;
  if (t == 1) return path.b;
  const Quat& a = path.a;
  const Quat& b = path.toward;
  if (path.straight) {
    const float wa = 1 - t;
    return Quat{wa * a.x + t * b.x, wa * a.y + t * b.y, wa * a.z + t * b.z, wa * a.w + t * b.w}.Normalized();
  }
  // The stored angle and inverse sine leave two sines to work out per call. With unit ends these
  // weights give a unit result up to rounding, so nothing is normalised here.
  const float wa = std::sin((1 - t) * path.angle) * path.inverseSine;
  const float wb = std::sin(t * path.angle) * path.inverseSine;
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

// Splits the turn into axis and angle and multiplies the angle, so a quarter turn taken three
// times is 270 degrees about the same axis.
Quat RepeatTurn(const Quat& from, const Quat& to, int64_t times) {
  if (times == 0) return Quat::Identity();
  const Quat turn = (to * from.Inverse()).Normalized();
  // Rounding can push w slightly past 1, where acos would give NaN.
  const double w = std::clamp<double>(turn.w, -1, 1);
  const double angle = 2 * std::acos(w);
  const double s = std::sqrt(std::max(0.0, 1 - w * w));
  // The sine of the half angle is almost 0, so there is no turn to speak of and no axis to divide
  // out.
  if (s < 1e-9) return Quat::Identity();
  const Vec3 axis{static_cast<float>(turn.x / s), static_cast<float>(turn.y / s), static_cast<float>(turn.z / s)};
  return Quat::AngleAxis(RadToDeg(static_cast<float>(angle * static_cast<double>(times))), axis);
}

std::vector<Vec3> ShakeSwings(Rng& rng, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  const int count = std::max(vibrato, 1);
  const double spread = std::clamp<double>(randomness, 0, 180);
  std::vector<Vec3> swings(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    // With fadeOut and four swings the sizes are 1, 0.75, 0.5 and 0.25, while the side goes +, -,
    // +, -.
    const float size = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    // three draws per swing whatever the strength, so a run replays the same way
    Vec3 amount;
    // A spread of 0 makes each cosine 1, which gives full strength on all axes. Up to 90 degrees
    // an axis can only shrink; beyond that it can also change sign.
    amount.x = static_cast<float>(std::cos(DegToRad(static_cast<float>(rng.RealIn(0, spread)))));
    amount.y = static_cast<float>(std::cos(DegToRad(static_cast<float>(rng.RealIn(0, spread)))));
    amount.z = static_cast<float>(std::cos(DegToRad(static_cast<float>(rng.RealIn(0, spread)))));
    swings[static_cast<size_t>(k)] = Scaled(amount, strength) * (side * size);
  }
  return swings;
}

Vec3 ShakeOffset(const std::vector<Vec3>& swings, float t, Ease ease, EaseShape shape) {
  if (swings.empty()) return {};
  const size_t count = swings.size();
  // Three swings make four legs, the last one leading back to zero. At t = 0.375 the position is
  // 1.5: halfway in time from swings[0] to swings[1].
  const double legs = static_cast<double>(count + 1);
  const double at = std::clamp<double>(t, 0, 1) * legs;
  // At t = 1 the position equals the number of legs; the limit keeps it in the last leg, with
  // within at 1.
  const size_t leg = std::min(static_cast<size_t>(at), count);
  const float within = static_cast<float>(std::min(at - static_cast<double>(leg), 1.0));
  const Vec3 a = leg == 0 ? Vec3{} : swings[leg - 1];
  const Vec3 b = leg < count ? swings[leg] : Vec3{};
  const float e = Evaluate(ease, within, shape);
  return a * (1 - e) + b * e;
}

float JumpHeight(float power, int jumps, float t) {
  const double along = static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * std::max(jumps, 1);
  const double f = along - std::floor(along);
  // A parabola that is 0 at both ends of an arc and reaches power in its middle: power 2, two
  // jumps and t = 0.25 give f = 0.5 and a height of 2.
  return static_cast<float>(power * 4 * f * (1 - f));
}

float& Component(Vec3& v, Axis axis) {
  switch (axis) {
    case Axis::X: return v.x;
    case Axis::Y: return v.y;
    default: return v.z;
  }
}

bool FitToProperty(const TweenProperty& property, const TweenValue& given, TweenValue& out) {
  // This comes before the count check because a colour may be given with three numbers.
  if (property.kind == TweenValueKind::Color && given.count == 3) {
    out = TweenValue(given.AsColor());
    return true;
  }
  if (given.count != ValueCount(property.kind)) return false;
  // Rotations come in as euler angles and leave as four quaternion numbers, so out can hold more
  // numbers than given. On failure out is not written.
  out = property.kind == TweenValueKind::Rotation ? QuatValue(Quat::FromEuler(given.AsVec3())) : given;
  return true;
}

}  // namespace Engine::TweenMath
