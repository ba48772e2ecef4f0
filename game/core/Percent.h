// Percent arithmetic for money, prices and damages: a bonus (base + v %) or a factor (v % of
// base) worked out in double, which stays exact whenever the true result is whole, then cut
// toward zero into the 32-bit range. 50 with +6 % is 53 and 100 at 90 % is 90, whatever the
// binary rounding of 1.06 or 0.9.
#pragma once

#include <cstdint>

#include "engine/core/Numbers.h"

struct Percent {
  // base x (100 + v) / 100
  static double WithBonus(double base, double v) { return base * (100.0 + v) / 100.0; }
  // base x v / 100
  static double OfFactor(double base, double v) { return base * v / 100.0; }
  // The two above cut toward zero, saturating.
  static int32_t CutWithBonus(double base, double v) { return Engine::TruncToInt32(WithBonus(base, v)); }
  static int32_t CutOfFactor(double base, double v) { return Engine::TruncToInt32(OfFactor(base, v)); }
};
