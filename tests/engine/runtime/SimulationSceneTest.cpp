// A small scripted world played headless: a tap finds a box through the camera ray, a bomb's
// sphere finds the blocks around it, a pickup falls and comes to rest on the floor, a tween
// chain runs to its end; and two runs with the same seed leave the same trace.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "TestRuntime.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereShape.h"
#include "engine/tween/Tweens.h"
#include "engine/view/ViewCamera.h"

namespace {

using Engine::Node;
using Engine::Vec3;

class TapCounter : public Engine::Attachment {
 public:
  int downs = 0;

 protected:
  void OnPointer(Engine::PointerPhase phase, const Engine::PointerEvent&) override {
    if (phase != Engine::PointerPhase::Down) return;
    ++downs;
    Rt().GetTrace().Record("tap", GetNode().Name());
  }
};

struct Outcome {
  int taps = 0;
  size_t aroundBomb = 0;
  Vec3 pickupAt;
  bool pickupResting = false;
  bool chainDone = false;
  Vec3 lampAt;
  uint64_t hash = 0;
  std::vector<std::string> errors;
};

Outcome Play(uint64_t seed) {
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithSeed(seed));
  Engine::Runtime& rt = game.Rt();
  Node& eye = rt.MakeNode("Main Camera");
  eye.SetLocalPosition({2, 6, -8});
  eye.LookAt({2, 0, 2});
  eye.Attach<Engine::ViewCamera>().main = true;

  // a 5 x 5 grid of unit blocks standing on y = 0.5
  Node& grid = rt.MakeNode("Grid");
  for (int x = 0; x < 5; ++x)
    for (int z = 0; z < 5; ++z) {
      Node& block = rt.MakeNode(fmt::format("{}_{}", x, z), &grid);
      block.SetLocalPosition({static_cast<float>(x), 0.5f, static_cast<float>(z)});
      block.Attach<Engine::BoxShape>();
      block.Attach<TapCounter>();
    }
  Node& floor = rt.MakeNode("Floor");
  floor.SetLocalPosition({10, -0.5f, 0});
  floor.Attach<Engine::BoxShape>().SetSize({6, 1, 6});

  game.Frames(1);
  Node* target = grid.FindChild("2_0");  // the front row: nothing stands between it and the camera
  Engine::TapNode(rt, *target);
  game.Frames(3);

  Outcome out;
  out.taps = target->Get<TapCounter>()->downs;
  std::vector<Engine::Shape*> around;
  // a bomb at block 2_2 reaches the faces of its four side neighbours, not the corners of the diagonal ones
  out.aroundBomb = Engine::Physics::Of(rt).OverlapSphere({2, 0.5f, 2}, 0.6f, around);
  rt.GetTrace().Record("bomb", std::to_string(out.aroundBomb));

  // a pickup drops from a random height onto the floor
  Node& pickup = rt.MakeNode("Gem");
  const float dropHeight = rt.GetRng().FloatIn(2, 4);
  pickup.SetLocalPosition({10, dropHeight, 0});
  rt.GetTrace().Record("drop", fmt::format("{:.4f}", dropHeight));
  pickup.Attach<Engine::SphereShape>().SetRadius(0.25f);
  pickup.Attach<Engine::Body>();

  // a lamp rises, then grows, then reports
  Node& lamp = rt.MakeNode("Lamp");
  Engine::Tweens::Of(rt)
      .Chain()
      .Append(Engine::Animate::Move(lamp, {0, 3, 0}, 0.5f).Ease(Engine::Ease::OutBounce))
      .Append(Engine::Animate::Scale(lamp, {2, 2, 2}, 0.25f))
      .OnDone([&out, &rt] {
        out.chainDone = true;
        rt.GetTrace().Record("chain", "done");
      })
      .Play();

  game.Seconds(3);
  out.pickupAt = pickup.Position();
  out.pickupResting = pickup.Get<Engine::Body>()->Sleeping() || Engine::Length(pickup.Get<Engine::Body>()->Velocity()) < 1e-3f;
  out.lampAt = lamp.Position();
  rt.GetTrace().Record("rest", fmt::format("{:.4f}", out.pickupAt.y));
  out.hash = rt.GetTrace().Hash();
  out.errors = game.Errors();
  return out;
}

TEST(SimulationScene, TapBombPickupAndChainPlayOutAndReplay) {
  const Outcome first = Play(21);
  EXPECT_TRUE(first.errors.empty()) << first.errors.front();
  EXPECT_EQ(first.taps, 1);
  EXPECT_EQ(first.aroundBomb, 5u);  // the block itself and its four sides
  EXPECT_TRUE(first.pickupResting);
  EXPECT_NEAR(first.pickupAt.y, 0.25f, 0.02f);
  EXPECT_TRUE(first.chainDone);
  EXPECT_EQ(first.lampAt, (Vec3{0, 3, 0}));
  const Outcome again = Play(21);
  EXPECT_EQ(again.hash, first.hash);
  EXPECT_EQ(again.pickupAt, first.pickupAt);
  EXPECT_NE(Play(22).hash, first.hash);
}

}  // namespace
