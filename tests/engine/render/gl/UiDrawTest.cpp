// The interface drawn where the layout puts it: fills, labels in their rectangles, surface order, alpha, nine-slice.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::UiFillMode;
using Testing::Rgba;

class UiDrawTest : public Testing::DrawTest {
 protected:
  Node& Surface(int order) {
    Node& node = Rt().MakeNode("Canvas");
    node.Attach<Engine::UiSurface>().order = order;
    return node;
  }
  // An element filling its parent, or a box of `size` reference pixels at the parent's centre.
  Node& Element(Node& parent, Engine::Vec2 size = {0, 0}) {
    Node& node = Rt().MakeNode("Element", &parent);
    auto& box = node.Attach<Engine::UiBox>();
    if (size.x == 0)
      box.Fill();
    else
      box.size = size;
    return node;
  }
  Engine::UiImage& Image(Node& node, Color color) {
    auto& image = node.Attach<Engine::UiImage>();
    image.color = color;
    return image;
  }
};

struct FillCase {
  const char* name;
  UiFillMode mode;
  bool fromEnd;
  // the painted half: left, right, bottom or top
  char half;
};

class FillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, HalfFilledImageCoversHalfItsRectangle) {
  const FillCase& c = GetParam();
  auto& image = Image(Element(Surface(0)), Color::Red());
  image.fillMode = c.mode;
  image.fillFromEnd = c.fromEnd;
  image.SetFill(0.5f);
  Draw();
  const int w = kWidth, h = kHeight, all = w * h;
  const int left = Painted(0, 0, w / 2, h), right = Painted(w / 2, 0, w, h);
  const int top = Painted(0, 0, w, h / 2), bottom = Painted(0, h / 2, w, h);
  const int painted = Painted(0, 0, w, h);
  EXPECT_NEAR(painted, all / 2, all / 50);
  switch (c.half) {
    case 'l':
      EXPECT_EQ(right, 0);
      break;
    case 'r':
      EXPECT_EQ(left, 0);
      break;
    case 'b':
      EXPECT_EQ(top, 0);
      break;
    case 't':
      EXPECT_EQ(bottom, 0);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FillTest,
                         ::testing::Values(FillCase{"Horizontal", UiFillMode::Horizontal, false, 'l'},
                                           FillCase{"HorizontalFromEnd", UiFillMode::Horizontal, true, 'r'},
                                           FillCase{"Vertical", UiFillMode::Vertical, false, 'b'},
                                           FillCase{"VerticalFromEnd", UiFillMode::Vertical, true, 't'},
                                           // from the top, clockwise: the right half first
                                           FillCase{"Radial", UiFillMode::Radial, false, 'r'},
                                           FillCase{"RadialFromEnd", UiFillMode::Radial, true, 'l'}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiDrawTest, LabelPaintsInsideItsRectangleOnly) {
  // a small box in the middle with far more text than fits
  Node& node = Element(Surface(0), {480, 360});
  auto& text = node.Attach<Engine::UiText>();
  text.text = "<color=red>WWWW</color> <b>MMMM</b> WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM";
  text.size = 120;
  text.color = {0.1f, 0.1f, 0.1f, 1};
  text.align = Engine::UiAlign::TopLeft;
  Draw();
  // the box is 40 x 30 frame pixels around the centre (1080 x 1920 drawn at 90 x 160)
  const int x0 = 45 - 20, x1 = 45 + 20, y0 = 80 - 15, y1 = 80 + 15;
  EXPECT_GT(Painted(x0, y0, x1, y1), 40 * 30 / 8);
  EXPECT_EQ(Painted(0, 0, kWidth, y0) + Painted(0, y1, kWidth, kHeight) + Painted(0, y0, x0, y1) +
                Painted(x1, y0, kWidth, y1),
            0);
  // the colour tag's run is red (over the sky, whose red is below its green)
  bool red = false;
  for (int y = y0; y < y1 && !red; ++y)
    for (int x = x0; x < x1 && !red; ++x) red = At(x, y).r > At(x, y).g + 40;
  EXPECT_TRUE(red);
}

struct OrderCase {
  const char* name;
  int redOrder, blueOrder;
  bool redOnTop;
};

class OrderTest : public UiDrawTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, HigherOrderSurfaceIsDrawnOnTop) {
  const OrderCase& c = GetParam();
  Image(Element(Surface(c.redOrder)), Color::Red());
  Image(Element(Surface(c.blueOrder)), {0, 0, 1, 1});
  Draw();
  const Rgba centre = AtFraction(0.5f, 0.5f);
  EXPECT_EQ(centre.r > 200, c.redOnTop);
  EXPECT_EQ(centre.b > 200, !c.redOnTop);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderTest,
                         ::testing::Values(OrderCase{"RedHigher", 2, 1, true}, OrderCase{"BlueHigher", 1, 2, false},
                                           OrderCase{"SameOrderLaterMadeOnTop", 0, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiDrawTest, LaterSiblingIsOverEarlierAndGroupAlphaFadesASubtree) {
  Node& canvas = Surface(0);
  Image(Element(canvas), Color::Red());
  Node& panel = Element(canvas);
  panel.Attach<Engine::UiGroup>().alpha = 0.5f;
  Image(Element(panel), {0, 0, 1, 1});
  Draw();
  const Rgba centre = AtFraction(0.5f, 0.5f);
  EXPECT_NEAR(centre.r, 128, 8);
  EXPECT_NEAR(centre.b, 128, 8);
}

TEST_F(UiDrawTest, NineSliceCornersKeepTheirSizeWhileTheMiddleStretches) {
  Node& canvas = Surface(0);
  canvas.Get<Engine::UiSurface>()->reference = {kWidth, kHeight};  // one reference pixel per frame pixel
  Node& node = Element(canvas, {60, 60});
  auto& image = Image(node, Color::White());
  image.SetSprite(Rt().GetAssets().Get<Engine::Sprite>("Render/Quadrants"));
  for (const char* side : {"_SliceLeft", "_SliceBottom", "_SliceRight", "_SliceTop"}) image.SetMaterialNumber(side, 4);
  Draw();
  // the 60 x 60 rectangle spans 15..75 across and 50..110 down; its corners are the sprite's 4 x 4 corners
  const Rgba corners[] = {At(16, 51), At(73, 51), At(16, 108), At(73, 108)};
  EXPECT_TRUE(corners[0].r > 200 && corners[0].g < 60) << "top-left red";
  EXPECT_TRUE(corners[1].g > 200 && corners[1].r < 60) << "top-right green";
  EXPECT_TRUE(corners[2].b > 200 && corners[2].r < 60) << "bottom-left blue";
  EXPECT_TRUE(corners[3].r > 200 && corners[3].g > 200) << "bottom-right yellow";
  // 10 pixels in, a plain stretched sprite would still be red; the stretched middle is not
  const Rgba inside = At(25, 60);
  EXPECT_FALSE(inside.r > 200 && inside.g < 60 && inside.b < 60);
}

}  // namespace
