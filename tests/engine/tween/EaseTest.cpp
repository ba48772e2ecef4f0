// The easing list: fixed numbers, every curve pinned at both ends and continuous into them,
// and the textbook midpoints of a few.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::EaseShape;
using Engine::Evaluate;

TEST(EaseTest, EveryNumberNamesOneCurveAndEveryCurveRunsFromZeroToOne) {
  for (int number = 0; number < Engine::kEaseCount; ++number) {
    const auto ease = Engine::EnumFromValue<Ease>(number);
    ASSERT_TRUE(ease) << "no curve with number " << number;
    const std::string name(*Engine::EnumName(*ease));
    EXPECT_EQ(Evaluate(*ease, 0), 0.0f) << name;
    EXPECT_EQ(Evaluate(*ease, 1), 1.0f) << name;
    // the formula itself must arrive there, not only the pinned ends
    EXPECT_NEAR(Evaluate(*ease, 1e-6f), 0.0f, 0.01f) << name;
    EXPECT_NEAR(Evaluate(*ease, 1 - 1e-6f), 1.0f, 0.01f) << name;
  }
  EXPECT_FALSE(Engine::EnumFromValue<Ease>(Engine::kEaseCount));
}

TEST(EaseTest, NumbersContentReliesOnStayPut) {
  struct Fixed {
    int number;
    const char* name;
  };
  for (const Fixed& f : {Fixed{0, "Linear"}, Fixed{5, "OutQuad"}, Fixed{11, "OutQuart"}, Fixed{16, "InExpo"},
                         Fixed{18, "InOutExpo"}, Fixed{28, "InBounce"}, Fixed{29, "OutBounce"}, Fixed{32, "InFlash"}}) {
    EXPECT_EQ(Engine::EnumName(*Engine::EnumFromValue<Ease>(f.number)).value_or(""), f.name) << f.number;
  }
}

struct Midpoint {
  Ease ease;
  float t;
  float expected;
  EaseShape shape;
};

class EaseMidpointTest : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpointTest, MatchesTheFormula) {
  const Midpoint& m = GetParam();
  EXPECT_NEAR(Evaluate(m.ease, m.t, m.shape), m.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseMidpointTest,
    ::testing::Values(Midpoint{Ease::Linear, 0.5f, 0.5f, {}}, Midpoint{Ease::InSine, 0.5f, 0.2928932f, {}},
                      Midpoint{Ease::InQuad, 0.5f, 0.25f, {}}, Midpoint{Ease::OutQuad, 0.5f, 0.75f, {}},
                      Midpoint{Ease::InCubic, 0.5f, 0.125f, {}}, Midpoint{Ease::InOutCubic, 0.25f, 0.0625f, {}},
                      Midpoint{Ease::OutQuart, 0.5f, 0.9375f, {}}, Midpoint{Ease::InOutExpo, 0.25f, 0.015625f, {}},
                      Midpoint{Ease::OutBounce, 0.5f, 0.765625f, {}}, Midpoint{Ease::InBounce, 0.5f, 0.234375f, {}},
                      // back with no pull-back is a plain cubic
                      Midpoint{Ease::InBack, 0.5f, 0.125f, {0, -1}},
                      // two flashes: up at a third, dark again at two thirds
                      Midpoint{Ease::Flash, 1.0f / 3, 1.0f, {2, -1}}, Midpoint{Ease::Flash, 2.0f / 3, 0.0f, {2, -1}},
                      // one flash is a sine rise; half of it mixed with a linear rise
                      Midpoint{Ease::Flash, 0.5f, 0.7071068f, {}},
                      Midpoint{Ease::Flash, 0.5f, 0.6035534f, {1, 0.5f}}));

}  // namespace
