// Bodies: falling and resting on boxes and meshes, frozen rotation, the three push modes,
// the ballistic launch against the integrator, kinematic bodies, pairs and waking up.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "TestRuntime.h"

namespace {

using Engine::Body;
using Engine::Node;
using Engine::Physics;
using Engine::PushMode;
using Engine::Vec3;

class BodyTest : public Testing::RuntimeTest {
 protected:
  // One fixed step of 0.02 s per call, whatever the frame rate.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics::Of(Rt()).OnPhysicsStep(Rt(), 0.02f);
  }
};

enum class Floor { Box, Quad };
struct RestCase {
  const char* name;
  bool sphere;
  Floor floor;
  float restY;  // centre height at rest
};

class RestCases : public BodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestCases, FallsAndRestsOnTheFloorWithinTwoSeconds) {
  const RestCase& c = GetParam();
  if (c.floor == Floor::Box) {
    PhysicsKit::Box(Rt(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
  } else {
    Node& floor = Rt().MakeNode("Floor");
    floor.SetEuler({90, 0, 0});  // the quad faces -z: turned to lie flat
    floor.SetLocalScale({10, 10, 1});
    floor.Attach<Engine::MeshShape>().SetMesh(Engine::Mesh::Quad());
  }
  Node& thing = c.sphere ? PhysicsKit::Ball(Rt(), "Thing", {0.3f, 3, 0.2f}, 0.25f)
                         : PhysicsKit::Box(Rt(), "Thing", {0.3f, 3, 0.2f}, {0.5f, 0.5f, 0.5f});
  Body& body = thing.Attach<Body>();
  Steps(100);
  EXPECT_TRUE(body.Sleeping());
  EXPECT_NEAR(thing.Position().y, c.restY, 2e-3);
  EXPECT_NEAR(thing.Position().x, 0.3f, 1e-4);  // straight down, no drift
  EXPECT_NEAR(thing.Position().z, 0.2f, 1e-4);
  EXPECT_EQ(body.Velocity(), Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Cases, RestCases,
                         ::testing::Values(RestCase{"BoxOnBox", false, Floor::Box, 0.25f},
                                           RestCase{"SphereOnBox", true, Floor::Box, 0.25f},
                                           RestCase{"BoxOnMesh", false, Floor::Quad, 0.25f},
                                           RestCase{"SphereOnMesh", true, Floor::Quad, 0.25f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyTest, AwakensAndFallsWhenItsSupportGoes) {
  Node& floor = PhysicsKit::Box(Rt(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
  PhysicsKit::Box(Rt(), "Ground", {0, -5.5f, 0}, {4, 1, 4});
  Node& thing = PhysicsKit::Box(Rt(), "Thing", {0, 1, 0});
  Body& body = thing.Attach<Body>();
  Steps(100);
  ASSERT_TRUE(body.Sleeping());
  floor.Get<Engine::BoxShape>()->Remove();
  Steps(100);
  EXPECT_NEAR(thing.Position().y, -4.5f, 2e-3);
}

TEST_F(BodyTest, FrozenRotationStays) {
  for (bool frozen : {true, false}) {
    Node& thing = PhysicsKit::Box(Rt(), frozen ? "Frozen" : "Free", {frozen ? -3.0f : 3.0f, 0, 0});
    Body& body = thing.Attach<Body>();
    body.useGravity = false;
    body.freezeRotation = frozen;
    body.SetAngularVelocity({0, 90, 0});
    Steps(50);
    EXPECT_EQ(Engine::AngleBetween(thing.Rotation(), Engine::Quat::Identity()) < 1e-3f, frozen) << thing.Name();
    if (!frozen) {
      EXPECT_NEAR(thing.Euler().y, 90, 1e-2);
    }
  }
}

struct PushCase {
  const char* name;
  PushMode mode;
  float mass;
  bool local;
  Vec3 expectedDv;  // after one step with gravity off
};

class PushCases : public BodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushCases, VelocityChangeAfterOneStep) {
  const PushCase& c = GetParam();
  Node& thing = PhysicsKit::Box(Rt(), "Thing", {0, 10, 0});
  thing.SetEuler({0, 90, 0});  // local +x is world -z
  Body& body = thing.Attach<Body>();
  body.useGravity = false;
  body.mass = c.mass;
  body.SetVelocity({1, 0, 0});
  if (c.local) {
    body.PushLocal({10, 0, 0}, c.mode);
  } else {
    body.Push({10, 0, 0}, c.mode);
  }
  Steps(1);
  const Vec3 dv = body.Velocity() - Vec3{1, 0, 0};
  EXPECT_NEAR(dv.x, c.expectedDv.x, 1e-5);
  EXPECT_NEAR(dv.y, c.expectedDv.y, 1e-5);
  EXPECT_NEAR(dv.z, c.expectedDv.z, 1e-5);
  Steps(1);  // a force acts for one step only; nothing acts again
  EXPECT_NEAR(Engine::Length(body.Velocity() - Vec3{1, 0, 0} - dv), 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushCases,
    ::testing::Values(PushCase{"ForceActsForOneStep", PushMode::Force, 2, false, {0.1f, 0, 0}},
                      PushCase{"ImpulseIsForceOverMass", PushMode::Impulse, 2, false, {5, 0, 0}},
                      PushCase{"RelativeImpulseTimesTen", PushMode::Impulse, 1, true, {0, 0, -10}},
                      PushCase{"VelocityChangeIgnoresMass", PushMode::VelocityChange, 4, false, {10, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// The launch velocity that reaches a target after t seconds under gravity g.
Vec3 LaunchVelocity(const Vec3& from, const Vec3& to, float t, float g) {
  Vec3 h{to.x - from.x, 0, to.z - from.z};
  const float d = Engine::Length(h);
  const Vec3 dir = d > 1e-5f ? h / d : Vec3{};
  return dir * (d / t) + Vec3{0, (to.y - from.y) / t + 0.5f * std::fabs(g) * t, 0};
}

TEST_F(BodyTest, BallisticLaunchLandsOnTheTargetAfterOneSecond) {
  const Vec3 from{1, 2, -1}, target{4, 0.5f, 3};  // 5 units away across the ground
  Node& shell = PhysicsKit::Ball(Rt(), "Shell", from, 0.1f);
  Body& body = shell.Attach<Body>();
  body.SetVelocity(LaunchVelocity(from, target, 1, Physics::Of(Rt()).Gravity().y));
  game->Frames(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(Physics::Of(Rt()).StepCount(), 50u);
  EXPECT_NEAR(Engine::Distance(shell.Position(), target), 0, 1e-3);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndMovesByItsVelocity) {
  Node& mover = PhysicsKit::Box(Rt(), "Mover", {0, 0, 0});
  Body& body = mover.Attach<Body>();
  body.kinematic = true;
  Steps(10);
  EXPECT_EQ(mover.Position(), Vec3{});
  body.SetVelocity({0, 0, 2});
  Steps(10);
  EXPECT_NEAR(mover.Position().z, 0.4f, 1e-5);
}

TEST_F(BodyTest, DynamicPairsExchangeImpulses) {
  struct Case {
    float bounciness;
    float leftAfter, rightAfter;
  };
  // equal masses: without bounce they go on together, with full bounce they swap speeds
  for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 2}}) {
    Node& left = PhysicsKit::Ball(Rt(), "Left", {-2, 10 * c.bounciness, 0}, 0.5f);
    Node& right = PhysicsKit::Ball(Rt(), "Right", {2, 10 * c.bounciness, 0}, 0.5f);
    Body& a = left.Attach<Body>();
    Body& b = right.Attach<Body>();
    a.useGravity = b.useGravity = false;
    a.bounciness = b.bounciness = c.bounciness;
    a.SetVelocity({2, 0, 0});
    Steps(100);
    EXPECT_NEAR(a.Velocity().x, c.leftAfter, 1e-4) << c.bounciness;
    EXPECT_NEAR(b.Velocity().x, c.rightAfter, 1e-4) << c.bounciness;
    EXPECT_GE(right.Position().x - left.Position().x, 1 - 1e-3);  // never sunk into each other
  }
}

TEST_F(BodyTest, FastBodySlidesOnAndFrictionStopsIt) {
  PhysicsKit::Box(Rt(), "Floor", {0, -0.5f, 0}, {100, 1, 4});
  Node& thing = PhysicsKit::Box(Rt(), "Thing", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  Body& body = thing.Attach<Body>();
  body.friction = 0.5f;
  body.SetVelocity({20, 0, 0});  // 0.4 units a step: sub-stepped, every sub-step on the floor
  Steps(1);
  EXPECT_NEAR(thing.Position().x, 0.4f, 1e-5);  // sliding on the floor loses nothing of the move
  Steps(260);  // stops after v / (mu g) = 4.1 s, then falls asleep
  // Coulomb friction: v^2 / (2 mu g) = 400 / 9.81
  EXPECT_NEAR(thing.Position().x, 400 / 9.81f, 0.5f);
  EXPECT_NEAR(thing.Position().y, 0.25f, 2e-3);
  EXPECT_TRUE(body.Sleeping());
}

TEST_F(BodyTest, CodeMoveTeleportsAndKeepsTheVelocity) {
  Node& thing = PhysicsKit::Box(Rt(), "Thing", {0, 0, 0});
  Body& body = thing.Attach<Body>();
  body.useGravity = false;
  body.SetVelocity({1, 0, 0});
  Steps(1);
  thing.SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(thing.Position().x, 0.02f, 1e-5);
  EXPECT_NEAR(thing.Position().y, 5, 1e-5);
  EXPECT_EQ(body.Velocity(), (Vec3{1, 0, 0}));
}

TEST_F(BodyTest, MassNotAboveZeroIsReportedAndCountsAsOne) {
  ExpectError("mass 0 is not above 0");
  Node& thing = Rt().MakeNode("Thing");
  Body& body = thing.Attach<Body>(); // switched on at once with mass 1...
  thing.SetOn(false);
  body.mass = 0;
  thing.SetOn(true);  // ...and reported when switched on again with 0
  body.Push({3, 0, 0}, PushMode::Impulse);
  EXPECT_EQ(body.Velocity().x, 3);
}

}  // namespace
