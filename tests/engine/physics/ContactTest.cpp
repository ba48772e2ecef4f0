// Contacts and zones: one contact when two shapes meet, enter / stay / exit counts for zones,
// moves written by code swept for contacts, fast bodies kept from tunnelling, and shapes
// removed in the middle of a contact.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestRuntime.h"

namespace {

using Engine::Body;
using Engine::Node;
using Engine::Physics;
using Engine::Vec3;
using PhysicsKit::Recorder;

class ContactTest : public Testing::RuntimeTest {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics::Of(Rt()).OnPhysicsStep(Rt(), 0.02f);
  }
};

TEST_F(ContactTest, FallingBodyGivesOneContactToEachNode) {
  Node& floor = PhysicsKit::Box(Rt(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
  Node& thing = PhysicsKit::Box(Rt(), "Thing", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  thing.Attach<Body>();
  auto& floorHeard = floor.Attach<Recorder>();
  auto& thingHeard = thing.Attach<Recorder>();
  game->Seconds(2);  // falls, lands, rests: still one contact
  EXPECT_EQ(floorHeard.heard, std::vector<std::string>{"contact:Thing"});
  EXPECT_EQ(thingHeard.heard, std::vector<std::string>{"contact:Floor"});
  ASSERT_EQ(thingHeard.normals.size(), 1u);
  EXPECT_NEAR(thingHeard.normals[0].y, 1, 1e-5);  // towards the receiver
  EXPECT_NEAR(floorHeard.normals[0].y, -1, 1e-5);
}

TEST_F(ContactTest, KinematicMoverThroughAZoneEntersStaysAndExits) {
  Node& zone = PhysicsKit::Box(Rt(), "Zone", {0, 0, 0});
  zone.Get<Engine::BoxShape>()->SetZone(true);
  Node& mover = PhysicsKit::Ball(Rt(), "Mover", {-1.01f, 0, 0}, 0.1f);
  Body& body = mover.Attach<Body>();
  body.kinematic = true;
  body.SetVelocity({1, 0, 0});
  auto& zoneHeard = zone.Attach<Recorder>();
  auto& moverHeard = mover.Attach<Recorder>();
  // touching from x = -0.6 to 0.6: steps 21 to 80 of 0.02 units
  Steps(20);
  EXPECT_TRUE(zoneHeard.heard.empty());
  Steps(1);
  EXPECT_EQ(zoneHeard.heard, std::vector<std::string>{"enter:Mover"});
  Steps(79);
  EXPECT_EQ(zoneHeard.Count("enter:"), 1);
  EXPECT_EQ(zoneHeard.Count("stay:"), 59);
  EXPECT_EQ(zoneHeard.Count("exit:"), 1);
  EXPECT_EQ(zoneHeard.heard.back(), "exit:Mover");
  EXPECT_EQ(moverHeard.Count("enter:Zone"), 1);
  EXPECT_EQ(moverHeard.Count("stay:Zone"), 59);
  EXPECT_EQ(moverHeard.Count("exit:Zone"), 1);
  EXPECT_EQ(zoneHeard.Count("contact:"), 0);  // zones never block or contact
}

TEST_F(ContactTest, ResterInsideAZoneStaysEveryStep) {
  Node& zone = PhysicsKit::Box(Rt(), "Zone", {0, 0, 0}, {4, 4, 4});
  zone.Get<Engine::BoxShape>()->SetZone(true);
  Node& idle = PhysicsKit::Box(Rt(), "Idle", {0, 0, 0});
  idle.Attach<Body>().kinematic = true;
  auto& heard = zone.Attach<Recorder>();
  Steps(1);
  EXPECT_TRUE(heard.heard.empty());  // an idle body that never moved has not entered
  idle.SetPosition({0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter:Idle", "stay:Idle", "stay:Idle"}));
}

// Moves its node along x by code in every fixed step, as rain drops do.
class StepMover : public Engine::Attachment {
 public:
  StepMover() { Wants(Engine::TickPhysicsStep); }
  float perStep = 0.4f;

 protected:
  void OnPhysicsStep(float) override { GetNode().Translate({perStep, 0, 0}); }
};

struct DropCase {
  const char* name;
  bool body;
  bool kinematic;
  int contacts;
};

class DropCases : public ContactTest, public ::testing::WithParamInterface<DropCase> {};

// A drop moved 0.4 units per step by code, across a 0.2-unit cube: the move is swept.
TEST_P(DropCases, CodeMovedDropThroughAThinCube) {
  Node& cube = PhysicsKit::Box(Rt(), "Cube", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  Node& drop = PhysicsKit::Ball(Rt(), "Drop", {-0.6f, 0, 0}, 0.05f);
  if (GetParam().body) {
    Body& body = drop.Attach<Body>();
    body.kinematic = GetParam().kinematic;
    body.useGravity = false;
  }
  drop.Attach<StepMover>();
  auto& cubeHeard = cube.Attach<Recorder>();
  auto& dropHeard = drop.Attach<Recorder>();
  game->Seconds(0.5);  // -0.2 and 0.2 are both clear of the cube: only the sweep sees it
  EXPECT_EQ(cubeHeard.Count("contact:Drop"), GetParam().contacts);
  EXPECT_EQ(dropHeard.Count("contact:Cube"), GetParam().contacts);
  EXPECT_GT(drop.Position().x, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropCases,
                         ::testing::Values(DropCase{"Kinematic", true, true, 1}, DropCase{"Dynamic", true, false, 1},
                                           DropCase{"NoBodyNoContact", false, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactTest, FastSmallBodyStopsAtAThinBox) {
  Node& wall = PhysicsKit::Box(Rt(), "Wall", {2, 0, 0}, {0.05f, 2, 2});
  Node& pellet = PhysicsKit::Ball(Rt(), "Pellet", {0, 0, 0}, 0.05f);
  Body& body = pellet.Attach<Body>();
  body.useGravity = false;
  body.SetVelocity({50, 0, 0});  // a whole unit per step, 20 times its width
  auto& heard = wall.Attach<Recorder>();
  Steps(10);
  EXPECT_LT(pellet.Position().x, 2);
  EXPECT_NEAR(pellet.Position().x, 2 - 0.025f - 0.05f, 1e-4);
  EXPECT_EQ(heard.heard, std::vector<std::string>{"contact:Pellet"});
}

TEST_F(ContactTest, ShapesWithoutABodyReportNothing) {
  Node& a = PhysicsKit::Box(Rt(), "A", {0, 0, 0});
  Node& b = PhysicsKit::Box(Rt(), "B", {0.5f, 0, 0});
  Node& zone = PhysicsKit::Box(Rt(), "Zone", {0, 0, 0}, {3, 3, 3});
  zone.Get<Engine::BoxShape>()->SetZone(true);
  Node& falling = PhysicsKit::Box(Rt(), "Falling", {10, 0, 0});
  falling.Attach<Body>();  // a body elsewhere, so steps run
  auto& ha = a.Attach<Recorder>();
  auto& hb = b.Attach<Recorder>();
  auto& hz = zone.Attach<Recorder>();
  Steps(5);
  EXPECT_TRUE(ha.heard.empty());
  EXPECT_TRUE(hb.heard.empty());
  EXPECT_TRUE(hz.heard.empty());
}

// Discards whatever touches it, as the hole's cleaner does.
class Cleaner : public Engine::Attachment {
 public:
  int contacts = 0;

 protected:
  void OnContact(const Engine::Contact& contact) override {
    ++contacts;
    contact.other.GetNode().Discard();
  }
};

TEST_F(ContactTest, NodesDiscardedMidContactGetNoMoreEvents) {
  Node& pit = PhysicsKit::Box(Rt(), "Pit", {0, -0.5f, 0}, {10, 1, 10});
  Node& wall = PhysicsKit::Box(Rt(), "Wall", {0.8f, 0.5f, 0}, {0.2f, 1, 1});
  auto& cleaner = pit.Attach<Cleaner>();
  auto& wallHeard = wall.Attach<Recorder>();
  std::vector<Engine::Ref<Node>> things;
  for (float x : {-2.0f, 0.45f, 2.0f}) {  // the middle one lands against the wall too
    Node& thing = PhysicsKit::Box(Rt(), "Thing", {x, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
    thing.Attach<Body>();
    things.emplace_back(&thing);
  }
  game->Seconds(1);
  EXPECT_EQ(cleaner.contacts, 3);
  for (auto& t : things) EXPECT_FALSE(t);
  EXPECT_LE(wallHeard.Count("contact:"), 1);  // before the pit's handler ran, or never
}

TEST_F(ContactTest, ShapesLeavingByRemovalOrSwitchOffGetNoExit) {
  Node& zone = PhysicsKit::Box(Rt(), "Zone", {0, 0, 0}, {4, 4, 4});
  zone.Get<Engine::BoxShape>()->SetZone(true);
  auto& heard = zone.Attach<Recorder>();
  auto makeVisitor = [&](const char* name) -> Node& {
    Node& n = PhysicsKit::Box(Rt(), name, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body& body = n.Attach<Body>();
    body.kinematic = true;
    body.SetVelocity({0, 0, 0.01f});
    return n;
  };
  Node& removed = makeVisitor("Removed");
  Node& switched = makeVisitor("Switched");
  Steps(2);
  ASSERT_EQ(heard.Count("enter:"), 2);
  removed.Discard();
  switched.Get<Engine::BoxShape>()->SetEnabled(false);
  game->Frames(1);
  heard.heard.clear();
  Steps(3);
  EXPECT_TRUE(heard.heard.empty());
  switched.Get<Engine::BoxShape>()->SetEnabled(true);  // back inside: a fresh enter
  Steps(1);
  EXPECT_EQ(heard.heard, std::vector<std::string>{"enter:Switched"});
}

}  // namespace
