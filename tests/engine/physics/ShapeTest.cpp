// Shapes set up from render bounds and from template files.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestRuntime.h"
#include "engine/render/MeshView.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::BoxShape;
using Engine::Node;
using Engine::Physics;
using Engine::Vec3;

// Fits boxes to what a node shows and reads shapes back from a template, then checks the results
// through physics queries. The setup fills the global type registry with the physics and render
// types before the base setup starts the runtime. The first test compares fitted sizes in node
// space with bounds in world space. The second follows a spawned body and its child zone as they
// fall onto a floor.
class ShapeTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    Engine::RegisterPhysicsTypes(Engine::TypeRegistry::Global());
    Engine::RegisterRenderTypes(Engine::TypeRegistry::Global());
    RuntimeTest::SetUp();
  }
};

TEST_F(ShapeTest, BoxFitsTheRenderBounds) {
  // its own view: the mesh bounds in the node's space
  Node& cube = Rt().MakeNode("Cube");
  cube.SetLocalScale({0.5f, 0.5f, 0.5f});
  // The unit mesh is one wide in the node's own space and the 0.5 scale comes on top, so the box
  // keeps size one while its world bounds measure 0.5.
  cube.Attach<Engine::MeshView>().SetMesh(Engine::Mesh::UnitCube());
  BoxShape& own = BoxShape::FitToRenderBounds(cube);
  EXPECT_EQ(own.Size(), Vec3::One());
  EXPECT_EQ(own.WorldBounds().Size(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(&BoxShape::FitToRenderBounds(cube), &own);  // fitted again, not added twice

  // views below: their world bounds brought into the node's space
  Node& holder = Rt().MakeNode("Holder");
  holder.SetPosition({10, 0, 0});
  for (float x : {-1.0f, 2.0f}) {
    Node& part = Rt().MakeNode("Part", &holder);
    part.SetLocalPosition({x, 0, 0});
    part.Attach<Engine::MeshView>().SetMesh(Engine::Mesh::UnitCube());
  }
  // The unit cubes at x -1 and 2 span -1.5 to 2.5 in the holder's space: 4 wide, centred on 0.5.
  BoxShape& around = BoxShape::FitToRenderBounds(holder);
  EXPECT_EQ(around.Size(), (Vec3{4, 1, 1}));
  EXPECT_EQ(around.Centre(), (Vec3{0.5f, 0, 0}));
  // The ray falls at x 10.5, through the gap between the parts (they end at 9.5 and start at
  // 11.5), so the hit proves that one box covers both.
  auto hit = Physics::Of(Rt()).Raycast(Engine::Ray{{10.5f, 5, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, &holder);

  ExpectError("no mesh view to fit the box to");
  EXPECT_EQ(BoxShape::FitToRenderBounds(Rt().MakeNode("Bare")).Size(), Vec3::One());
}

TEST_F(ShapeTest, TemplateFieldsSetShapesAndBody) {
  Node* crate = Rt().Spawn("Physics/Crate");
  ASSERT_NE(crate, nullptr);
  auto* body = crate->Get<Engine::Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass, 2);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_EQ(body->friction, 0.4f);
  auto* sensor = crate->FindBelow<Engine::SphereShape>();
  ASSERT_NE(sensor, nullptr);
  EXPECT_TRUE(sensor->IsZone());
  EXPECT_EQ(sensor->Layer(), 4);
  EXPECT_EQ(sensor->GetBody(), body);  // a child shape moves with the body above it
  std::vector<Engine::Shape*> found;
  // The layer mask keeps the result to the sensor, whatever other shapes of the crate lie near the
  // point.
  Physics::Of(Rt()).OverlapSphere({0, 3, 0}, 0.1f, found, Engine::LayerBit(4));
  EXPECT_EQ(found, std::vector<Engine::Shape*>{sensor});
  // The floor is 1 thick and centred on -0.5, which puts its top at y 0; the crate's position then
  // settles half a unit above it.
  PhysicsKit::Box(Rt(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
  game->Seconds(2);
  EXPECT_NEAR(crate->Position().y, 0.5f, 2e-3);
  EXPECT_NEAR(sensor->WorldBounds().Centre().y, 0.5f, 2e-3);
}

}  // namespace
