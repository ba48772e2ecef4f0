// The fly-to effect: towards a world point (rigid body dropped first) or an interface element,
// one jump while shrinking, the arrival reported once with the object.
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/ViewCamera.h"
#include "game/ui/MoveToCanvasEffect.h"

namespace {

using Engine::Node;
using Engine::Vec3;

constexpr int kFps = 60;

class MoveToCanvasEffectTest : public Testing::RuntimeTest {
 protected:
  Node& MakePiece(bool withBody = true) {
    Node& piece = Rt().MakeNode("Gem");
    piece.SetPosition({3, 1, -2});
    if (withBody) piece.Attach<Engine::Body>();
    return piece;
  }
  MoveToCanvasEffect::Arrived Record() {
    return [this](Node& node) { arrived.push_back(&node); };
  }
  std::vector<Node*> arrived;
};

TEST_F(MoveToCanvasEffectTest, TowardsAPointTheBodyGoesAndTheObjectArrivesShrunk) {
  Node& piece = MakePiece();
  const Vec3 to{-2, 6, 0};
  piece.Attach<MoveToCanvasEffect>().Initialize(to, Record());
  game->Frames(1);
  EXPECT_EQ(piece.Get<Engine::Body>(), nullptr);
  game->Frames(kFps - 2);
  EXPECT_TRUE(arrived.empty());
  game->Frames(2);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0], &piece);
  EXPECT_EQ(piece.Position(), to);
  EXPECT_NEAR(piece.LocalScale().x, MoveToCanvasEffect::kEndScale, 1e-5f);
  game->Frames(kFps);
  EXPECT_EQ(arrived.size(), 1u);
}

TEST_F(MoveToCanvasEffectTest, TowardsAnElementItLandsOnTheElementsWorldPoint) {
  Node& eye = Rt().MakeNode("Main Camera");
  eye.SetPosition({0, 0, -10});
  auto& camera = eye.Attach<Engine::ViewCamera>();
  camera.main = true;
  Node& canvas = Rt().MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  auto& box = Rt().MakeNode("Button", &canvas).Attach<Engine::UiBox>();
  box.SetAnchors({0, 1}, {0, 1});
  box.anchored = {120, -120};
  Node& piece = MakePiece(false);
  game->Frames(1);
  const Vec3 expected = Engine::Ui::Of(Rt()).UiPointToWorld(box, camera);
  piece.Attach<MoveToCanvasEffect>().Initialize(box, Record());
  game->Frames(kFps + 1);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_NEAR(Engine::Distance(piece.Position(), expected), 0, 1e-4f);
}

TEST_F(MoveToCanvasEffectTest, WithoutAMainCameraNothingMoves) {
  ExpectError("there is no main camera");
  Node& canvas = Rt().MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  auto& box = Rt().MakeNode("Button", &canvas).Attach<Engine::UiBox>();
  Node& piece = MakePiece(false);
  piece.Attach<MoveToCanvasEffect>().Initialize(box, Record());
  game->Frames(kFps + 1);
  EXPECT_TRUE(arrived.empty());
  EXPECT_EQ(piece.Position(), (Vec3{3, 1, -2}));
}

}  // namespace
