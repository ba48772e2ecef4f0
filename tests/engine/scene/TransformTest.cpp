// Placement: local values stay exactly as given, re-parenting under identity parents is
// bit-exact, and world/local conversions agree.
#include <gtest/gtest.h>

#include <cstring>

#include "TestRuntime.h"
#include "engine/scene/Node.h"

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::Vec3;

// Places nodes under parents and compares the resulting local and world values, and turns Euler
// angles into quaternions and back. Where a value must survive untouched the tests use SameBits,
// which compares raw memory and so tells apart even 0.0 and -0.0; where real arithmetic is
// involved they allow a small tolerance. The last tests cover sibling order, paths and the refusal
// of cycles.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

class TransformTest : public Testing::RuntimeTest {};

TEST_F(TransformTest, ReparentingUnderIdentityParentsKeepsEveryBit) {
  Node& builder = Rt().MakeNode("builder");
  Node& holder = Rt().MakeNode("holder");
  Node& block = Rt().MakeNode("block", &builder);
  // Values that have no exact float form, so a needless trip through world space would be likely
  // to change their last bits.
  const Vec3 awkward{0.1f + 0.2f, -2.7182817f, 1.0f / 3.0f};
  block.SetLocalPosition(awkward);
  block.SetParent(&holder);
  EXPECT_TRUE(SameBits(block.LocalPosition(), awkward));
  block.SetParent(nullptr);
  EXPECT_TRUE(SameBits(block.LocalPosition(), awkward));
  // With KeepWorld::No the local value is carried over as it stands, without any conversion.
  block.SetParent(&builder, Engine::KeepWorld::No);
  EXPECT_TRUE(SameBits(block.LocalPosition(), awkward));
}

TEST_F(TransformTest, KeepWorldUnderAMovedTurnedScaledParent) {
  Node& parent = Rt().MakeNode("parent");
  parent.SetLocalPosition({10, 0, -4});
  parent.SetLocalEuler({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Node& child = Rt().MakeNode("child");
  child.SetLocalPosition({1, 2, 3});
  // Keeps the child's world placement. Its offset from the parent, (-9, 2, 7), has to be turned
  // back by the yaw and halved by the scale.
  child.SetParent(&parent);
  const Vec3 world = child.Position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_NEAR(world.z, 3, 1e-5);
  // A world scale of 1 under a parent scaled by 2 needs a local scale of 1 / 2 = 0.5.
  EXPECT_NEAR(child.LocalScale().x, 0.5f, 1e-6);
  const Vec3 local = child.LocalPosition();
  const Vec3 back = parent.PointToWorld(local);
  EXPECT_NEAR(back.x, 1, 1e-5);
  // moving the parent carries the child
  parent.SetLocalPosition({11, 0, -4});
  // The parent went from x 10 to 11, so the child goes from 1 to 2: the move is in world units and
  // isn't doubled by the parent's scale.
  EXPECT_NEAR(child.Position().x, 2, 1e-5);
}

struct EulerCase {
  Vec3 degrees;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, EulerToQuaternionAndBack) {
  const Vec3 d = GetParam().degrees;
  const Quat q = Quat::FromEuler(d);
  // Compares rotations and not angles, because several Euler triples can describe the same
  // rotation and ToEuler may return a different one.
  const Quat again = Quat::FromEuler(q.ToEuler());
  EXPECT_LT(Engine::AngleBetween(q, again), 1e-2f);
  const Vec3 forward = q.Rotate(Vec3::Forward());
  // A rotation must not stretch: a unit vector has to come out with length 1.
  EXPECT_NEAR(Engine::Length(forward), 1, 1e-5);
}

// Includes pitches of 90 and -90, where yaw and roll turn about the same axis and can't be told
// apart, and angles such as 270 and 359 that may come back wrapped.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}}, EulerCase{{30, 45, 60}},
                                           EulerCase{{90, 0, 0}}, EulerCase{{-90, 10, 0}}, EulerCase{{0, 270, 180}},
                                           EulerCase{{359, 1, 0.5f}}));

TEST(EulerTurns, YawTurnsForwardTowardRight) {
  const Vec3 f = Quat::FromEuler({0, 90, 0}).Rotate(Vec3::Forward());
  EXPECT_NEAR(f.x, 1, 1e-6);
  EXPECT_NEAR(f.z, 0, 1e-6);
  // Fixes the sign of pitch: a negative angle looks up.
  const Vec3 up = Quat::FromEuler({-90, 0, 0}).Rotate(Vec3::Forward());
  EXPECT_NEAR(up.y, 1, 1e-6);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  Node& n = Rt().MakeNode("eye");
  n.SetLocalPosition({0, 0, 0});
  n.LookAt({3, 0, 3});
  const Vec3 f = n.Forward();
  // The direction (3, 0, 3) has length sqrt(18), about 4.243, and 3 / 4.243 is 0.7071.
  EXPECT_NEAR(f.x, 0.70710678f, 1e-5);
  EXPECT_NEAR(f.z, 0.70710678f, 1e-5);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  Node& root = Rt().MakeNode("Canvas");
  Node& a = Rt().MakeNode("A", &root);
  Node& b = Rt().MakeNode("B", &root);
  Rt().MakeNode("C", &b);
  // The children go from A, B to B, A, which puts B at index 0 and A at index 1.
  a.MoveToLastSibling();
  EXPECT_EQ(root.Child(0), &b);
  EXPECT_EQ(a.SiblingIndex(), 1);
  // FindPath starts below the node it is called on, while Path includes the root's own name.
  EXPECT_EQ(root.FindPath("B/C")->Path(), "Canvas/B/C");
  EXPECT_EQ(root.FindPath("B/X"), nullptr);
  // no cycles
  root.SetParent(&b);
  // B is a child of root, so the move is refused with an error and root stays without a parent.
  EXPECT_EQ(root.Parent(), nullptr);
  ExpectError("cannot be placed under its own descendant");
}

}  // namespace
