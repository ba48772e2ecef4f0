// The whirlwind and the destroying volumes: what enters a whirlwind is pulled, what leaves it
// is destroyed even without a pull; what enters a destroying volume goes.
#include "game/presentation/Tornado.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/FragmentController.h"
#include "game/presentation/DestroyEffect.h"

namespace {

class TornadoTest : public Testing::RuntimeTest {
 protected:
  template <class Volume>
  Volume& MakeVolume(const Engine::Vec3& size) {
    auto& node = Rt().MakeNode("Volume");
    auto& shape = node.Attach<Engine::BoxShape>();
    shape.SetSize(size);
    shape.SetZone(true);
    return node.Attach<Volume>();
  }
  // A small box that floats (no gravity), so only the volumes act on it.
  Engine::Ref<Engine::Node> MakeObject(const Engine::Vec3& position) {
    auto& node = Rt().MakeNode("Object");
    node.SetPosition(position);
    node.Attach<Engine::BoxShape>().SetSize({0.2f, 0.2f, 0.2f});
    node.Attach<Engine::Body>().useGravity = false;
    return &node;
  }
};

TEST_F(TornadoTest, WhatEntersIsPulledAndWhatLeavesIsDestroyed) {
  auto& tornado = MakeVolume<Tornado>({4, 4, 4});
  tornado.tornadoCenter = &Rt().MakeNode("Centre");
  tornado.pullForce = 3;
  tornado.refreshRate = 0.25f;
  auto inside = MakeObject({1, 1, 0});
  game->Frames(3);
  auto* fragment = inside->Get<FragmentController>();
  ASSERT_NE(fragment, nullptr);
  EXPECT_FLOAT_EQ(fragment->refreshRate, 0.25f);
  EXPECT_TRUE(fragment->onEffect);
  EXPECT_GT(fragment->pullForce, 3);

  inside->SetPosition({10, 1, 0});  // out of the volume
  game->Frames(3);
  EXPECT_FALSE(inside.Alive());

  tornado.pullForce = 0;
  auto passing = MakeObject({1, 1, 0});
  game->Frames(2);
  passing->Get<FragmentController>()->onEffect = false;  // never pulled
  passing->SetPosition({10, 1, 0});
  game->Frames(3);
  EXPECT_FALSE(passing.Alive());
}

TEST_F(TornadoTest, ADestroyingVolumeTakesWhatEntersIt) {
  MakeVolume<DestroyEffect>({2, 2, 2});
  auto inside = MakeObject({0, 0, 0});
  auto outside = MakeObject({5, 0, 0});
  game->Frames(3);
  EXPECT_FALSE(inside.Alive());
  EXPECT_TRUE(outside.Alive());
}

}  // namespace
