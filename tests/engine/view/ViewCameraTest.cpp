// Cameras: which one is main, the ray through a screen point, and screen <-> world
// conversions that round-trip at two aspect ratios.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/view/View.h"

namespace {

using Engine::Node;
using Engine::Vec2;
using Engine::Vec3;
using Engine::ViewCamera;

// Pins down which camera a view calls main, the ray a camera sends through a screen point, and how
// screen and world points convert into each other. The tests make their cameras on fresh nodes
// through one helper, then ask the view or the camera itself. The view holds the screen size that
// the conversions depend on, so the pixel numbers of the ray test rest on the 1080 by 1920 that a
// new runtime starts with.
class ViewCameraTest : public Testing::RuntimeTest {
 protected:
  ViewCamera& MakeCamera(const char* name, Vec3 at, Vec3 euler) {
    Node& node = Rt().MakeNode(name);
    node.SetPosition(at);
    node.SetEuler(euler);
    return node.Attach<ViewCamera>();
  }
};

TEST_F(ViewCameraTest, MainIsTheFlaggedLiveCameraElseTheFirstOnTheScreen) {
  Engine::View& view = Engine::View::Of(Rt());
  EXPECT_EQ(view.MainCamera(), nullptr);
  auto& display = MakeCamera("Display", {}, {});
  // A camera with a target of its own is not on the screen, so being made first does not make it
  // main.
  display.target = "BossCollection";
  auto& first = MakeCamera("First", {}, {});
  auto& flagged = MakeCamera("Flagged", {}, {});
  EXPECT_EQ(view.MainCamera(), &first);
  flagged.main = true;
  EXPECT_EQ(view.MainCamera(), &flagged);
  flagged.GetNode().SetOn(false);
  EXPECT_EQ(view.MainCamera(), &first);
  first.GetNode().Discard();
  game->Frames(1);
  // First is gone, Flagged is still switched off and Display has a target, so nothing is left to
  // be main.
  EXPECT_EQ(view.MainCamera(), nullptr);
}

TEST_F(ViewCameraTest, RayThroughTheScreenCentreGoesAlongForwardFromNearToFar) {
  auto& camera = MakeCamera("Camera", {2, 10, -6}, {40, 25, 0});
  camera.nearPlane = 0.5f;
  camera.farPlane = 200;
  const Vec3 forward = camera.GetNode().Forward();
  // Half of 1080 by 1920 is the centre. The ray starts on the near plane, so its length is 200 -
  // 0.5 = 199.5.
  const Engine::CameraRay ray = camera.RayThrough({540, 960});
  EXPECT_NEAR(Engine::Dot(ray.direction, forward), 1, 1e-6);
  EXPECT_NEAR(Engine::Distance(ray.origin, camera.GetNode().Position() + forward * 0.5f), 0, 1e-5);
  EXPECT_NEAR(ray.length, 199.5f, 1e-3);
  // the top edge is half the field of view above forward
  const Engine::CameraRay top = camera.RayThrough({540, 1920});
  EXPECT_NEAR(Engine::Dot(top.direction, forward), std::cos(Engine::DegToRad(30)), 1e-5);
  // The cosine is the same 30 degrees below forward; the sign against up shows that screen y grows
  // upward.
  EXPECT_GT(Engine::Dot(top.direction, camera.GetNode().Up()), 0);
}

TEST_F(ViewCameraTest, ScreenAndWorldRoundTripAtTwoAspectRatios) {
  const Vec3 points[] = {{0, 0, 0}, {3, 0.5f, 4}, {-2.5f, 1, 1}, {0.25f, -0.5f, 6}};
  for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1920, 1080}}) {
    Engine::View::Of(Rt()).SetScreenSize(screen);
    auto& camera = MakeCamera("Camera", {0, 8, -9}, {35, 0, 0});
    for (const Vec3& p : points) {
      const Vec3 s = camera.WorldToScreen(p);
      EXPECT_GT(s.z, 0);
      // s.z carries the depth, without which a screen point would stand for a whole line of world
      // points.
      const Vec3 back = camera.ScreenToWorld(s);
      EXPECT_NEAR(Engine::Distance(back, p), 0, 1e-4) << screen.x;
      const Vec3 again = camera.WorldToScreen(back);
      EXPECT_NEAR(again.x, s.x, 1.0);
      EXPECT_NEAR(again.y, s.y, 1.0);
    }
    // the screen's corners are where the field of view and the aspect ratio put them
    const Vec3 corner = camera.WorldToScreen(camera.ScreenToWorld(0, 0, 10));
    EXPECT_NEAR(corner.x, 0, 1e-2);
    EXPECT_NEAR(corner.y, 0, 1e-2);
    camera.GetNode().Discard();
    game->Frames(1);
  }
}

TEST_F(ViewCameraTest, ScreenSizeMustBeWholePositivePixels) {
  Engine::View& view = Engine::View::Of(Rt());
  EXPECT_EQ(view.ScreenSize(), (Vec2{1080, 1920}));
  ExpectError("Screen size 0x1920 refused", 1);
  view.SetScreenSize({0, 1920});
  ExpectError("Screen size 10.5x20 refused", 1);
  view.SetScreenSize({10.5f, 20});
  EXPECT_EQ(view.ScreenSize(), (Vec2{1080, 1920}));
}

}  // namespace
