// The follow camera: members dragged along in registration order, moves that pile up into one
// longer move, members snapped to the end of their own move, the reset, weak members and
// failing ones, and the shake.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/view/ViewCamera.h"
#include "game/presentation/CameraTypes.h"
#include "game/presentation/ChildMoveFollowCamera.h"
#include "game/presentation/MoveFollowCamera.h"

namespace {

using Engine::Node;
using Engine::Vec3;

// A member that writes down what it is asked, and can be told to fail.
class RecordingMember : public ChildMoveFollowCamera<> {
 public:
  std::vector<std::string>* calls = nullptr;
  bool fail = false;
  void ExecuteMoveCamera(const Vec3& pos, float duration) override {
    if (fail) throw std::runtime_error("the member broke");
    calls->push_back(GetNode().Name());
    ChildMoveFollowCamera<>::ExecuteMoveCamera(pos, duration);
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MoveFollowCameraTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    RegisterCameraTypes(Engine::TypeRegistry::Global());
    cameraNode = &Rt().MakeNode("Camera");
    cameraNode->SetPosition({0, 6, 10});
    cameraNode->SetEuler({30, 0, 0});
    cameraNode->Attach<Engine::ViewCamera>();
    follow = &cameraNode->Attach<MoveFollowCamera>();
  }

  // Members register at their first run, in the order they come alive.
  RecordingMember& AddMember(const std::string& name, const Vec3& at) {
    Node& node = Rt().MakeNode(name);
    node.SetPosition(at);
    auto& member = node.Attach<RecordingMember>();
    member.calls = &calls;
    return member;
  }

  Node* cameraNode = nullptr;
  MoveFollowCamera* follow = nullptr;
  std::vector<std::string> calls;
};

TEST_F(MoveFollowCameraTest, OffsetMovesDragMembersInRegistrationOrder) {
  auto& c = AddMember("C", {0, 0, 4});
  auto& a = AddMember("A", {2, 1, 0});
  auto& b = AddMember("B", {-3, 0, -1});
  game->Frames(1);
  ASSERT_EQ(follow->MemberCount(), 3);
  follow->AddCameraMoveListener(&a);  // already there: not again
  EXPECT_EQ(follow->MemberCount(), 3);

  follow->MoveCameraOffset({1, 0, -2}, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A", "B"}));
  game->Seconds(1.1);
  ExpectNear(cameraNode->Position(), {1, 6, 8});
  // members follow in depth only
  ExpectNear(c.GetNode().Position(), {0, 0, 2});
  ExpectNear(a.GetNode().Position(), {2, 1, -2});
  ExpectNear(b.GetNode().Position(), {-3, 0, -3});
}

TEST_F(MoveFollowCameraTest, OffsetsIssuedWhileMovingAddUpIntoOneLongerMove) {
  auto& member = AddMember("Crew", {0, 0, 0});
  game->Frames(1);
  std::vector<float> memberAtEachCall;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) game->Seconds(0.1);
    follow->MoveCameraOffset({0, 0, -1}, 1);
    // a member still moving was snapped to its end before its next move began
    memberAtEachCall.push_back(member.GetNode().Position().z);
  }
  EXPECT_EQ(memberAtEachCall, (std::vector<float>{0, -1, -2}));
  EXPECT_FLOAT_EQ(follow->CurrentMove().Duration(), 2);
  game->Seconds(1.9);
  EXPECT_TRUE(follow->CurrentMove().Alive());
  EXPECT_GT(cameraNode->Position().z, 7.0f);
  game->Seconds(0.2);
  EXPECT_FALSE(follow->CurrentMove().Alive());
  ExpectNear(cameraNode->Position(), {0, 6, 7});
  ExpectNear(member.GetNode().Position(), {0, 0, -3});
}

TEST_F(MoveFollowCameraTest, ResetPutsEverythingBackAtOnce) {
  auto& member = AddMember("Anchor", {1, 2, 3});
  game->Frames(1);
  follow->MoveCameraOffset({0, 0, -5}, 1);
  game->Seconds(1.5);
  cameraNode->SetEuler({10, 20, 0});
  follow->MoveCameraOffset({0, 0, -5}, 1);
  game->Seconds(0.5);  // both still moving
  follow->ResetCamera();
  ExpectNear(cameraNode->Position(), {0, 6, 10});
  EXPECT_LT(Engine::AngleBetween(cameraNode->Rotation(), Engine::Quat::FromEuler({30, 0, 0})), 0.01f);
  ExpectNear(member.GetNode().Position(), {1, 2, 3});
  game->Seconds(1);  // nothing left running drags them off again
  ExpectNear(cameraNode->Position(), {0, 6, 10});
  ExpectNear(member.GetNode().Position(), {1, 2, 3});
}

TEST_F(MoveFollowCameraTest, DestroyedMembersAreSkippedAndAFailingOneIsLogged) {
  auto& gone = AddMember("Gone", {0, 0, 0});
  auto& failing = AddMember("Failing", {0, 0, 0});
  auto& kept = AddMember("Kept", {0, 0, 0});
  game->Frames(1);
  gone.GetNode().Discard();
  failing.fail = true;
  game->Frames(1);
  EXPECT_EQ(follow->MemberCount(), 2);

  follow->MoveCameraOffset({0, 0, -1}, 0);
  ExpectError("Execute Move Camera Exception \nthe member broke");
  EXPECT_EQ(calls, (std::vector<std::string>{"Kept"}));
  follow->ResetCamera();
  ExpectError("Execute Move Camera Exception ");
  ExpectNear(kept.GetNode().Position(), {0, 0, 0});
}

TEST_F(MoveFollowCameraTest, ShakeEndsOnTheStartRotationThenRunsTheEndEffect) {
  int ended = 0;
  follow->ShakeCamera([&] { ++ended; });
  game->Seconds(0.5);
  EXPECT_EQ(ended, 0);
  game->Seconds(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_LT(Engine::AngleBetween(cameraNode->Rotation(), Engine::Quat::FromEuler({30, 0, 0})), 0.01f);
}

}  // namespace
