// Easing curves from their textbook formulas, computed in double so the ends land exactly on 0 and 1.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Maps progress from 0 to 1 onto easing curves, using pure functions that share no state. Evaluate
// pins both ends and passes what lies between to EvaluateDouble, which computes simple curves in
// place and sends the others to a helper per family. The helpers rely on that range. EaseShape
// matters only to the elastic, back and flash curves, where its two numbers mean different things.
constexpr double kPi = 3.14159265358979323846;

double Power(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

double InPower(double t, int n) { return Power(t, n); }
double OutPower(double t, int n) { return 1 - Power(1 - t, n); }
double InOutPower(double t, int n) {
  return t < 0.5 ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

double OutBounce(double t) {
  constexpr double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}

double Elastic(Ease ease, double t, EaseShape shape) {
  // The decaying wave does not land exactly on its ends, so they are returned directly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // An amplitude below 1 would push asin's argument past 1 and yield NaN.
  const double amplitude = shape.overshoot >= 1 ? shape.overshoot : 1.0;
  const double period = shape.period > 0 ? shape.period : (ease == Ease::InOutElastic ? 0.45 : 0.3);
  // This phase shift makes the wave start at 0: in OutElastic at t = 0 the sine is -1 / amplitude,
  // so the result is -1 + 1. Amplitude 1 and period 0.3 give s = 0.075.
  const double s = period / (2 * kPi) * std::asin(1 / amplitude);
  const double w = 2 * kPi / period;
  switch (ease) {
    case Ease::InElastic: return -(amplitude * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * w));
    case Ease::OutElastic: return amplitude * std::pow(2, -10 * t) * std::sin((t - s) * w) + 1;
    default: {
      const double u = 2 * t - 1;
      if (u < 0) return -0.5 * amplitude * std::pow(2, 10 * u) * std::sin((u - s) * w);
      return 0.5 * amplitude * std::pow(2, -10 * u) * std::sin((u - s) * w) + 1;
    }
  }
}

double Back(Ease ease, double t, EaseShape shape) {
  // A negative overshoot selects the default, while 0 is kept and leaves a plain cubic. With the
  // default, InBack at t = 0.5 is about -0.088, so results can leave the 0 to 1 range.
  const double s = shape.overshoot >= 0 ? shape.overshoot : 1.70158;
  switch (ease) {
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    default: {
      const double s2 = s * 1.525;
      if (t < 0.5) {
        const double u = 2 * t;
        return u * u * ((s2 + 1) * u - s2) / 2;
      }
      const double u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
  }
}

double Flash(Ease ease, double t, EaseShape shape) {
  // Here overshoot is the number of peaks, rounded and at least 1, and period is the share of
  // plain progress blended in, capped at 1.
  const int flashes = shape.overshoot >= 1 ? static_cast<int>(std::lround(shape.overshoot)) : 1;
  const double linear = shape.period >= 0 ? std::min<double>(shape.period, 1.0) : 0.0;
  double time = t;
  switch (ease) {
    case Ease::InFlash: time = InPower(t, 2); break;
    case Ease::OutFlash: time = OutPower(t, 2); break;
    case Ease::InOutFlash: time = InOutPower(t, 2); break;
    default: break;
  }
  if (time >= 1) return 1;
  // The odd factor makes the last peak fall on the end. Two flashes peak at time 1/3 and 1 and
  // touch 0 at 2/3.
  const double flash = std::fabs(std::sin((2 * flashes - 1) * kPi / 2 * time));
  return (1 - linear) * flash + linear * time;
}

double EvaluateDouble(Ease ease, double t, EaseShape shape) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The power alone would give 1/1024 at t = 0, hence the separate end cases in the exponential
    // curves.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return Elastic(ease, t, shape);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return Back(ease, t, shape);
    // The ease-in is the ease-out turned around in both time and value. InOutBounce at t = 0.25
    // thus gives (1 - 0.765625) / 2 = 0.1171875.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return Flash(ease, t, shape);
  }
  return t;  // a number outside the list eases linearly
}

}  // namespace

// The negated comparison also sends NaN to 0. Results between the ends are not clamped.
float Evaluate(Ease ease, float t, EaseShape shape) {
  // every curve passes through both ends; pinning them keeps end values exact to the bit
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(EvaluateDouble(ease, static_cast<double>(t), shape));
}

}  // namespace Engine
