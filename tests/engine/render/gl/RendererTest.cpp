// The scene drawing checked by its pixels: lit cube, hidden nodes, textures, instancing, blending, letterbox, quads,
// poses.
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "engine/fx/FxEmitter.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/render/LineView.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshView.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/WorldText.h"
#include "engine/view/ViewCamera.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec3;
using Testing::Rgba;

// Builds small scenes through the fixture's helpers, draws them, then judges the result from
// pixels read back and from the drawer's counters. The order in each test is camera, nodes with
// their views, Draw(), then the checks, since pixels and counters describe the last draw. Sample
// points are given in frame pixels or as fractions of the frame, with y running down from the top.
// Colour checks use wide thresholds, as in Reddish, where a red of 200 needs green and blue below
// 66, so lighting may vary without failing a test.
bool Reddish(const Rgba& c) { return c.r > 100 && c.g < c.r / 3 && c.b < c.r / 3; }

class RendererTest : public Testing::DrawTest {};

TEST_F(RendererTest, LitRedCubeFillsTheCentreAndLeavesTheCornersSky) {
  FrontCamera();
  Cube(Rt().MakeNode("Cube"), Color::Red());
  Draw();
  const Rgba centre = AtFraction(0.5f, 0.5f);
  EXPECT_TRUE(Reddish(centre)) << centre.r << "," << centre.g << "," << centre.b;
  // the face towards the light is lit above the ambient share alone
  EXPECT_GT(centre.r, static_cast<int>(0.45f * 255) + 20);
  // Only the first entry names std::pair; the list's element type is deduced from it, and the
  // other braces convert to that type.
  for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
    EXPECT_TRUE(IsSky(AtFraction(fx, fy))) << fx << "," << fy;
  EXPECT_EQ(Drawer().Stats().instances, 1);
  // Six faces of two triangles each.
  EXPECT_EQ(Drawer().Stats().triangles, 12);
}

// Each row turns off exactly one of the four conditions and leaves the rest on, so a failure
// points at the one that was ignored.
struct HiddenCase {
  const char* name;
  bool nodeOn, parentOn, viewEnabled;
  Engine::LayerMask sees;
};

