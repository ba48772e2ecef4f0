// The billboard turns its object to look the way the camera looks, with the camera's up.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/view/ViewCamera.h"
#include "game/presentation/FacingFollowCamera.h"

namespace {

using Engine::Vec3;

// Compared within a tolerance because the directions come out of float rotations.
void ExpectSameDirection(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class FacingFollowCameraTest : public Testing::RuntimeTest {};

TEST_F(FacingFollowCameraTest, FacesTheSetCameraOrElseTheMainOne) {
  auto& mainCamera = Rt().MakeNode("Main");
  // Marks the camera that a billboard falls back on when its own camera field is unset, as the
  // label's is.
  mainCamera.Attach<Engine::ViewCamera>().main = true;
  auto& other = Rt().MakeNode("Other");
  auto& otherCamera = other.Attach<Engine::ViewCamera>();
  auto& label = Rt().MakeNode("Label");
  label.SetPosition({3, 1, -2});
  auto& parent = Rt().MakeNode("Turned");
  // With a parent turned by 90 degrees, copying the camera's rotation into the local one would
  // show up as a wrong direction; the world rotation has to match.
  parent.SetEuler({0, 90, 0});
  auto& child = Rt().MakeNode("Bar", &parent);
  child.Attach<FacingFollowCamera>().camera = &otherCamera;
  label.Attach<FacingFollowCamera>();

  // The second pose has a roll of 15, which the forward direction alone would not reveal; that is
  // why up is checked too.
  for (const Vec3& euler : {Vec3{30, 0, 0}, Vec3{10, 200, 15}, Vec3{-45, 60, 0}}) {
    mainCamera.SetEuler(euler);
    // The other camera is kept 30 degrees of yaw away from the main one, so a billboard following
    // the wrong camera fails.
    other.SetEuler(euler + Vec3{0, 30, 0});
    game->Frames(1);
    // Equal directions, not opposite ones: the label copies where the camera looks and does not
    // turn towards its position.
    ExpectSameDirection(label.Forward(), mainCamera.Forward());
    ExpectSameDirection(label.Up(), mainCamera.Up());
    ExpectSameDirection(child.Forward(), other.Forward());  // under a turned parent too
    ExpectSameDirection(child.Up(), other.Up());
  }
}

}  // namespace
