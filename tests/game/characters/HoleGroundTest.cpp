// The ground around a hole: the hole's outline is placed under the object, scaled, cut out of
// the ground and the collision mesh made again, so the ground is solid everywhere but there.
#include "game/characters/HoleGround.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"

namespace {

class HoleGroundTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto& holeNode = Rt().MakeNode("HoleShape");
    holeNode.Attach<Engine::OutlineShape2D>().SetPath(0, Square(0.5f));
    auto& groundNode = Rt().MakeNode("GroundShape");
    groundNode.Attach<Engine::OutlineShape2D>().SetPath(0, Square(10));
    auto& plane = Rt().MakeNode("Plane");
    plane.SetPosition({0, -0.5f, 0});
    auto& holeObject = Rt().MakeNode("Hole");
    holeObject.SetPosition({2, 0, 3});
    hole = &holeObject.Attach<HoleGround>();
    hole->hole = holeNode.Get<Engine::OutlineShape2D>();
    hole->ground = groundNode.Get<Engine::OutlineShape2D>();
    hole->meshPlance = &plane.Attach<Engine::MeshShape>();
  }
  static Engine::Outline2D Square(float half) {
    return {{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
  }
  // Some triangle of the generated mesh lies over the world point (x, z), at the ground's height.
  bool Solid(float x, float z) const {
    const auto& mesh = *hole->GeneratedMesh();
    const Engine::Mat4 world = hole->meshPlance->GetNode().ToWorld();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Engine::Vec3 t[3];
      for (int k = 0; k < 3; ++k) t[k] = world.TransformPoint(mesh.positions[mesh.indices[i + static_cast<size_t>(k)]]);
      EXPECT_NEAR(t[0].y, -0.5f, 1e-4);
      auto side = [&](const Engine::Vec3& a, const Engine::Vec3& b) {
        return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
      };
      const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
  }

  HoleGround* hole = nullptr;
};

TEST_F(HoleGroundTest, TheGroundIsSolidExceptOverTheHole) {
  game->Frames(1);
  ASSERT_NE(hole->GeneratedMesh(), nullptr);
  EXPECT_EQ(hole->hole->GetNode().Position(), (Engine::Vec3{2, 3, 0}));
  EXPECT_EQ(hole->ground->PathCount(), 2);
  EXPECT_EQ(hole->meshPlance->GetMesh(), hole->GeneratedMesh().get());
  EXPECT_FALSE(Solid(2, 3));
  EXPECT_TRUE(Solid(2.8f, 3));
  EXPECT_TRUE(Solid(-6, -6));

  const auto first = hole->GeneratedMesh();
  hole->SetSizeHole(1);  // twice as wide
  EXPECT_NE(hole->GeneratedMesh(), first);
  EXPECT_FALSE(Solid(2.8f, 3));
  EXPECT_TRUE(Solid(3.2f, 3));
}

}  // namespace