class HiddenTest : public Testing::DrawTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTest, DrawsNothingOfWhatIsOffOrUnseen) {
  const HiddenCase& c = GetParam();
  FrontCamera().Get<Engine::ViewCamera>()->sees = c.sees;
  Node& parent = Rt().MakeNode("Parent");
  Node& node = Rt().MakeNode("Cube", &parent);
  // The layer matters only to the row whose mask lacks bit 3; the other rows see all layers, so
  // the cube is hidden there for their own reason.
  node.SetLayer(3);
  Cube(node, Color::Red()).SetEnabled(c.viewEnabled);
  node.SetOn(c.nodeOn);
  // In the ParentOff row the cube's own switch stays on, so it can vanish only through the state
  // it inherits.
  parent.SetOn(c.parentOn);
  Draw();
  EXPECT_EQ(Painted(0, 0, kWidth, kHeight), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenTest,
                         ::testing::Values(HiddenCase{"NodeOff", false, true, true, Engine::kAllLayers},
                                           HiddenCase{"ParentOff", true, false, true, Engine::kAllLayers},
                                           HiddenCase{"ViewDisabled", true, true, false, Engine::kAllLayers},
                                           HiddenCase{"LayerNotSeen", true, true, true, ~Engine::LayerBit(3)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RendererTest, TexturedQuadShowsItsImageTheRightWayUp) {
  Camera({0, 0, -2});  // looking along +z at the quad's front
  Node& quad = Rt().MakeNode("Quad");
  quad.SetLocalScale({2.5f, 2.5f, 1});
  auto& view = quad.Attach<Engine::MeshView>();
  view.SetMesh(Engine::Mesh::Quad());
  auto material = MaterialOf(Color::White(), "Unlit");
  material->SetTexture("_MainTex", "Render/Quadrants");
  view.SetMaterials({material});
  Draw();
  // image quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right
  const Rgba tl = AtFraction(0.35f, 0.4f), tr = AtFraction(0.65f, 0.4f);
  // The four points lie on both sides of each centre line, so an image flipped vertically or
  // mirrored sideways puts a wrong colour at every one of them.
  const Rgba bl = AtFraction(0.35f, 0.6f), br = AtFraction(0.65f, 0.6f);
  EXPECT_TRUE(tl.r > 200 && tl.g < 60 && tl.b < 60) << tl.r << "," << tl.g << "," << tl.b;
  EXPECT_TRUE(tr.g > 200 && tr.r < 60 && tr.b < 60) << tr.r << "," << tr.g << "," << tr.b;
  EXPECT_TRUE(bl.b > 200 && bl.r < 60 && bl.g < 60) << bl.r << "," << bl.g << "," << bl.b;
  EXPECT_TRUE(br.r > 200 && br.g > 200 && br.b < 60) << br.r << "," << br.g << "," << br.b;
}

TEST_F(RendererTest, MissingTextureIsOneErrorAndDrawsWhite) {
  FrontCamera();
  auto& view = Cube(Rt().MakeNode("Cube"), Color::White(), "Unlit");
  auto material = MaterialOf(Color::White(), "Unlit");
  material->SetTexture("_MainTex", "Render/NoSuchImage");
  view.SetMaterials({material});
  ExpectError("Render/NoSuchImage", 1);
  Draw();
  Draw();  // reported once, not every frame
  const Rgba centre = AtFraction(0.5f, 0.5f);
  EXPECT_TRUE(centre.r > 245 && centre.g > 245 && centre.b > 245);
}

TEST_F(RendererTest, ViewsSharingMeshAndTextureDrawInOneCallWhateverTheirColours) {
  FrontCamera();
  constexpr int kCubes = 40;
  for (int i = 0; i < kCubes; ++i) {
    Node& node = Rt().MakeNode("Cube");
    // Eight columns and five rows: x runs from -1.4 to 1.4 and y from -0.8 to 0.8. At a spacing of
    // 0.4 the 0.3 wide cubes keep gaps of 0.1.
    node.SetPosition({static_cast<float>(i % 8) * 0.4f - 1.4f, static_cast<float>(i / 8) * 0.4f - 0.8f, 0});
    node.SetLocalScale({0.3f, 0.3f, 0.3f});
    auto& view = Cube(node, Color::Red());
    if (i % 2) view.OwnMaterial(0)->SetColor("_Color", {0, 0, 1, 1});  // a look of its own
  }
  Draw();
  // Half of the cubes now have a material of their own, so a single call shows that a differing
  // colour does not split the batch.
  EXPECT_EQ(Drawer().Stats().drawCalls, 1);
  EXPECT_EQ(Drawer().Stats().instances, kCubes);
  EXPECT_EQ(Drawer().Stats().triangles, kCubes * 12);
}

TEST_F(RendererTest, BlendedViewIsDrawnOverTheOpaqueOneBehindIt) {
  FrontCamera();
  Cube(Rt().MakeNode("Back"), Color::Red());
  Node& front = Rt().MakeNode("Front");
  // The camera looks from the +z side, so z = 1 is nearer to it. The slab spans 0.95 to 1.05,
  // clear of the red cube's face at 0.5.
  front.SetPosition({0, 0, 1});
  front.SetLocalScale({0.8f, 0.8f, 0.1f});
  Cube(front, {0, 0, 1, 0.5f}, "Unlit");
  Draw();
  const Rgba centre = AtFraction(0.5f, 0.5f);
  // The lit cube alone gives a red above 134 in the first test; half of that is about 67, which
  // leaves room over the limit of 50.
  EXPECT_GT(centre.r, 50);  // the red cube shows through
  EXPECT_GT(centre.b, 100);
}

TEST_F(RendererTest, WiderDrawableLetterboxesTheScreenAndReadsBackWhole) {
  FrontCamera();
  Cube(Rt().MakeNode("Cube"), Color::Red());
  const auto& frame = Draw(180, 160);
  ASSERT_EQ(frame.width, 180);
  ASSERT_EQ(frame.height, 160);
  const Engine::ScreenFit& fit = Drawer().Fit();
  // The full height of 160 at the 90:160 aspect gives a width of 90, and the 90 columns left over
  // are split into bars of 45.
  EXPECT_EQ(fit.width, 90);
  EXPECT_EQ(fit.x, 45);
  // Column 5 lies in the left bar, while column 50 is 5 pixels inside the fitted picture and above
  // the cube.
  const Rgba bar = At(5, 80), inside = At(50, 10);
  EXPECT_TRUE(bar.r == 0 && bar.g == 0 && bar.b == 0);
  EXPECT_TRUE(IsSky(inside));
  EXPECT_TRUE(Reddish(At(90, 80)));
}

TEST_F(RendererTest, LineLabelAndParticlesPaintWhereTheyAre) {
  FrontCamera();
  // a line across the top, a label in the middle, a burst at the bottom
  auto& line = Rt().MakeNode("Line").Attach<Engine::LineView>();
  // At depth 5 half the view is about 2.89 units high, so y = 2 falls near row 25 of 160, inside
  // the top third that ends at row 53. The burst at y = -2 mirrors it near row 135.
  line.SetLine({-3, 2, 0}, {3, 2, 0});
  line.width = 0.2f;
  auto& label = Rt().MakeNode("Label").Attach<Engine::WorldText>();
  label.text = "OO";
  label.size = 0.8f;
  Node& burst = Rt().MakeNode("Burst");
  burst.SetPosition({0, -2, 0});
  auto& emitter = burst.Attach<Engine::FxEmitter>();
  emitter.emitBurst = 20;
  emitter.startSpeed = 0.5f;
  emitter.lifetime = 10;
  emitter.endColor = Color::White();
  // Restarted after the settings above, so that the run begins with this burst size, speed and
  // lifetime.
  emitter.Restart();
  Draw();
  const int third = kHeight / 3;
  EXPECT_GT(Painted(0, 0, kWidth, third), 0);            // the line
  EXPECT_GT(Painted(0, third, kWidth, 2 * third), 0);    // the label
  EXPECT_GT(Painted(0, 2 * third, kWidth, kHeight), 0);  // the burst
  // The burst alone accounts for 20, so the line and the letters have to add to the count.
  EXPECT_GT(Drawer().Stats().quads, 20);
}

TEST_F(RendererTest, ClipTrackMovesThePartItNames) {
  FrontCamera();
  Node& body = Rt().MakeNode("Body");
  Node& arm = Rt().MakeNode("Arm", &body);
  Cube(arm, Color::Red());
  auto& player = body.Attach<Engine::MotionPlayer>();
  // Both keys hold the same position, so the pose is the same at whatever time the clip is
  // sampled.
  player.ReplaceSet(Engine::MotionSet::FromText(
      R"({"clips": [{"name": "Wave", "length": 1, "loop": true, "tracks": [
            {"part": "Arm", "position": [{"time": 0, "value": [-1, 0, 0]}, {"time": 1, "value": [-1, 0, 0]}]}]}],
          "states": [{"name": "Wave", "clip": "Wave"}]})",
      "wave", Rt().GetLog()));
  Draw();
  // seen from the front, -x is to the right; the node itself never moved
  EXPECT_TRUE(IsSky(AtFraction(0.5f, 0.5f)));
  // 0.57735 is the tangent of 30 degrees, half the field of view. Half the height is 2.89 units,
  // and the aspect brings half the width to about 1.62.
  const float halfWidth = 5 * 0.57735f * (90.0f / 160.0f);  // at depth 5 with a 60 degree field of view
  // One unit to the right is 1 / 3.25 of the width, so the sample is taken at about 0.81 across.
  EXPECT_TRUE(Reddish(AtFraction(0.5f + 1.0f / (2 * halfWidth), 0.5f)));
  // The track changes where the arm is drawn, not the position stored in its node.
  EXPECT_EQ(arm.LocalPosition(), (Vec3{0, 0, 0}));
}

}  // namespace
