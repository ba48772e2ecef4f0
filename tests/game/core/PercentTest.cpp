// Bonuses and factors cut to whole numbers come out as the decimal arithmetic says, not as
// the binary rounding of 1.06 or 0.9 would have them, and saturate instead of wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/Percent.h"

namespace {

struct Case {
  double base;
  double v;
  bool factor;
  int32_t expected;
};

TEST(Percent, CutsTheExactDecimalResult) {
  const Case cases[] = {
      {50, 6, false, 53},    // 50 x 1.06f would give 52
      {25, 16, false, 29},   // 25 x (1 + 0.16) in double would give 28
      {3, 50, false, 4},     // tap damage with a +50 % skill
      {10, 50, false, 15},   // boss tap damage with the same skill
      {4, 25, false, 5},     // strike damage
      {100, 90, true, 90},   // a price at 90 %
      {99.9, 90, true, 89},  // 89.91
      {99.9, 100, true, 99},
      {35, 150, true, 52},   // income 35 with multiplier 1.5
      {-7, 50, false, -10},  // toward zero
      {0, 1000, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << (c.factor ? " at " : " + ") << c.v << " %");
    EXPECT_EQ(c.factor ? Percent::CutOfFactor(c.base, c.v) : Percent::CutWithBonus(c.base, c.v), c.expected);
  }
}

TEST(Percent, SaturatesAndMapsNotANumberToZero) {
  EXPECT_EQ(Percent::CutWithBonus(2e9, 100), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Percent::CutOfFactor(-3e9, 100), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Percent::CutWithBonus(std::nan(""), 10), 0);
}

}  // namespace
