// Ray casts and sphere overlaps: nearest hit under masks, zones, disabled and removed shapes,
// length limits and rays from inside; stable overlap order; poses seen the moment they change.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "TestRuntime.h"
#include "engine/physics/Outline2D.h"

namespace {

using Engine::Node;
using Engine::Physics;
using Engine::Ray;
using Engine::Vec3;
using Engine::Zones;

// Along +z from the origin: a disabled box (face at 0.5), a zone (1.5), box A on layer 1
// (2.5), box B on layer 2 (5.5), a mesh quad on layer 3 (8), box C on layer 0 (9.5).
class QueryScene : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PhysicsKit::Box(Rt(), "Disabled", {0, 0, 1}).Get<Engine::BoxShape>()->SetEnabled(false);
    PhysicsKit::Box(Rt(), "Zone", {0, 0, 2}).Get<Engine::BoxShape>()->SetZone(true);
    PhysicsKit::Box(Rt(), "A", {0, 0, 3}, Vec3::One(), 1);
    PhysicsKit::Box(Rt(), "B", {0, 0, 6}, Vec3::One(), 2);
    Node& quad = Rt().MakeNode("Mesh");
    quad.SetLayer(3);
    quad.SetPosition({0, 0, 8});
    quad.Attach<Engine::MeshShape>().SetMesh(Engine::Mesh::Quad());
    PhysicsKit::Box(Rt(), "C", {0, 0, 10});
  }
  Physics& Phys() { return Physics::Of(Rt()); }
};

struct RayCase {
  const char* name;
  Vec3 origin;
  float maxDistance;
  Engine::LayerMask mask;
  Zones zones;
  const char* expected;  // "" for no hit
  float distance;
};

class RayCases : public QueryScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, NearestHit) {
  const RayCase& c = GetParam();
  auto hit = Phys().Raycast(Ray{c.origin, {0, 0, 2}}, c.maxDistance, c.mask, c.zones);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(hit) << hit->node->Name();
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node->Name(), c.expected);
  EXPECT_NEAR(hit->distance, c.distance, 1e-5);
  EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-5);
}

constexpr Engine::LayerMask kAll = Engine::kAllLayers;
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCases,
    ::testing::Values(
        RayCase{"DisabledAndZoneInFrontAreSkipped", {}, 100, kAll, Zones::Ignore, "A", 2.5f},
        RayCase{"ZonesWhenAsked", {}, 100, kAll, Zones::Include, "Zone", 1.5f},
        RayCase{"MaskExcludesTheNearest", {}, 100, kAll & ~Engine::LayerBit(1), Zones::Ignore, "B", 5.5f},
        RayCase{"MeshQuad", {}, 100, Engine::LayerBit(3), Zones::Ignore, "Mesh", 8},
        RayCase{"TooShort", {}, 2.4f, kAll, Zones::Ignore, "", 0},
        RayCase{"LengthReachesExactly", {}, 2.5f, kAll, Zones::Ignore, "A", 2.5f},
        RayCase{"FromInsideHitsAtZero", {0, 0, 3}, 100, kAll, Zones::Ignore, "A", 0},
        RayCase{"FromInsideMasked", {0, 0, 3}, 100, Engine::LayerBit(0), Zones::Ignore, "C", 6.5f},
        RayCase{"PastEverything", {0, 0, 11}, 100, kAll, Zones::Include, "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryScene, RaycastAllListsEveryShapeNearestFirst) {
  std::vector<Engine::RayHit> hits;
  Phys().RaycastAll(Ray{{}, {0, 0, 1}}, 100, hits, kAll, Zones::Include);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.node->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "A", "B", "Mesh", "C"}));
}

TEST_F(QueryScene, RemovedShapeIsSkippedAtOnceDiscardedNodeUntilTheFlush) {
  Node* boxA = nullptr;
  for (Node* root : Rt().Roots())
    if (root->Name() == "A") boxA = root;
  ASSERT_NE(boxA, nullptr);
  boxA->Discard();  // still answers queries until the flush
  EXPECT_EQ(Phys().Raycast(Ray{{}, {0, 0, 1}})->node->Name(), "A");
  game->Frames(1);
  EXPECT_EQ(Phys().Raycast(Ray{{}, {0, 0, 1}})->node->Name(), "B");

  Node* boxB = Phys().Raycast(Ray{{}, {0, 0, 1}})->node;
  boxB->Get<Engine::BoxShape>()->Remove();  // the shape goes now, not at the flush
  EXPECT_EQ(Phys().Raycast(Ray{{}, {0, 0, 1}})->node->Name(), "Mesh");
  game->Frames(1);
  EXPECT_EQ(boxB->Get<Engine::BoxShape>(), nullptr);
}

