// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
// The numbering below is fixed: content and code may name a curve by its number.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace Engine {

// The easing list. Numbers never change; new curves are added at the end.
//   0 Linear        1 InSine       2 OutSine       3 InOutSine
//   4 InQuad        5 OutQuad      6 InOutQuad
//   7 InCubic       8 OutCubic     9 InOutCubic
//  10 InQuart      11 OutQuart    12 InOutQuart
//  13 InQuint      14 OutQuint    15 InOutQuint
//  16 InExpo       17 OutExpo     18 InOutExpo
//  19 InCirc       20 OutCirc     21 InOutCirc
//  22 InElastic    23 OutElastic  24 InOutElastic
//  25 InBack       26 OutBack     27 InOutBack
//  28 InBounce     29 OutBounce   30 InOutBounce
//  31 Flash        32 InFlash     33 OutFlash     34 InOutFlash
// "Easing number 18" is therefore InOutExpo.
//
// Every curve maps 0 to 0 and 1 to 1. Three families take two shape numbers (EaseShape):
//  - Elastic: overshoot = amplitude (at least 1, default 1), period = length of one
//    oscillation in progress units (default 0.3; 0.45 for InOutElastic).
//  - Back: overshoot = how far it pulls back (default 1.70158; 0 makes it a plain cubic).
//  - Flash: overshoot = number of flashes (rounded, at least 1, default 1), period = how much of
//    a plain linear rise is mixed in (0 to 1, default 0). Flash rises to 1 and falls back to 0
//    between flashes, the last flash ending at 1: |sin((2n - 1) * pi/2 * t)|. With one flash it
//    is a sine rise. InFlash, OutFlash and InOutFlash run the same flashes on quadratic in /
//    out / in-out time, so the flashes come faster towards the end, the start, or both ends.
enum class Ease : uint8_t {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InQuint = 13,
  OutQuint = 14,
  InOutQuint = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InElastic = 22,
  OutElastic = 23,
  InOutElastic = 24,
  InBack = 25,
  OutBack = 26,
  InOutBack = 27,
  InBounce = 28,
  OutBounce = 29,
  InOutBounce = 30,
  Flash = 31,
  InFlash = 32,
  OutFlash = 33,
  InOutFlash = 34,
};
ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
            OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
            InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, Flash,
            InFlash, OutFlash, InOutFlash)

constexpr int kEaseCount = 35;

// "The default easing": what every tween and track step uses unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Shape numbers of the elastic, back and flash families; a value below 0 means "the family's default".
struct EaseShape {
  float overshoot = -1;
  float period = -1;
};

// The eased progress for time progress t (clamped to 0..1).
float Evaluate(Ease ease, float t, EaseShape shape = {});

}  // namespace Engine
