// Mesh views and line views: per-view material copies, render bounds through the node's
// transform, and both set from template files.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/render/LineView.h"
#include "engine/render/MeshView.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Material;
using Engine::MeshView;
using Engine::Node;
using Engine::Vec3;

// Tries mesh and line views on real asset files. SetUp writes materials, a mesh and a template
// into a temporary folder and starts a runtime on it; the tests then load these assets or spawn
// the template. They check that a view's own material can change without touching the shared one,
// that render bounds follow the node and its parent, and that template fields reach the views.
class MeshViewTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The template names its attachments by type, so MeshView and LineView have to be in the
    // registry before Block is spawned.
    Engine::RegisterRenderTypes(Engine::TypeRegistry::Global());
    dir.Write("Materials/Dirt.material",
              R"({"shading": "Lit", "numbers": {"_Glossiness": 0.25}, "colors": {"_Color": [1, 0.5, 0]},
                  "textures": {"_MainTex": "Textures/Dirt"}})");
    dir.Write("Materials/Stone.material", R"({"colors": {"_Color": [0.5, 0.5, 0.5, 1]}})");
    dir.Write("Meshes/Cube.mesh", R"({"primitive": "cube"})");
    dir.Write("Prefabs/Block.json", R"({"node": {"name": "Block", "children": [
      {"name": "Look", "attachments": [{"type": "MeshView", "fields": {"mesh": "Meshes/Cube", "materials": ["Materials/Dirt", "Materials/Stone"]}}]},
      {"name": "Beam", "attachments": [{"type": "LineView", "fields": {"points": [[0, 0, 0], [0, 4, 0]], "width": 0.5, "color": [1, 0, 0, 1]}}]}]}})");
    dir.Write("Prefabs/BadTexture.material", R"({"textures": {"_MainTex": "../outside"}})");
    game = std::make_unique<Testing::TestRuntime>(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  }
  Testing::TempDir dir;
};

