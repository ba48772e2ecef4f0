// The cinematic camera: the close-up and the way back, the extra move, and a second
// StartEffect taking the close-up as the pose to return to.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "game/presentation/CameraCinematic.h"

namespace {

using Engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Compares orientations rather than Euler angles, since different angle triples can describe the
// same rotation.
float AngleTo(const Engine::Node& node, const Vec3& euler) {
  return Engine::AngleBetween(node.Rotation(), Engine::Quat::FromEuler(euler));
}

class CameraCinematicTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    camera = &Rt().MakeNode("Camera");
    camera->SetPosition({0, 6, 10});
    camera->SetEuler({30, 0, 0});
    cinematic = &camera->Attach<CameraCinematic>();
    cinematic->duration = 0.5f;
    // x and y are the place to go to, while z is a distance taken off the camera's current z: from
    // {0, 6, 10} the close-up ends at {1, 3, 10 - 4 = 6}.
    cinematic->position = {1, 3, 4};
    cinematic->rotation = {10, 180, 0};
    game->Frames(1);  // the first run takes the rotation to return to
  }

  Engine::Node* camera = nullptr;
  CameraCinematic* cinematic = nullptr;
};

TEST_F(CameraCinematicTest, CloseUpAndBack) {
  cinematic->StartEffect();
  game->Seconds(0.6);
  ExpectNear(camera->Position(), {1, 3, 6});
  EXPECT_LT(AngleTo(*camera, {10, 180, 0}), 0.01f);

  // Here too z is subtracted, 6 - 2 = 4. The way back below must still end at the pose from before
  // the close-up, not at the one before this move.
  cinematic->MoveCamera({0, 0, 2}, 0.2f);
  game->Seconds(0.3);
  ExpectNear(camera->Position(), {1, 3, 4});

  int ended = 0;
  cinematic->EndEffect([&] { ++ended; });
  // With a duration of 0.5 s, the callback must not have run after 0.4 s and must have run exactly
  // once after 0.6 s.
  game->Seconds(0.4);
  EXPECT_EQ(ended, 0);
  game->Seconds(0.2);
  EXPECT_EQ(ended, 1);
  ExpectNear(camera->Position(), {0, 6, 10});
  EXPECT_LT(AngleTo(*camera, {30, 0, 0}), 0.01f);
}

TEST_F(CameraCinematicTest, ASecondStartTakesTheCloseUpAsThePoseToReturnTo) {
  cinematic->StartEffect();
  game->Seconds(0.6);
  // The second start measures from the close-up, so z goes from 6 to 6 - 4 = 2, and the first
  // origin is lost: EndEffect returns to z 6, not 10.
  cinematic->StartEffect();
  ExpectNear(cinematic->originPosition, {1, 3, 6});
  game->Seconds(0.6);
  ExpectNear(camera->Position(), {1, 3, 2});
  // An empty callback is allowed; the camera still has to travel back.
  cinematic->EndEffect({});
  game->Seconds(0.6);
  ExpectNear(camera->Position(), {1, 3, 6});
}

}  // namespace
