// Window points as screen points on a high-density display with bars: presses on a bar
// map to nothing, drags stay on the screen's edge, and a window without a size maps nothing.
#include <gtest/gtest.h>

#include "engine/platform/window/WindowScreenMap.h"
#include "engine/view/View.h"

namespace {

using Engine::Vec2;
using Engine::WindowScreenMap;

TEST(WindowScreenMap, PointsOnADenseTallWindowWithBars) {
  // 540x1200 points over 1080x2400 pixels: the screen at full size, 120-point bars above and below
  const WindowScreenMap map({540, 1200}, {1080, 2400}, Engine::View::kReferenceScreen);
  EXPECT_EQ(map.WindowToScreen({0, 120}), (Vec2{0, 1920}));
  EXPECT_EQ(map.WindowToScreen({270, 600}), (Vec2{540, 960}));
  EXPECT_EQ(map.WindowToScreen({540, 1080}), (Vec2{1080, 0}));
  EXPECT_EQ(map.WindowToScreen({270, 20}), std::nullopt);  // on the top bar
  EXPECT_EQ(map.WindowToScreenClamped({270, 20}), (Vec2{540, 1920}));
  EXPECT_EQ(map.WindowToScreenClamped({-5, 1300}), (Vec2{0, 0}));
  EXPECT_EQ(map.NormalisedToWindow({0.5f, 0.25f}), (Vec2{270, 300}));
}

TEST(WindowScreenMap, AWindowWithoutASizeMapsNothing) {
  const WindowScreenMap map({0, 0}, {0, 0}, Engine::View::kReferenceScreen);
  EXPECT_EQ(map.WindowToScreen({1, 1}), std::nullopt);
  EXPECT_EQ(map.WindowToScreenClamped({1, 1}), (Vec2{0, 0}));
}

}  // namespace