TEST_F(MeshViewTest, OwnMaterialIsCopiedOnceAndChangedAlone) {
  auto dirt = Rt().GetAssets().Get<Material>("Materials/Dirt");
  ASSERT_TRUE(dirt);
  EXPECT_EQ(dirt->shading, "Lit");
  EXPECT_EQ(dirt->Number("_Glossiness"), 0.25f);
  // The file gives three numbers for this colour; the alpha it leaves out reads as 1.
  EXPECT_EQ(dirt->GetColor("_Color"), (Engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(dirt->Texture("_MainTex"), "Textures/Dirt");

  auto& first = Rt().MakeNode("First").Attach<MeshView>();
  auto& second = Rt().MakeNode("Second").Attach<MeshView>();
  first.SetMaterials({dirt});
  second.SetMaterials({dirt});
  // Asking for the own material is what makes the copy. From then on MaterialAt(0) of this view
  // answers with the copy, while the asset and the second view keep the shared one.
  Material* own = first.OwnMaterial(0);
  ASSERT_NE(own, nullptr);
  own->SetTexture("_MainTex", "Textures/Gold");
  EXPECT_EQ(first.OwnMaterial(0), own);  // the same copy from now on
  EXPECT_EQ(first.MaterialAt(0)->Texture("_MainTex"), "Textures/Gold");
  EXPECT_EQ(second.MaterialAt(0)->Texture("_MainTex"), "Textures/Dirt");
  EXPECT_EQ(dirt->Texture("_MainTex"), "Textures/Dirt");
  EXPECT_FALSE(second.HasOwnMaterial(0));

  auto stone = Rt().GetAssets().Get<Material>("Materials/Stone");
  first.SetMaterial(0, stone);  // a new shared material: the old copy is dropped
  EXPECT_FALSE(first.HasOwnMaterial(0));
  // The pointer `own` must not be used once its copy is dropped. A new copy may even land at the
  // same address, so comparing the two pointers would prove nothing.
  Material* again = first.OwnMaterial(0);
  EXPECT_NE(again, stone.get());
  EXPECT_EQ(again->GetColor("_Color"), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // Stone has no texture, which reads as an empty name; "Textures/Gold" here would mean the old
  // copy had leaked into the new one.
  EXPECT_EQ(again->Texture("_MainTex"), "");

  // The expected error is announced before the call that logs it. The view has one slot, so index
  // 3 gives null and an error.
  ExpectError("no material slot 3");
  EXPECT_EQ(first.OwnMaterial(3), nullptr);
}

TEST_F(MeshViewTest, RenderBoundsFollowTheNode) {
  Node& parent = Rt().MakeNode("Parent");
  parent.SetPosition({1, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  Node& child = Rt().MakeNode("Child", &parent);
  child.SetLocalPosition({0, 1, 0});
  child.SetLocalEuler({0, 90, 0});
  auto& view = child.Attach<MeshView>();
  EXPECT_EQ(view.RenderBounds().Size(), Vec3{});  // no mesh: a point at the node
  // The parent's scale applies to the child's offset: (1,0,0) + 2 * (0,1,0) = (1,2,0).
  EXPECT_EQ(view.RenderBounds().min, (Vec3{1, 2, 0}));
  view.SetMesh(Engine::Mesh::UnitCube());
  const Engine::Aabb bounds = view.RenderBounds();
  // The unit cube is doubled by the parent's scale. The quarter turn about y only swaps its x and
  // z sides, so the box stays 2 wide; a turn of 45 degrees would widen it to about 2.83. The small
  // tolerance takes up rounding in the rotation.
  EXPECT_NEAR(bounds.Size().x, 2, 1e-5);
  EXPECT_NEAR(bounds.Size().y, 2, 1e-5);
  EXPECT_NEAR(bounds.Size().z, 2, 1e-5);
  EXPECT_NEAR(bounds.Centre().y, 2, 1e-5);
}

TEST_F(MeshViewTest, TemplateSetsMeshMaterialsAndLine) {
  Node* block = Rt().Spawn("Prefabs/Block");
  ASSERT_NE(block, nullptr);
  auto* view = block->FindBelow<MeshView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetMesh(), nullptr);
  EXPECT_EQ(view->RenderBounds().Size(), Vec3::One());
  ASSERT_EQ(view->MaterialCount(), 2);
  EXPECT_EQ(view->MaterialAt(1)->GetColor("_Color"), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // Changing the first slot gives it a value no file holds (Dirt says 0.25), so the copy below can
  // only have it from this live view.
  view->OwnMaterial(0)->SetNumber("_Glossiness", 1);
  // a live copy shows what the original shows now, and makes its own copy when asked
  Node& copy = Rt().SpawnCopy(*block);
  auto* copied = copy.FindBelow<MeshView>();
  EXPECT_EQ(copied->MaterialAt(0)->Number("_Glossiness"), 1);
  copied->OwnMaterial(0)->SetNumber("_Glossiness", 2);
  // Writing 2 through the copy leaves 1 here, so the two views do not share one own material.
  EXPECT_EQ(view->MaterialAt(0)->Number("_Glossiness"), 1);

  auto* line = block->FindBelow<Engine::LineView>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->PointCount(), 2);
  EXPECT_EQ(line->color, Engine::Color::Red());
  // The points span 4 along y and nothing along x and z. Half the width, 0.25, is added on each
  // side, which gives 0.5, 4.5 and 0.5.
  EXPECT_EQ(line->RenderBounds().Size(), (Vec3{0.5f, 4.5f, 0.5f}));
}

TEST_F(MeshViewTest, MaterialWithABadTexturePathIsReported) {
  // The message must name the file and the nested member. One bad texture path is enough to refuse
  // the whole material.
  ExpectError("assets/Prefabs/BadTexture.material: member 'textures._MainTex'");
  EXPECT_FALSE(Rt().GetAssets().Get<Material>("Prefabs/BadTexture"));
}

}  // namespace
