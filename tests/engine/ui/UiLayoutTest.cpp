// Element rectangles on the screen: anchors, pivots, offsets and sizes at the reference
// screen and at other aspect ratios, where offsets scale with the surface.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "UiTestScene.h"
#include "engine/ui/UiGrid.h"

namespace {

using Engine::Node;
using Engine::UiRect;
using Engine::Vec2;

// expected corner = fraction of the screen + reference pixels times the surface scale
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchored, size;
  // min is the bottom-left corner and max the top-right, with y growing upwards.
  Vec2 minFraction, minPixels, maxFraction, maxPixels;
};

// Size adds to the span between the anchors, and the pivot decides how it is shared out. In
// "stretch inset", -100 at pivot 0.5 takes 50 off the left and the right. In "stretch across the
// top", pivot y 1 puts the top edge at -10 and the bottom edge at -10 - 150 = -160.
const AnchorCase kAnchorCases[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0}},
    {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {0, 0}, {50, 100}, {1, 1}, {-50, -100}},
    {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1}, {0, -160}, {1, 1}, {0, -10}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1}, {-220, -130}, {1, 1}, {-20, -30}},
    {"centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -30}, {300, 100}, {0.5f, 0.5f}, {-50, -80},
     {0.5f, 0.5f}, {250, 20}},
    {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {0, 0}, {10, 20}, {0, 0}, {60, 80}},
};

struct Screen {
  Vec2 size;
  float scale;  // FitInside: min of the two ratios to 1080x1920
};
// The second screen enlarges the reference evenly, so its scale changes but its shape does not.
// The last two change shape and keep scale 1, because the smaller ratio wins: 1200x1920 gives
// min(1.11, 1).
const Screen kScreens[] = {{{1080, 1920}, 1}, {{1440, 2560}, 4.0f / 3}, {{1080, 2340}, 1}, {{1200, 1920}, 1}};

class UiLayoutTest : public Testing::RuntimeTest {};

TEST_F(UiLayoutTest, AnchorsGiveScreenRectanglesAtEveryAspectRatio) {
  for (const Screen& screen : kScreens) {
    UiTest::InstallSystems(Rt(), screen.size);
    Node& canvas = UiTest::Surface(Rt());
    for (const AnchorCase& c : kAnchorCases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << screen.size.x << "x" << screen.size.y);
      Node& node = UiTest::Element(Rt(), canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.size);
      const UiRect r = node.Get<Engine::UiBox>()->ScreenRect();
      const Vec2 w = screen.size;
      // For "centre pivot" at 1440x2560 this is 0.5 * 1440 - 50 * 4/3, about 653.3.
      EXPECT_NEAR(r.min.x, c.minFraction.x * w.x + c.minPixels.x * screen.scale, 1e-3);
      EXPECT_NEAR(r.min.y, c.minFraction.y * w.y + c.minPixels.y * screen.scale, 1e-3);
      EXPECT_NEAR(r.max.x, c.maxFraction.x * w.x + c.maxPixels.x * screen.scale, 1e-3);
      EXPECT_NEAR(r.max.y, c.maxFraction.y * w.y + c.maxPixels.y * screen.scale, 1e-3);
    }
    // The old canvas goes, and a frame runs, before the next screen builds another of the same
    // name.
    canvas.Discard();
    game->Frames(1);
  }
}

TEST_F(UiLayoutTest, ScaleRulesOfTheSurface) {
  struct RuleCase {
    Engine::UiScaleRule rule;
    Vec2 screen;
    float factor;
  };
  // 2160x1920 has the ratios 2 and 1, which tells the rules apart: FitInside takes the smaller,
  // FitWidth the horizontal one and Cover the larger. 1440x3840 has 1.33 and 2, so FitHeight gives
  // 2.
  const RuleCase cases[] = {{Engine::UiScaleRule::FitInside, {1440, 3120}, 1440.0f / 1080},
                            {Engine::UiScaleRule::FitInside, {2160, 1920}, 1},
                            {Engine::UiScaleRule::FitWidth, {2160, 1920}, 2},
                            {Engine::UiScaleRule::FitHeight, {1440, 3840}, 2},
                            {Engine::UiScaleRule::Cover, {2160, 1920}, 2}};
  UiTest::InstallSystems(Rt());
  auto& surface = *UiTest::Surface(Rt()).Get<Engine::UiSurface>();
  for (const RuleCase& c : cases) {
    Engine::View::Of(Rt()).SetScreenSize(c.screen);
    // No frame runs between the change and the check, so ScaleFactor has to follow the rule and
    // the screen at once.
    surface.scaleRule = c.rule;
    EXPECT_FLOAT_EQ(surface.ScaleFactor(), c.factor) << c.screen.x << "x" << c.screen.y;
    // Size is in reference units, so multiplying by the factor leads back to screen pixels.
    EXPECT_NEAR(surface.Size().x * c.factor, c.screen.x, 1e-2);
  }
}

