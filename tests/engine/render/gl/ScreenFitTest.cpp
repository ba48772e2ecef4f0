// The View's screen fitted into drawables of other sizes, and points mapped both ways.
#include <gtest/gtest.h>

#include "engine/render/ScreenFit.h"

namespace {

using Engine::ScreenFit;
using Engine::Vec2;

// Fits a 1080 x 1920 screen into drawables of several sizes and compares the resulting rectangle
// with the one each row expects. The same fit then maps points both ways and tells whether a
// drawable point lies on the screen. Drawable points have y running down, while screen points have
// y running up.
struct FitCase {
  const char* name;
  Vec2 drawable;
  int x, y, width, height;
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, KeepsTheAspectCentredAndMapsPointsBothWays) {
  const FitCase& c = GetParam();
  const Vec2 screen{1080, 1920};
  const ScreenFit fit = ScreenFit::Of(screen, c.drawable);
  EXPECT_EQ(fit.x, c.x);
  EXPECT_EQ(fit.y, c.y);
  EXPECT_EQ(fit.width, c.width);
  EXPECT_EQ(fit.height, c.height);
  // the fitted rectangle's top-left corner is the screen's top-left corner (y up)
  const Vec2 topLeft =
      fit.DrawableToScreen({static_cast<float>(fit.x), c.drawable.y - static_cast<float>(fit.y + fit.height)});
  // In the Taller row the corner is drawable point (0, 20), as 200 - (20 + 160) = 20, and it must
  // map to (0, 1920).
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 1920, 1e-3);
  const Vec2 point{270, 480};
  const Vec2 back = fit.DrawableToScreen(fit.ScreenToDrawable(point));
  EXPECT_NEAR(back.x, point.x, 1e-3);
  EXPECT_NEAR(back.y, point.y, 1e-3);
  EXPECT_TRUE(fit.OnScreen({c.drawable.x * 0.5f, c.drawable.y * 0.5f}));
  // A point half a pixel from the corner is off the screen as soon as there is a bar on the left
  // or at the top.
  EXPECT_EQ(fit.OnScreen({0.5f, 0.5f}), c.x == 0 && c.y == 0);
}

// Landscape needs 1080 * 1080 / 1920 = 607.5 columns, rounded to 608, which leaves 656 on each
// side. OddLeftover has one spare column, and half of it truncates to an offset of 0.
INSTANTIATE_TEST_SUITE_P(Drawables, ScreenFitTest,
                         ::testing::Values(FitCase{"Same", {1080, 1920}, 0, 0, 1080, 1920},
                                           FitCase{"SmallerSameAspect", {90, 160}, 0, 0, 90, 160},
                                           FitCase{"Wider", {180, 160}, 45, 0, 90, 160},
                                           FitCase{"Taller", {90, 200}, 0, 20, 90, 160},
                                           FitCase{"Landscape", {1920, 1080}, 656, 0, 608, 1080},
                                           FitCase{"OddLeftover", {91, 160}, 0, 0, 90, 160}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
