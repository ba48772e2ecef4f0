// Number safety: saturating cuts and sums, strict locale-free parsing and writing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Failure.h"
#include "engine/core/Numbers.h"
#include "engine/core/Text.h"

namespace {

// Pins the number and text helpers at their edges: range limits, NaN, infinities, malformed text
// and exact binary values. Larger sets of inputs sit in tables, and the loops stream the input so
// that a failure names its row.
TEST(Numbers, TruncToInt32CutsTowardZeroAndSaturates) {
  struct Case {
    double in;
    int32_t out;
  };
  // 2147483646.9 still fits once its fraction is cut, while 1e30 is past the range and is held at
  // INT32_MAX. NaN has no nearer limit and gives 0.
  const Case cases[] = {{0.0, 0},
                        {2.99, 2},
                        {-2.99, -2},
                        {2147483646.9, 2147483646},
                        {2147483647.0, INT32_MAX},
                        {1e30, INT32_MAX},
                        {-1e30, INT32_MIN},
                        {-2147483648.0, INT32_MIN},
                        {std::nan(""), 0},
                        {std::numeric_limits<double>::infinity(), INT32_MAX},
                        {-std::numeric_limits<double>::infinity(), INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(Engine::TruncToInt32(c.in), c.out) << c.in;
}

TEST(Numbers, SaturatingSumsNeverWrap) {
  // Only 5 of the 100 fit before the limit, so the sum stops there.
  EXPECT_EQ(Engine::SaturatingAdd(INT32_MAX - 5, 100), INT32_MAX);
  EXPECT_EQ(Engine::SaturatingAdd(INT32_MIN + 5, -100), INT32_MIN);
  EXPECT_EQ(Engine::SaturatingAdd(40, -2), 38);
  EXPECT_EQ(Engine::SaturatingAdd64(INT64_MAX, 1), INT64_MAX);
}

TEST(Numbers, ParsingIsStrictAndIgnoresTheLocale) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case reals[] = {{"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"+3", true, 3},     {"1e3", true, 1000},
                        {"1,5", false, 0},   {" 1.5", false, 0},     {"1.5 ", false, 0},  {"", false, 0},
                        {"abc", false, 0},   {"1.5x", false, 0},     {"0.1", true, 0.1}};
  for (const auto& c : reals) {
    auto v = Engine::ParseReal(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    if (v && c.ok) {
      // Exact equality on purpose: the parsed 0.1 must be the same double as the literal, not
      // merely close to it.
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
  EXPECT_EQ(Engine::ParseInt32("2147483647"), 2147483647);
  // One past INT32_MAX: parsing refuses it, where the sums above would saturate.
  EXPECT_FALSE(Engine::ParseInt32("2147483648"));
  EXPECT_FALSE(Engine::ParseInt32("12.0"));
  EXPECT_EQ(Engine::ParseInt64("-42"), -42);
}

TEST(Numbers, WritingUsesAPointAndExactDecimals) {
  EXPECT_EQ(Engine::FixedText(1.5, 2), "1.50");
  EXPECT_EQ(Engine::FixedText(-0.125, 2), "-0.12");  // round half to even on the exact binary value
  EXPECT_EQ(Engine::RealToText(0.1), "0.1");
  EXPECT_EQ(Engine::RealToText(1e20), "1e+20");
}

TEST(Text, NaturalOrder) {
  // Runs of digits compare by value, so x_1_9 comes before x_1_10 although '1' sorts before '9' as
  // a character. Each neighbouring pair is checked both ways round.
  const char* ordered[] = {"x_1_1", "x_1_2", "x_1_9", "x_1_10", "x_2_1", "x_10_1", "y"};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_TRUE(Engine::NaturalLess(ordered[i], ordered[i + 1])) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_FALSE(Engine::NaturalLess(ordered[i + 1], ordered[i])) << ordered[i + 1];
  }
  // A text is not less than itself, which std::sort requires of a comparison.
  EXPECT_FALSE(Engine::NaturalLess("a", "a"));
}

TEST(Text, SimpleTypeNames) {
  EXPECT_EQ(Engine::SimpleTypeName(typeid(Engine::Failure*)), "Failure*");
  EXPECT_EQ(Engine::NameBeforeParen("Dirt(copy)"), "Dirt");
  EXPECT_EQ(Engine::NameBeforeParen("Dirt"), "Dirt");
}

}  // namespace