// A panel scaled by 2 about its centre carries its children; a grid places children by slot
// and skips switched-off ones.
TEST_F(UiLayoutTest, ParentScaleAndGridCells) {
  UiTest::InstallSystems(Rt());
  Node& canvas = UiTest::Surface(Rt());
  Node& panel = UiTest::Element(Rt(), canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel.SetLocalScale({2, 2, 1});
  Node& corner = UiTest::Element(Rt(), panel, "Corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  const UiRect c = corner.Get<Engine::UiBox>()->ScreenRect();
  // The panel's 400 units cover 800 pixels around (540, 960), so its left edge is at 540 - 400,
  // and the corner's offset of 10 doubles to 20. Width() further down stays in the element's own
  // units, 20 rather than 40.
  EXPECT_FLOAT_EQ(c.min.x, 540 - 400 + 20);
  EXPECT_FLOAT_EQ(c.min.y, 960 - 400 + 20);
  EXPECT_FLOAT_EQ(c.Width(), 40);
  EXPECT_FLOAT_EQ(corner.Get<Engine::UiBox>()->Width(), 20);

  Node& list = UiTest::Element(Rt(), canvas, "List", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {700, 1000});
  auto& grid = list.Attach<Engine::UiGrid>();
  grid.columns = 3;
  grid.cell = {200, 300};
  grid.spacing = {10, 20};
  std::vector<Node*> cards;
  for (int i = 0; i < 6; ++i) cards.push_back(&UiTest::Element(Rt(), list, "Card", {}, {}, {0.5f, 0.5f}, {}, {1, 1}));
  cards[0]->SetOn(false);
  // slot 3 (the fifth child) is column 0 of the second row
  const UiRect r = cards[4]->Get<Engine::UiBox>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.min.x, 0);
  // One row down is a cell plus its spacing, 300 + 20, below the top of the screen.
  EXPECT_FLOAT_EQ(r.max.y, 1920 - 320);
  EXPECT_FLOAT_EQ(r.Width(), 200);
  EXPECT_FLOAT_EQ(r.Height(), 300);
  // Five cards are on, which makes two rows: 3 * 200 + 2 * 10 wide and 2 * 300 + 20 high. Seven
  // would need a third row, 3 * 300 + 2 * 20 = 940.
  EXPECT_EQ(grid.ContentSize(), (Vec2{620, 620}));
  EXPECT_EQ(grid.ContentSize(7), (Vec2{620, 940}));
}

TEST_F(UiLayoutTest, ScreenPointRoundTripsThroughSetScreenPoint) {
  UiTest::InstallSystems(Rt(), {1440, 2560});
  Node& canvas = UiTest::Surface(Rt());
  Node& bar = UiTest::Element(Rt(), canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 120});
  Node& icon = UiTest::Element(Rt(), bar, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64});
  auto& box = *icon.Get<Engine::UiBox>();
  box.SetScreenPoint({300, 700});
  EXPECT_NEAR(box.ScreenPoint().x, 300, 1e-3);
  EXPECT_NEAR(box.ScreenPoint().y, 700, 1e-3);
  // The bar's pivot lies at (720, 53.3) on screen and the scale is 4/3, so the local point is
  // (-420, 646.7) / (4/3) = (-315, 485), and the icon's anchored position is (-315, 425).
  const Vec2 local = Engine::Ui::Of(Rt()).ScreenToLocal(*bar.Get<Engine::UiBox>(), {300, 700});
  EXPECT_NEAR(local.x, box.anchored.x, 1e-3);
  EXPECT_NEAR(local.y, box.anchored.y + 60, 1e-3);  // the bar's pivot is at its bottom, the icon's anchor at its middle
}

TEST_F(UiLayoutTest, ElementOutsideAnySurfaceIsReportedOnce) {
  UiTest::InstallSystems(Rt());
  Node& loose = Rt().MakeNode("Loose");
  UiTest::Box(loose, {}, {}, {}, {}, {10, 10});
  ExpectError("'Loose' is under no UiSurface", 1);
  EXPECT_EQ(loose.Get<Engine::UiBox>()->ScreenRect(), Engine::UiRect{});
  // A second query on the same box must not add to the one error expected.
  loose.Get<Engine::UiBox>()->ScreenPoint();
}

}  // namespace