TEST_F(QueryScene, PosesAreSeenTheMomentTheyChange) {
  Node& mover = PhysicsKit::Box(Rt(), "Mover", {5, 0, 0});
  const Ray sideways{{0, 0, 0}, {1, 0, 0}};
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.5f, 1e-5);
  mover.SetPosition({3, 0, 0});  // same frame, after a query already ran
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 2.5f, 1e-5);
  // a parent's move carries its child's shape
  Node& parent = Rt().MakeNode("Parent");
  mover.SetParent(&parent);
  parent.SetPosition({-1, 0, 0});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 1.5f, 1e-5);
  parent.SetLocalScale({2, 2, 2});  // box now 2 wide, centre at -1 + 2 x 3 = 5
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.0f, 1e-5);
  // out to the root and back under a parent already known: the poses follow each move
  mover.SetParent(nullptr);
  parent.SetPosition({-2, 0, 0});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.0f, 1e-5);
  mover.SetParent(&parent);
  parent.SetPosition({-1, 0, 0});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 5.0f, 1e-5);
  parent.SetPosition({-2, 0, 0});  // the centre back at 5
  mover.SetLayer(5);
  EXPECT_FALSE(Phys().Raycast(sideways, 100, Engine::LayerBit(0)));
  mover.Get<Engine::BoxShape>()->SetSize({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.5f, 1e-5);
}

// Shapes on one node move with it; one of them going (its slot then taken by another node's
// shape) leaves the others following their own nodes.
TEST_F(QueryScene, EachShapeFollowsItsNodeAfterAnotherOnTheSameNodeGoes) {
  Node& twin = PhysicsKit::Box(Rt(), "Twin", {5, 0, 0});
  auto& wide = twin.Attach<Engine::BoxShape>();
  wide.SetSize({2, 2, 2});
  const Ray sideways{{0, 0, 0}, {1, 0, 0}};
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.0f, 1e-5);
  wide.Remove();
  Node& other = PhysicsKit::Box(Rt(), "Other", {10, 0, 0});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 4.5f, 1e-5);
  twin.SetPosition({3, 0, 0});
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 2.5f, 1e-5);
  other.SetPosition({1.5f, 0, 0});
  EXPECT_EQ(Phys().Raycast(sideways)->node, &other);
  EXPECT_NEAR(Phys().Raycast(sideways)->distance, 1.0f, 1e-5);
}

class PhysicsQueryTest : public Testing::RuntimeTest {};

TEST_F(PhysicsQueryTest, SphereOverlapListsShapesInCreationOrder) {
  // made far side first, so creation order differs from any spatial order
  PhysicsKit::Box(Rt(), "Far", {2.4f, 0, 0});
  PhysicsKit::Ball(Rt(), "Ball", {-1, 0, 0}, 0.5f);
  PhysicsKit::Box(Rt(), "Zone", {0, 1, 0}).Get<Engine::BoxShape>()->SetZone(true);
  PhysicsKit::Box(Rt(), "Near", {0.5f, 0, 0});
  PhysicsKit::Box(Rt(), "Off", {0, -1, 0}).Get<Engine::BoxShape>()->SetEnabled(false);
  PhysicsKit::Box(Rt(), "Outside", {0, 0, 3});
  PhysicsKit::Box(Rt(), "Touching", {0, 0, -2.5f});  // its face lies exactly on the sphere
  auto names = [&](Zones zones, Engine::LayerMask mask = Engine::kAllLayers) {
    std::vector<Engine::Shape*> found;
    Physics::Of(Rt()).OverlapSphere({0, 0, 0}, 2, found, mask, zones);
    std::vector<std::string> out;
    for (auto* s : found) out.push_back(s->GetNode().Name());
    return out;
  };
  EXPECT_EQ(names(Zones::Include), (std::vector<std::string>{"Far", "Ball", "Zone", "Near", "Touching"}));
  EXPECT_EQ(names(Zones::Ignore), (std::vector<std::string>{"Far", "Ball", "Near", "Touching"}));
  EXPECT_EQ(names(Zones::Include, 0), std::vector<std::string>{});
}

// The ground with a square hole: a ray through the hole misses, next to it hits.
TEST_F(PhysicsQueryTest, MeshFromOutlinesLeavesTheHoleOpen) {
  Engine::Outline2D outer{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}};
  Engine::Outline2D hole{{{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
  // the plane's (x, y) on the world's (x, -z), facing up
  const Engine::Mat4 toGround = Engine::Mat4::Trs({}, Engine::Quat::FromEuler({-90, 0, 0}), Vec3::One());
  auto mesh = Engine::MeshFromOutlines(outer, std::span(&hole, 1), toGround);
  ASSERT_TRUE(mesh->Problem().empty()) << mesh->Problem();
  float area = 0;
  for (int i = 0; i < mesh->TriangleCount(); ++i) {
    Vec3 a, b, c;
    mesh->Triangle(i, a, b, c);
    area += 0.5f * Engine::Length(Engine::Cross(b - a, c - a));
  }
  EXPECT_NEAR(area, 100 - 4, 1e-3);
  Node& ground = Rt().MakeNode("Ground");
  ground.Attach<Engine::MeshShape>().SetMesh(mesh);
  auto down = [&](float x, float z) { return Physics::Of(Rt()).Raycast(Ray{{x, 5, z}, {0, -1, 0}}); };
  const Vec3 probe = toGround.TransformPoint({2, 2, 0});  // the hole's middle in the world
  EXPECT_FALSE(down(probe.x, probe.z));
  auto beside = down(probe.x + 2, probe.z);
  ASSERT_TRUE(beside);
  EXPECT_NEAR(beside->point.y, 0, 1e-5);
  EXPECT_NEAR(beside->normal.y, 1, 1e-5);
}

}  // namespace
