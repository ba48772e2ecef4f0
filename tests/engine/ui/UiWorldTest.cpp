// Interface <-> world through a camera: an element's world point on its plane projects back
// onto the element's screen point within a pixel, at two aspect ratios; world surfaces are
// hit where the camera sees them.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "UiTestScene.h"

namespace {

using Engine::Node;
using Engine::Vec2;
using Engine::Vec3;

// Compares two routes between interface and world: the box's own screen point, and its world point
// projected by a camera. The first test does so for screen elements at two screen shapes. The
// second uses a surface placed, tilted and scaled in the world, and also checks that the hit test
// finds its element where the camera shows it.
class UiWorldTest : public Testing::RuntimeTest {
 protected:
  // Every call makes a new main camera, so a test that loops has to discard the previous one.
  Engine::ViewCamera& Camera() {
    Node& node = Rt().MakeNode("Main Camera");
    node.SetPosition({0.5f, 9, -7});
    node.SetEuler({50, 5, 0});
    auto& camera = node.Attach<Engine::ViewCamera>();
    camera.main = true;
    return camera;
  }
};

TEST_F(UiWorldTest, UiPointToWorldRoundTripsWithinAPixel) {
  struct Anchor {
    Vec2 anchor, anchored;
  };
  const Anchor anchors[] = {{{0, 0}, {80, 120}}, {{1, 1}, {-150, -90}}, {{0.5f, 0.5f}, {0, 0}}, {{0.8f, 0.3f}, {7, -3}}};
  for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1440, 3120}}) {
    UiTest::InstallSystems(Rt(), screen);
    auto& camera = Camera();
    Node& canvas = UiTest::Surface(Rt());
    for (const Anchor& a : anchors) {
      Node& node = UiTest::Element(Rt(), canvas, "Icon", a.anchor, a.anchor, {0.5f, 0.5f}, a.anchored, {64, 64});
      const auto& box = *node.Get<Engine::UiBox>();
      const Vec3 world = Engine::Ui::Of(Rt()).UiPointToWorld(box, camera);
      EXPECT_NEAR(world.z, 0, 1e-4);  // the plane of screen elements
      const Vec3 back = camera.WorldToScreen(world);
      const Vec2 point = box.ScreenPoint();
      EXPECT_NEAR(back.x, point.x, 1.0) << screen.x << "x" << screen.y;
      EXPECT_NEAR(back.y, point.y, 1.0) << screen.x << "x" << screen.y;
    }
    canvas.Discard();
    camera.GetNode().Discard();
    game->Frames(1);
  }
}

TEST_F(UiWorldTest, WorldSurfaceElementsAreSeenAndHitThroughTheCamera) {
  UiTest::InstallSystems(Rt(), {1440, 3120});
  auto& camera = Camera();
  Node& board = UiTest::Surface(Rt(), "Board");
  auto& surface = *board.Get<Engine::UiSurface>();
  surface.mode = Engine::UiSurfaceMode::World;
  // The surface's own box supplies the 400 by 200 area its children are anchored in; at scale 0.01
  // that is 4 by 2 world units.
  board.Attach<Engine::UiBox>().size = {400, 200};
  board.SetPosition({1, 0.5f, 2});
  board.SetEuler({30, 0, 0});
  board.SetLocalScale({0.01f, 0.01f, 0.01f});
  Node& sign = UiTest::Element(Rt(), board, "Sign", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  sign.Attach<Engine::UiImage>();

  const auto& box = *sign.Get<Engine::UiBox>();
  // The board's top-right corner is (200, 100) from its centre, and the sign's pivot is 10 in from
  // both edges.
  const Vec3 pivotWorld = board.PointToWorld({190, 90, 0});
  const Vec3 world = Engine::Ui::Of(Rt()).UiPointToWorld(box, camera);
  EXPECT_NEAR(Engine::Distance(world, pivotWorld), 0, 1e-4);
  const Vec3 projected = camera.WorldToScreen(pivotWorld);
  EXPECT_NEAR(box.ScreenPoint().x, projected.x, 1e-2);
  EXPECT_NEAR(box.ScreenPoint().y, projected.y, 1e-2);

  // The sign covers x 90 to 190 and y 40 to 90 on the board, so this is its middle.
  const Vec3 s = camera.WorldToScreen(board.PointToWorld({140, 65, 0}));
  const Vec2 inside{s.x, s.y};
  EXPECT_EQ(Engine::Ui::Of(Rt()).HitTest(inside), &sign);
  EXPECT_TRUE(box.ScreenRect().Contains(inside));
  // This point is on the board but off the sign, and the board carries no image to be hit.
  const Vec3 off = camera.WorldToScreen(board.PointToWorld({-150, -50, 0}));
  EXPECT_EQ(Engine::Ui::Of(Rt()).HitTest({off.x, off.y}), nullptr);
}

}  // namespace
